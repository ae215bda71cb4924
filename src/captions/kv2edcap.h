// The language of the process. It is read from the memory file once, and holds until the program ends.
#pragma once

#include <span>
#include <string_view>

namespace kv2ed {

struct Language {
  std::string_view countryCode;
  std::string_view name;
  std::string_view isoCode;
};

inline constexpr Language kEnglish{"001", "English", "en"};
inline constexpr Language kGerman{"049", "Deutsch", "de"};

// Registers the library's routine that others reach by name.
void InitKv2edCap();

// Fixes the language unless it is fixed already, as every caption function does. A memory file that is missing,
// damaged or holds an unknown code means English; a missing one is created where that is possible.
const Language& GetActiveCountryCode();

// Empty until the language is fixed.
std::string_view CountryCode();

// All languages.
std::span<const Language> GetCountryKey();

// Writes the memory file anew, for the next start. Throws `FileError`.
void StoreCountryCode(std::string_view countryCode);

}  // namespace kv2ed
