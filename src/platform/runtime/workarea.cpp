#include "platform/runtime/workarea.h"

#include <sys/types.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/runtime/error.h"

namespace kv2ed {
namespace {

constexpr const char* kEngine = "DBFNTX";
// Far more than the rows that a saved game gives; a larger file is none of the program's.
constexpr std::size_t kLargestTable = std::size_t{64} << 20;

// Those of the open game, so that its data is no more open in the tables than in the game.
unsigned tablePermissions = kNewFileMode;
std::optional<gid_t> tableGroup;

std::vector<WorkArea*> openTables;

}  // namespace

WorkArea::~WorkArea() { ReleaseFiles(); }

void WorkArea::AddIndex(std::string_view name, std::string_view expression) {
  Order& order = orders_.emplace_back();
  order.name = name;
  order.expression = expression;
}

void WorkArea::Open() {
  if (IsOpen()) return;
  const std::string content = ReadBack();
  TakeFiles();
  for (const std::string_view row : dbf::Rows(content, fields_)) AppendEncodedRow(row);
  Flush();
  SetOrder(1);
  GoTop();
}

void WorkArea::Rebuild(const std::function<void()>& fill) {
  ReleaseFiles();
  TakeFiles();
  ClearRows();
  for (Order& order : orders_) order.entries.clear();
  SetOrder(1);
  fill();
  Flush();
  GoTop();
}

void WorkArea::Close() {
  try {
    if (unwritten_) Flush();
  } catch (const CommandGivenUp&) {
    // The user has seen the error and chose to go on, and a table that stayed open would help nobody.
  }
  if (file_) lastWritten_ = std::move(*file_).Release();
  ReleaseFiles();
  ClearRows();
}

// What the table held when it was last closed, read from the file that it wrote then, whatever stands at its name now.
// Without one, the table is empty.
std::string WorkArea::ReadBack() const {
  std::string content;
  if (!lastWritten_) return content;
  RetryFileOperation(kEngine, [&] { content = lastWritten_->Read(kLargestTable); });
  return content;
}

// Every build makes its files anew. No file is held while an error waits for its answer, so that the user can move the
// culprit away before Retry.
void WorkArea::TakeFiles() {
  lastWritten_.reset();
  RetryFileOperation(kEngine, [&] {
    try {
      const auto isTable = [&](std::string_view content) { return dbf::HasStructure(content, fields_); };
      file_.emplace(std::string(name_) + ".DBF",
                    File::NewTable{tablePermissions, tableGroup, dbf::HeaderSize(fields_), isTable});
      for (Order& order : orders_) {
        order.file.emplace(std::string(order.name) + ".NTX",
                           File::NewTable{.permissions = tablePermissions, .group = tableGroup});
      }
    } catch (...) {
      ReleaseFiles();
      throw;
    }
  });
  openTables.push_back(this);
}

void WorkArea::ReleaseFiles() {
  std::erase(openTables, this);
  file_.reset();
  for (Order& order : orders_) {
    order.file.reset();
    order.entries.clear();
  }
}

void WorkArea::Flush() {
  // A failure that the user ignores now is not raised again when the table is closed.
  unwritten_ = false;
  std::vector<std::string> rows;
  for (int row = 1; row <= RowCount(); ++row) rows.push_back(EncodeRow(row));
  RetryFileOperation(kEngine, [&] {
    file_->Write(dbf::Encode(fields_, rows));
    for (std::size_t index = 0; index < orders_.size(); ++index) {
      const std::size_t keySize = KeyOf(index, RowCount() + 1).size();
      orders_[index].file->Write(ntx::Encode(orders_[index].expression, keySize, Sorted(index).entries));
    }
  });
}

int WorkArea::LastRec() const {
  if (IsOpen()) return RowCount();
  RaiseError({.genCode = GenCode::TableNotOpen,
              .subSystem = kEngine,
              .operation = std::string(name_),
              .description = "The table is not open",
              .canDefault = true});
  throw CommandGivenUp();
}

int WorkArea::SetOrder(int order) {
  if (order < 1 || order > std::ssize(orders_)) throw std::out_of_range("No such order");
  return static_cast<int>(std::exchange(controlling_, order - 1)) + 1;
}

const WorkArea::Order& WorkArea::Sorted(std::size_t index) {
  Order& order = orders_[index];
  const int rows = LastRec();
  if (std::ssize(order.entries) == rows) return order;

  order.entries.clear();
  for (int row = 1; row <= rows; ++row) order.entries.push_back({KeyOf(index, row), row});
  std::sort(order.entries.begin(), order.entries.end());
  order.placeOfRow.resize(rows + 1);
  for (std::size_t place = 0; place < order.entries.size(); ++place) order.placeOfRow[order.entries[place].row] = place;
  return order;
}

void WorkArea::GoToPlace(std::size_t place) {
  const std::vector<ntx::Entry>& entries = Sorted(controlling_).entries;
  GoTo(place < entries.size() ? entries[place].row : 0);
}

void WorkArea::GoTop() { GoToPlace(0); }

void WorkArea::Skip() {
  if (!Eof()) GoToPlace(Sorted(controlling_).placeOfRow[current_] + 1);
}

void WorkArea::GoTo(int row) { current_ = row >= 1 && row <= LastRec() ? row : LastRec() + 1; }

bool WorkArea::Seek(std::string_view key) {
  const std::vector<ntx::Entry>& entries = Sorted(controlling_).entries;
  const auto first = std::ranges::lower_bound(entries, key, std::less(), &ntx::Entry::key);
  const bool found = first != entries.end() && first->key.starts_with(key);
  GoTo(found ? first->row : 0);
  return found;
}

void WorkArea::RowAppended() {
  current_ = LastRec();
  unwritten_ = true;
}

void WorkArea::RowChanged() {
  unwritten_ = true;
  for (std::size_t index = 0; index < orders_.size(); ++index) {
    Order& order = orders_[index];
    const bool stillSorted = std::ssize(order.entries) == RowCount() &&
                             order.entries[order.placeOfRow[current_]].key == KeyOf(index, current_);
    if (!stillSorted) order.entries.clear();
  }
}

void KeepTablesAsPrivateAs(const File& game) {
  tablePermissions = game.Permissions() & kNewFileMode;
  tableGroup = game.Group();
}

void CloseAllTables() {
  while (!openTables.empty()) openTables.back()->Close();
}

}  // namespace kv2ed
