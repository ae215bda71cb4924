// Inside the program a text is a string of code page 850 bytes. These convert at the edges, and lose none of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv2ed {

char16_t ToUnicode(char byte);

// Empty for a character that the code page lacks.
std::optional<char> FromUnicode(char32_t character);

// A character that the code page lacks, or a malformed sequence, becomes "?".
std::string FromUtf8(std::string_view utf8);

}  // namespace kv2ed
