// Fixed-width texts and little-endian numbers, as tables, reports and the saved game need them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kv2ed {

inline constexpr const char* kLineEnd = "\r\n";

// The width of a number that is written without one.
inline constexpr std::size_t kDefaultNumberWidth = 10;

// Cut at the end, or filled there, to exactly `width` bytes.
std::string PadRight(std::string_view text, std::size_t width, char fill = ' ');

// Right-aligned in `width` characters; all asterisks when it does not fit.
std::string AlignRight(std::string_view text, std::size_t width, char fill = ' ');

// The number right-aligned in `width` characters; all asterisks when it does not fit.
std::string Str(std::int64_t number, std::size_t width = kDefaultNumberWidth);

// The number that `Str` wrote; empty for blanks, asterisks or anything else.
std::optional<int> Val(std::string_view text);

// "3,12"
std::string NumberPair(int first, int second);

// Each number through `Str`, one after the other.
std::string JoinNumbers(std::span<const int> numbers, std::size_t width);

// Reads such a text back. Where a part holds no number, the element keeps its value.
void SplitNumbers(std::string_view text, std::span<int> numbers);

std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);
bool IsBlank(std::string_view text);

// Raises a to z only.
std::string Upper(std::string_view text);

// A key that sorts the other way round.
std::string Descend(std::string_view key);

// The `width` low bytes of the value, lowest first.
std::string ToLittleEndian(std::int64_t value, std::size_t width);

// Up to four bytes, lowest first.
std::uint32_t FromLittleEndian(std::string_view bytes);

}  // namespace kv2ed
