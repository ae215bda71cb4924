/*
 * Takes a table of pets through its life: built in one go, walked and searched by two sort orders,
 * changed, closed, opened again, and met on disk in states it must accept or refuse. The tests
 * share a fixture whose table has three fields and two indexes. Close comes before Open, and what
 * lies on disk is compared byte by byte, the index by a separate reader of its pages.
 */
#include "platform/runtime/table.h"

#include <fcntl.h>
#include <unistd.h>

#include <set>

#include "platform/runtime/error.h"
#include "support/fixture.h"

namespace kv2ed::test {
namespace {

using namespace std::string_literals;

struct Pet {
  std::string NAME;
  int AGE;
  bool TAME;
};

class Tables : public InFolder {
 protected:
  void Build(const std::vector<Pet>& pets) {
    table.Rebuild([&] {
      for (const Pet& pet : pets) table.Append(pet);
    });
  }

  std::vector<int> RowsInOrder() {
    std::vector<int> rows;
    table.ForEach([&](const Pet&) { rows.push_back(table.RecNo()); });
    return rows;
  }

  // A record takes 9 bytes in the file: 1 for the deletion mark, 5 for NAME, 2 for AGE and 1 for
  // TAME. The text of an index expression is written into the index file, so it has to describe
  // what the function beside it computes.
  Table<Pet> table{{"PETS",
                    {{"NAME", 5, &Pet::NAME}, {"AGE", 2, &Pet::AGE}, {"TAME", &Pet::TAME}},
                    {{"PETS1", "upper(NAME)", [](const Pet& pet, int) { return Upper(pet.NAME); }},
                     {"PETS2", "str(AGE, 4)", [](const Pet& pet, int) { return Str(pet.AGE, 4); }}}}};
};

TEST_F(Tables, OrdersSeeksAndFollowsChanges) {
  Build({{"rex", 3}, {"\x84sop", 120}, {"Bo", 7}, {"REX", 1}});
  // Keys compare by byte value: BO, then both REX in record order, then the name whose first byte
  // lies above the ASCII letters.
  EXPECT_THAT(RowsInOrder(), ElementsAre(3, 1, 4, 2));
  EXPECT_TRUE(table.Seek("RE"));
  EXPECT_EQ(table.Current().NAME, "rex  ");

  EXPECT_EQ(table.SetOrder(2), 1);
  EXPECT_THAT(RowsInOrder(), ElementsAre(4, 1, 3, 2));
  table.GoTo(4);
  table.ReplaceCurrent({"REX", 50});
  EXPECT_THAT(RowsInOrder(), ElementsAre(1, 3, 4, 2));
  EXPECT_TRUE(table.Seek(" 120"));
  EXPECT_EQ(table.Current().AGE, 120);

  EXPECT_FALSE(table.Seek("   4"));
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.Current().NAME, "     ");
}

TEST_F(Tables, TheFileIsAStandardTableAfterEachBuildAndAtClose) {
  Build({{"Goliath", 120, true}, {"Bo", 7}});
  std::string file = ContentOf("PETS.DBF");
  EXPECT_EQ(file[0], 3);
  // Two records, a header of 129 bytes (32, plus 32 for each of 3 fields, plus the carriage
  // return) and 9 bytes a record.
  EXPECT_EQ(file.substr(4, 8), "\2\0\0\0\x81\0\x09\0"s);
  EXPECT_EQ(file[29], 2);
  EXPECT_EQ(file.substr(64, 18), "AGE\0\0\0\0\0\0\0\0N\0\0\0\0\2\0"s);
  EXPECT_EQ(file.substr(128), "\r Golia**T Bo    7F\x1A");

  table.GoTo(1);
  table.ReplaceCurrent({"Al", 9, true});
  table.Close();
  EXPECT_THROW(table.GoTop(), CommandGivenUp);
  table.Open();
  EXPECT_EQ(table.LastRec(), 2);
  EXPECT_EQ(table.Current().NAME, "Al   ");
  EXPECT_EQ(table.Current().AGE, 9);
  EXPECT_TRUE(table.Current().TAME);
}

TEST_F(Tables, ForeignFilesAreLeftAloneAndOurOwnRemnantsAreMadeAnew) {
  Build({{"Bo", 7}});
  table.Close();
  const std::string ours = ContentOf("PETS.DBF");
  std::string otherWidth = ours;
  // Byte 48 is the width of NAME: the first field descriptor starts at 32 and keeps the width 16
  // bytes in.
  otherWidth[48] = 6;

  for (const std::string& foreign : {"My diary"s, otherWidth}) {
    WriteFile("PETS.DBF", foreign);
    EXPECT_THROW(Build({}), CommandGivenUp);
    EXPECT_EQ(ContentOf("PETS.DBF"), foreign);
  }
  for (const std::size_t length : {0, 20, 70, 133}) {
    WriteFile("PETS.DBF", ours.substr(0, length));
    Build({{"Bo", 7}});
    table.Close();
    // Bytes 1 to 3 hold the date of the last update, which may differ between two builds.
    EXPECT_EQ(ContentOf("PETS.DBF").substr(4), ours.substr(4));
  }
}

TEST_F(Tables, EachBuildIsANewFileAndAClosedTableIsReadBackFromItsOwn) {
  WriteFile(".PETS.DBF.kv2ed-new", "left by a crash while tables were made");
  Build({{"Bo", 7}});
  EXPECT_FALSE(FileExists(".PETS.DBF.kv2ed-new"));
  table.Close();
  const std::string first = ContentOf("PETS.DBF");
  // Somebody who could read the tables of one game keeps what they opened.
  const int held = ::open("PETS.DBF", O_RDONLY | O_CLOEXEC);
  Build({{"Rex", 3}});
  std::string seen(first.size(), '\0');
  // The second build must leave the file behind the held descriptor as it was, so it cannot
  // truncate and refill it.
  EXPECT_EQ(::pread(held, seen.data(), seen.size(), 0), std::ssize(first));
  ::close(held);
  EXPECT_EQ(seen, first);

  table.Close();
  const std::string second = ContentOf("PETS.DBF");
  std::filesystem::rename("PETS.DBF", "KEPT.DBF");
  // Another valid table now has the name, so reading Rex proves that Open goes to the file it
  // wrote, not to whatever bears the name.
  WriteFile("PETS.DBF", first);
  table.Open();
  EXPECT_EQ(table.Current().NAME, "Rex  ");
  EXPECT_EQ(ContentOf("KEPT.DBF"), second);
}

TEST_F(Tables, NoTableIsReadBeyondWhatSuchAFileCanBe) {
  const std::uintmax_t huge = std::uintmax_t{200} << 30;
  WriteFile("PETS.DBF", "");
  std::filesystem::resize_file("PETS.DBF", huge);
  EXPECT_THROW(Build({}), CommandGivenUp);
  EXPECT_EQ(std::filesystem::file_size("PETS.DBF"), huge);

  // What a closed table wrote is read back from that file, which someone may have grown meanwhile.
  for (const std::uintmax_t grown : {huge, (std::uintmax_t{64} << 20) + 1}) {
    std::filesystem::remove("PETS.DBF");
    Build({{"Bo", 7}});
    table.Close();
    std::filesystem::resize_file("PETS.DBF", grown);
    EXPECT_THROW(table.Open(), CommandGivenUp) << grown;
  }
}

// Walks an index file as another tool would.
struct IndexReader {
  std::size_t Number(std::size_t offset, std::size_t width) const {
    return FromLittleEndian(file.substr(offset, width));
  }

  // An in-order walk: the child page of an item holds the keys before its own, so it is visited
  // first. The last item of a page has a child but no key, hence keys + 1 items.
  void Walk(std::size_t page, int depth) {
    const std::size_t keys = Number(page, 2);
    EXPECT_LE(keys, Number(18, 2));
    EXPECT_TRUE(depth == 0 || keys >= Number(20, 2));
    for (std::size_t i = 0; i <= keys; ++i) {
      const std::size_t item = page + Number(page + 2 + 2 * i, 2);
      ASSERT_LE(item + Number(12, 2), page + 1024);
      if (Number(item, 4) != 0) {
        Walk(Number(item, 4), depth + 1);
      } else {
        leafDepths.insert(depth);
      }
      if (i < keys) rows.push_back(static_cast<int>(Number(item + 4, 4)));
      if (i < keys) allKeys += file.substr(item + 8, Number(14, 2));
    }
  }

  std::string file;
  std::vector<int> rows;
  std::string allKeys;
  std::set<int> leafDepths;
};

TEST_F(Tables, IndexFilesAreBalancedTreesOfAllKeys) {
  // A page has room for 72 keys: 2 bytes of count, 73 offsets of 2 bytes and 73 items of 12 make
  // 1024. So 73 keys need a second level, 5328 (73 * 73 - 1) just fill two levels, and 5329 need a
  // third.
  for (const int count : {0, 1, 72, 73, 146, 5328, 5329, 9000}) {
    SCOPED_TRACE(count);
    std::vector<Pet> pets;
    std::vector<int> rows;
    std::string keys;
    for (int i = 0; i < count; ++i) {
      // The first row gets the highest age, so index order is the rows backwards: with count 3,
      // the keys 1, 2, 3 belong to rows 3, 2, 1.
      pets.push_back({"", count - i});
      rows.push_back(count - i);
      keys += Str(i + 1, 4);
    }
    Build(pets);

    IndexReader index{ContentOf("PETS2.NTX")};
    EXPECT_EQ(index.file.size() % 1024, 0);
    EXPECT_EQ(index.file.substr(0, 4), "\6\0\0\0"s);
    EXPECT_EQ(index.file.substr(8, 26), "\0\0\0\0\x0C\0\4\0\0\0\x48\0\x24\0str(AGE, 4)\0"s);
    index.Walk(index.Number(4, 4), 0);
    EXPECT_EQ(index.rows, rows);
    EXPECT_EQ(index.allKeys, keys);
    EXPECT_EQ(index.leafDepths.size(), 1);
  }
}

}  // namespace
}  // namespace kv2ed::test
