#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/dbf.h"
#include "platform/runtime/file.h"
#include "platform/runtime/ntx.h"

namespace kv2ed {

// The part of a working table that does not depend on the type of its rows: its files in the current folder, its
// orders and its current row. Rows and orders live in memory; the files are complete after `Rebuild` and `Close`.
//
// Rows and orders are numbered from 1. A failure is a run-time error, and gives up the command unless a retry succeeds.
class WorkArea {
 public:
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;
  virtual ~WorkArea();

  // Makes the files anew with the rows that the table had when it was last closed in this process, or none. An open
  // table stays as it is.
  void Open();

  // Makes the files anew for an empty table, has `fill` append the rows, and writes them. Order 1 is then in force.
  void Rebuild(const std::function<void()>& fill);

  void Close();
  bool IsOpen() const { return file_.has_value(); }

  // Returns the order that was in force.
  int SetOrder(int order);

  void GoTop();
  void Skip();

  // A number that names no row leads to the end of the table.
  void GoTo(int row);

  // Goes to the first row whose key begins with `key`, or else to the end of the table.
  bool Seek(std::string_view key);

  bool Eof() const { return current_ > LastRec(); }
  int RecNo() const { return current_; }
  int LastRec() const;

 protected:
  explicit WorkArea(std::string_view name) : name_(name) {}

  void AddField(const dbf::Field& field) { fields_.push_back(field); }
  void AddIndex(std::string_view name, std::string_view expression);

  std::string CurrentKey() const { return KeyOf(controlling_, current_); }
  void RowAppended();
  void RowChanged();

 private:
  struct Order {
    std::string_view name;
    std::string_view expression;
    std::optional<File> file;
    std::vector<ntx::Entry> entries;  // sorted on demand, and out of date while shorter than the table
    std::vector<std::size_t> placeOfRow;
  };

  virtual int RowCount() const = 0;
  virtual void ClearRows() = 0;
  virtual void AppendEncodedRow(std::string_view fields) = 0;
  virtual std::string EncodeRow(int row) const = 0;

  // Past the last row, the key of an empty one.
  virtual std::string KeyOf(std::size_t index, int row) const = 0;

  std::string ReadBack() const;
  void TakeFiles();
  void ReleaseFiles();
  void Flush();
  const Order& Sorted(std::size_t index);
  void GoToPlace(std::size_t place);

  std::string_view name_;
  std::vector<dbf::Field> fields_;
  std::deque<Order> orders_;
  std::optional<File> file_;
  std::optional<ReleasedFile> lastWritten_;
  std::size_t controlling_ = 0;
  int current_ = 1;
  bool unwritten_ = false;
};

// The tables made from now on get no more permissions than `game`, within the umask, and its group.
void KeepTablesAsPrivateAs(const File& game);

void CloseAllTables();

}  // namespace kv2ed
