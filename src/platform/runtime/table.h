#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/text.h"
#include "platform/runtime/workarea.h"

namespace kv2ed {

// Ties a field of the table file to a member of the row. A number that is too wide for its field is asterisks in the
// file, and keeps its value in the row.
template <class Row>
class Column {
 public:
  Column(std::string_view name, std::size_t width, std::string Row::*text) : field_{name, 'C', width}, text_(text) {}
  Column(std::string_view name, std::size_t width, int Row::*number) : field_{name, 'N', width}, number_(number) {}
  Column(std::string_view name, bool Row::*logical) : field_{name, 'L', 1}, logical_(logical) {}

  const dbf::Field& Field() const { return field_; }

  void FitToWidth(Row& row) const {
    if (text_) (row.*text_).resize(field_.width, ' ');
  }

  std::string Encode(const Row& row) const {
    if (text_) return row.*text_;
    if (number_) return Str(row.*number_, field_.width);
    return row.*logical_ ? "T" : "F";
  }

  void Decode(std::string_view bytes, Row& row) const {
    if (text_) row.*text_ = bytes;
    if (number_) row.*number_ = Val(bytes).value_or(0);
    if (logical_) row.*logical_ = bytes == "T";
  }

 private:
  dbf::Field field_;
  std::string Row::*text_ = nullptr;
  int Row::*number_ = nullptr;
  bool Row::*logical_ = nullptr;
};

template <class Row>
struct Index {
  std::string_view name;
  std::string_view expression;  // what `key` computes, for the index file
  std::string (*key)(const Row& row, int recNo);
};

template <class Row>
struct TableStructure {
  std::string_view name;
  std::vector<Column<Row>> columns;
  std::vector<Index<Row>> indexes;  // order 1 first
};

// A working table whose rows are plain structs. Texts are cut or padded with blanks to their columns.
template <class Row>
class Table final : public WorkArea {
 public:
  explicit Table(TableStructure<Row> structure)
      : WorkArea(structure.name), structure_(std::move(structure)), emptyRow_(Fitted({})) {
    for (const Column<Row>& column : structure_.columns) AddField(column.Field());
    for (const Index<Row>& index : structure_.indexes) AddIndex(index.name, index.expression);
  }

  // At the end of the table, a row whose fields are all empty.
  const Row& Current() const { return Eof() ? emptyRow_ : At(RecNo()); }

  // The new row becomes the current one.
  void Append(Row row) {
    rows_.push_back(Fitted(std::move(row)));
    RowAppended();
  }

  // Does nothing at the end of the table.
  void ReplaceCurrent(Row row) {
    if (Eof()) return;
    rows_[RecNo() - 1] = Fitted(std::move(row));
    RowChanged();
  }

  // Visits the rows whose keys begin with `key`, in the order in force; each is the current row meanwhile.
  template <class Visitor>
  void ForEachWithKey(std::string_view key, const Visitor& visit) {
    for (Seek(key); !Eof() && CurrentKey().starts_with(key); Skip()) visit(Current());
  }

  template <class Visitor>
  void ForEach(const Visitor& visit) {
    for (GoTop(); !Eof(); Skip()) visit(Current());
  }

 private:
  const Row& At(int row) const { return row <= RowCount() ? rows_[row - 1] : emptyRow_; }

  Row Fitted(Row row) const {
    for (const Column<Row>& column : structure_.columns) column.FitToWidth(row);
    return row;
  }

  int RowCount() const override { return static_cast<int>(rows_.size()); }

  void ClearRows() override { rows_.clear(); }

  void AppendEncodedRow(std::string_view fields) override {
    Row& row = rows_.emplace_back();
    for (const Column<Row>& column : structure_.columns) {
      column.Decode(fields.substr(0, column.Field().width), row);
      fields.remove_prefix(column.Field().width);
    }
  }

  std::string EncodeRow(int row) const override {
    std::string fields;
    for (const Column<Row>& column : structure_.columns) fields += column.Encode(At(row));
    return fields;
  }

  std::string KeyOf(std::size_t index, int row) const override { return structure_.indexes[index].key(At(row), row); }

  TableStructure<Row> structure_;
  Row emptyRow_;
  std::vector<Row> rows_;
};

}  // namespace kv2ed
