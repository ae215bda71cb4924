#include "platform/runtime/text.h"

#include <charconv>

namespace kv2ed {

std::string PadRight(std::string_view text, std::size_t width, char fill) {
  std::string padded(text);
  padded.resize(width, fill);
  return padded;
}

std::string AlignRight(std::string_view text, std::size_t width, char fill) {
  if (text.size() > width) return std::string(width, '*');
  return std::string(width - text.size(), fill).append(text);
}

std::string Str(std::int64_t number, std::size_t width) { return AlignRight(std::to_string(number), width); }

std::optional<int> Val(std::string_view text) {
  const std::string digits = Trim(text);
  const char* end = digits.data() + digits.size();
  int number = 0;
  const auto [stop, error] = std::from_chars(digits.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::string NumberPair(int first, int second) { return std::to_string(first) + ',' + std::to_string(second); }

std::string JoinNumbers(std::span<const int> numbers, std::size_t width) {
  std::string text;
  for (const int number : numbers) text += Str(number, width);
  return text;
}

void SplitNumbers(std::string_view text, std::span<int> numbers) {
  const std::size_t width = text.size() / numbers.size();
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = Val(text.substr(i * width, width)).value_or(numbers[i]);
}

std::string TrimRight(std::string_view text) { return std::string(text.substr(0, text.find_last_not_of(' ') + 1)); }

std::string Trim(std::string_view text) {
  return IsBlank(text) ? std::string() : TrimRight(text.substr(text.find_first_not_of(' ')));
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string Descend(std::string_view key) {
  std::string inverted(key);
  for (char& c : inverted) c = static_cast<char>(~c);
  return inverted;
}

std::string ToLittleEndian(std::int64_t value, std::size_t width) {
  std::string bytes(width, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
  return bytes;
}

std::uint32_t FromLittleEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) value = value << 8 | static_cast<unsigned char>(*byte);
  return value;
}

}  // namespace kv2ed
