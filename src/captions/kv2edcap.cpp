/*
 * Settles the language of the process from a country code in the memory file and writes that code
 * for later starts. The first GetActiveCountryCode call reads the file, and later calls return the
 * same entry.
 */
#include "captions/kv2edcap.h"

#include <algorithm>
#include <array>

#include "captions/shell.h"
#include "platform/runtime/file.h"
#include "platform/runtime/memfile.h"
#include "platform/runtime/registry.h"

namespace kv2ed {
namespace {

constexpr const char* kMemoryFile = "KV2ED";
constexpr const char* kSysCountryCode = "SYSCOUNTRYCODE";
constexpr const char* kSystemVariables = "SYS";

constexpr std::array kLanguages{kEnglish, kGerman};

// Null until the language is settled. It then points to a constant with static lifetime, so it
// stays valid.
const Language* activeLanguage = nullptr;

const Language& StoredLanguage() {
  try {
    if (!FileExists(MemoryFilePath(kMemoryFile))) StoreCountryCode(kEnglish.countryCode);
  } catch (const FileError&) {
    // A folder that cannot be written to must not keep the program from starting.
  }
  const std::string code = RestoreMemoryFile(kMemoryFile)[kSysCountryCode];
  // A code that matches no entry, such as "033", leaves found at the end and yields English.
  const auto* found = std::ranges::find(kLanguages, code, &Language::countryCode);
  return found != kLanguages.end() ? *found : kEnglish;
}

}  // namespace

void InitKv2edCap() { RegisterRoutine("FILEHANDXCAPS", FileHandXCaps); }

const Language& GetActiveCountryCode() {
  if (activeLanguage == nullptr) activeLanguage = &StoredLanguage();
  return *activeLanguage;
}

std::string_view CountryCode() { return activeLanguage != nullptr ? activeLanguage->countryCode : std::string_view(); }

std::span<const Language> GetCountryKey() { return kLanguages; }

void StoreCountryCode(std::string_view countryCode) {
  // Leaves activeLanguage alone, so the running program keeps its language.
  MemoryVariables variables = RestoreMemoryFile(kMemoryFile);
  variables[kSysCountryCode] = countryCode;
  SaveMemoryFile(kMemoryFile, variables, kSystemVariables);
}

}  // namespace kv2ed
