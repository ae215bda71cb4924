// The format of an index file: a B-tree in pages of 1024 bytes. It is written for other tools, and never read back.
#pragma once

#include <compare>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kv2ed::ntx {

// Keys compare as unsigned bytes, and equal keys by their rows.
struct Entry {
  std::string key;
  int row;

  auto operator<=>(const Entry&) const = default;
};

// A whole file. The entries are sorted, and every key has `keySize` bytes.
std::string Encode(std::string_view expression, std::size_t keySize, std::span<const Entry> entries);

}  // namespace kv2ed::ntx
