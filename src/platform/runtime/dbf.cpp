/*
 * Turns rows of joined field texts into the bytes of a table file, and finds them in it again.
 * Encode and Rows work out positions from the same field widths, so both need the same fields.
 * HasStructure builds a fresh header and compares just the bytes that tell the structure.
 */
#include "platform/runtime/dbf.h"

#include <algorithm>
#include <chrono>

#include "platform/runtime/text.h"

namespace kv2ed::dbf {
namespace {

constexpr char kVersion = 0x03;
constexpr char kCodePage850 = 0x02;
constexpr char kEndOfHeader = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr char kLiveRow = ' ';

// The header is one block for the table and one for each field.
constexpr std::size_t kBlockSize = 32;
constexpr std::size_t kSizesAt = 8;
constexpr std::size_t kSizesEnd = 12;
constexpr std::size_t kCodePageAt = 29;
constexpr std::size_t kNameWidth = 11;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kDecimalsAt = 17;

std::size_t RowSize(std::span<const Field> fields) {
  // A row starts with one mark byte, so fields of 10 and 5 make a row of 16.
  std::size_t size = sizeof kLiveRow;
  for (const Field& field : fields) size += field.width;
  return size;
}

std::string Today() {
  constexpr int kFirstYear = 1900;
  const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  // The year is a count from 1900, so 2025 is stored as 125. The day is that of UTC.
  return {static_cast<char>(static_cast<int>(today.year()) - kFirstYear),
          static_cast<char>(static_cast<unsigned>(today.month())),
          static_cast<char>(static_cast<unsigned>(today.day()))};
}

std::string Header(std::span<const Field> fields, std::size_t rowCount) {
  // The order sets the offsets: version at 0, date from 1, row count from 4, and the two sizes
  // from kSizesAt up to kSizesEnd.
  std::string header = kVersion + Today() + ToLittleEndian(rowCount, 4) + ToLittleEndian(HeaderSize(fields), 2) +
                       ToLittleEndian(RowSize(fields), 2);
  header.resize(kBlockSize);
  header[kCodePageAt] = kCodePage850;
  for (const Field& field : fields) {
    std::string block = PadRight(field.name, kBlockSize, '\0');
    // The type stands right behind the name, which therefore must fit into kNameWidth.
    block[kNameWidth] = field.type;
    // One byte holds the width, so 255 is the largest.
    block[kWidthAt] = static_cast<char>(field.width);
    header += block;
  }
  return header + kEndOfHeader;
}

// The other header bytes hold the date, the row count, and whatever other tools keep there.
bool DescribesStructure(std::size_t offset) {
  if (offset < kBlockSize) return offset == 0 || (offset >= kSizesAt && offset < kSizesEnd);
  // Offset 48 gives 16, the first field's width. The end mark's offset is a multiple of 32, gives
  // 0, and is compared too.
  const std::size_t inBlock = offset % kBlockSize;
  return inBlock <= kNameWidth || inBlock == kWidthAt || inBlock == kDecimalsAt;
}

}  // namespace

std::size_t HeaderSize(std::span<const Field> fields) { return kBlockSize * (1 + fields.size()) + 1; }

std::string Encode(std::span<const Field> fields, std::span<const std::string> rows) {
  std::string file = Header(fields, rows.size());
  // Rows are not padded here: each must already be as long as all the widths together, or the
  // later ones shift.
  for (const std::string& row : rows) file.append(1, kLiveRow).append(row);
  file += kEndOfFile;
  return file;
}

bool HasStructure(std::string_view file, std::span<const Field> fields) {
  // The count of 0 does no harm, as the row count is not compared.
  const std::string header = Header(fields, 0);
  for (std::size_t offset = 0; offset < std::min(file.size(), header.size()); ++offset) {
    if (DescribesStructure(offset) && file[offset] != header[offset]) return false;
  }
  return true;
}

std::vector<std::string_view> Rows(std::string_view file, std::span<const Field> fields) {
  const std::size_t size = RowSize(fields);
  std::vector<std::string_view> rows;
  // A last row that was cut short is left out. The views point into `file`, which must outlive
  // them.
  for (std::size_t at = HeaderSize(fields); at + size <= file.size(); at += size) {
    rows.push_back(file.substr(at + 1, size - 1));
  }
  return rows;
}

}  // namespace kv2ed::dbf
