/*
 * Reads the technologies, fills the table of them and the table of their prerequisites, and keeps
 * two lists for the rest of the program. GenTech does this in a fixed order: the technology table
 * is filled in record order, the links are derived from its rows, and only then are the objects
 * sorted by name. The lists share their technology objects, so a change made through one shows in
 * the other. They differ only in the placeholder for "without". ChgTechFile stores a changed
 * object in the image and leaves the tables alone.
 */
#include "model/datatech.h"

#include <algorithm>
#include <utility>

#include "captions/model.h"

namespace kv2ed {
namespace {

constexpr std::size_t kNameWidth = 32;

int techCounter = 0;
TechArray technologies;
TechArray wonderTechnologies;

TableStructure<TechRow> GenTechnologyDbf() {
  using Row = TechRow;
  return {"TECHNOLO",
          {{"TCNAME", 32, &Row::TCNAME},
           {"TCTIME", 5, &Row::TCTIME},
           {"TCMORAL", 1, &Row::TCMORAL},
           {"TCREQTECH1", 3, &Row::TCREQTECH1},
           {"TCREQTECH2", 3, &Row::TCREQTECH2},
           {"TCOFFSET", 6, &Row::TCOFFSET},
           {"TCKEY", 3, &Row::TCKEY}},
          {{"TECHNO01", "upper(TECHNOLO->TCNAME) + str(TECHNOLO->TCKEY, 3)",
            [](const Row& row, int) { return Upper(row.TCNAME) + TechKey(row.TCKEY); }},
           {"TECHNO02", "str(TECHNOLO->TCKEY, 3)", [](const Row& row, int) { return TechKey(row.TCKEY); }}}};
}

TableStructure<TechLinkRow> GenTechLinkDbf() {
  using Row = TechLinkRow;
  return {"TECHLINK",
          {{"TLNEWKEY", 3, &Row::TLNEWKEY},
           {"TLNEWNAME", 32, &Row::TLNEWNAME},
           {"TLREQKEY", 3, &Row::TLREQKEY},
           {"TLREQNAME", 32, &Row::TLREQNAME}},
          {{"TECHLIN1", "str(TECHLINK->TLNEWKEY, 3) + str(TECHLINK->(recno()), 5)",
            [](const Row& row, int recNo) { return TechKey(row.TLNEWKEY) + Str(recNo, 5); }},
           {"TECHLIN2", "str(TECHLINK->TLREQKEY, 3) + str(TECHLINK->(recno()), 5)",
            [](const Row& row, int recNo) { return TechKey(row.TLREQKEY) + Str(recNo, 5); }}}};
}

// A technology that requires 5 and 0 gets one row, for 5. One that requires 0 and 0 still gets a
// row with 0, so no technology is absent from the links. TLREQNAME is left empty here.
void AddTechLink(const TechRow& row) {
  const auto link = [&](int required) { TechLinkTable().Append({row.TCKEY, row.TCNAME, required}); };
  if (row.TCREQTECH1 != kWithoutTechnology) link(row.TCREQTECH1);
  if (row.TCREQTECH2 != kWithoutTechnology) link(row.TCREQTECH2);
  if (row.TCREQTECH1 == kWithoutTechnology && row.TCREQTECH2 == kWithoutTechnology) link(kWithoutTechnology);
}

// In the order of their records.
TechArray ReadTechnologies(const std::string& unusedCaption) {
  const bool marker = HasItemsMarker();
  ResetTechNum();
  TechArray read;
  for (int number = 1; number <= kTechnologies.count; ++number) {
    auto technology = ReadRecord<TechClass>(number);
    if (!IsUsableName(technology.Technology)) {
      if (!marker) break;
      // The record is kept under a caption rather than skipped, because row k must hold technology
      // k.
      technology.NameAsUnused(unusedCaption);
    }
    // The counter starts at 0 and no record is passed over, so this equals the record's number.
    technology.TechSeq = ++techCounter;
    read.push_back(std::make_shared<TechClass>(std::move(technology)));
  }
  return read;
}

void SortArray(TechArray& array) {
  // The number settles the order of equal names, such as the records that share the caption for
  // unused ones. The sort itself would not keep their order.
  std::ranges::sort(array, std::less(), [](const auto& entry) { return entry->Technology + Str(entry->Key()); });
}

}  // namespace

void TechClass::Layout(RecordCodec& record) {
  // The same layout serves reading and writing. On reading, unusedName_ is still empty and the
  // name is taken as text. Once NameAsUnused has filled it, writing puts those bytes back, and the
  // text in Technology never reaches the image.
  if (unusedName_.empty()) {
    record.Text(0, kNameWidth, Technology);
  } else {
    record.Raw(0, kNameWidth, unusedName_);
  }
  record.U16(32, TimeUnits);
  record.Zero(34, 2);
  record.U8(36, Required1);
  record.U8(37, Required2);
  record.Zero(38, 4);
  record.U8(42, MoralLevel);
  record.Zero(43, 1);
}

TechClass TechClass::FakeIt(std::string name, int number) {
  // The key stays 0, so Write on a placeholder throws.
  TechClass placeholder;
  placeholder.Technology = std::move(name);
  placeholder.TechSeq = number;
  placeholder.Faked = true;
  return placeholder;
}

void TechClass::NameAsUnused(std::string caption) {
  // Needs the key that Init sets. The bytes are copied, because a view into the image lasts only
  // until the next write-back.
  unusedName_ = BytesInImage().substr(0, kNameWidth);
  Technology = std::move(caption);
}

void TechClass::Write2DBF() const {
  TechTable().Append({Technology, TimeUnits, MoralLevel, Required1, Required2, Offset(), Key()});
}

Table<TechRow>& TechTable() {
  static Table<TechRow> table(GenTechnologyDbf());
  return table;
}

Table<TechLinkRow>& TechLinkTable() {
  static Table<TechLinkRow> table(GenTechLinkDbf());
  return table;
}

std::string TechKey(int number) { return Str(number, 3); }

std::string NameAndNumber(const TechRow& row) { return TrimRight(row.TCNAME) + " [" + std::to_string(row.TCKEY) + "]"; }

const TechArray& GenTech() {
  const auto caps = DataTechCaps();
  TechArray read = ReadTechnologies(caps[DataTechText::NotInUse]);
  TechTable().Rebuild([&] {
    for (const auto& technology : read) technology->Write2DBF();
  });
  TechLinkTable().Rebuild([] {
    // Going by record number visits the rows in record order, whatever index order the table has.
    for (TechTable().GoTo(1); !TechTable().Eof(); TechTable().GoTo(TechTable().RecNo() + 1)) {
      AddTechLink(TechTable().Current());
    }
  });

  // The placeholders take no part in the sort: a name may begin with any character.
  const auto placeholder = [&](DataTechText name, int number) {
    return std::make_shared<TechClass>(TechClass::FakeIt(caps[name], number));
  };
  SortArray(read);
  technologies = {placeholder(DataTechText::Locked, kLockedTechnology),
                  placeholder(DataTechText::Without, kWithoutTechnology)};
  technologies.insert(technologies.end(), read.begin(), read.end());
  // Copies the pointers, not the objects. The next line then replaces one pointer, so the
  // "without" of the first list keeps its number 0.
  wonderTechnologies = technologies;
  wonderTechnologies[kWithoutEntry] = placeholder(DataTechText::Without, kWonderWithoutTechnology);
  return technologies;
}

const TechArray& GetTech() { return technologies; }

const TechArray& GetTechWonder() { return wonderTechnologies; }

std::size_t GetTechWonderKey(int number) {
  const auto found = std::ranges::find(wonderTechnologies, number, &TechClass::TechSeq);
  // No entry here has the number 0, so 0 reaches "without" by this fallback. The result is an
  // entry of the list only after GenTech has built it.
  return found != wonderTechnologies.end() ? found - wonderTechnologies.begin() : kWithoutEntry;
}

void ChgTechFile(TechClass& technology) { technology.Write(); }

void KillTech() {
  technologies.clear();
  wonderTechnologies.clear();
  TechTable().Close();
  TechLinkTable().Close();
}

int ResetTechNum() { return techCounter = 0; }

}  // namespace kv2ed
