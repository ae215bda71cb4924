// The format of a table file: a version-3 DBF in code page 850.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv2ed::dbf {

struct Field {
  std::string_view name;
  char type;  // 'C' text, 'N' number, 'L' logical
  std::size_t width;
};

// A whole file. Each row is its fields' texts, joined.
std::string Encode(std::span<const Field> fields, std::span<const std::string> rows);

// The bytes before the first row, which tell the structure.
std::size_t HeaderSize(std::span<const Field> fields);

// Whether `file` is a table of these fields, or any beginning of one.
bool HasStructure(std::string_view file, std::span<const Field> fields);

// The complete rows of a file that has the structure.
std::vector<std::string_view> Rows(std::string_view file, std::span<const Field> fields);

}  // namespace kv2ed::dbf
