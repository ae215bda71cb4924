/*
 * Lets the user pick a language in a dialog and stores the country code of the choice. The entries
 * are built in the order of GetCountryKey, so a position in the list serves as an index into the
 * languages, both for showing the current one and for reading the choice.
 */
#include "shell/language.h"

#include <algorithm>
#include <string>
#include <vector>

#include "captions/kv2edcap.h"
#include "panels/chglang.h"
#include "platform/runtime/error.h"
#include "services/filehand.h"
#include "services/frame.h"

namespace kv2ed {
namespace {

void GotLanguage(const ChgLanguage& dialog) {
  // No selection counts as index 0, the first language.
  const Language& chosen = GetCountryKey()[dialog.SelectLanguage.GetData().value_or(0)];
  RetryFileOperation("BASE", [&] { StoreCountryCode(chosen.countryCode); });
}

}  // namespace

void SetNewLanguage() {
  const BusyLock lock;
  if (!lock) return;

  const std::span<const Language> languages = GetCountryKey();
  std::vector<std::string> entries;
  for (const Language& language : languages) {
    entries.push_back(std::string(language.countryCode).append(" ").append(language.name));
  }

  ChgLanguage dialog;
  dialog.SelectLanguage.SetItems(entries);
  dialog.SelectLanguage.SetData(std::ranges::find(languages, CountryCode(), &Language::countryCode) -
                                languages.begin());
  RunEditor(dialog, {.focus = &dialog.ButtonOK, .store = [&] { GotLanguage(dialog); }});
}

}  // namespace kv2ed
