// Private to the caption library.
#pragma once

#include <initializer_list>
#include <string_view>

#include "captions/captions.h"
#include "captions/kv2edcap.h"
#include "platform/runtime/codepage.h"

namespace kv2ed {

template <class Id>
struct Translation {
  Id id;
  std::string_view english;
  std::string_view german;
};

// An index below `count` that has no translation is shown nowhere, and stays empty.
template <class Id>
Captions<Id> InActiveLanguage(std::size_t count, std::initializer_list<Translation<Id>> translations) {
  GetActiveCountryCode();
  const bool german = CountryCode() == kGerman.countryCode;
  std::vector<std::string> texts(count);
  for (const Translation<Id>& text : translations) {
    texts.at(static_cast<std::size_t>(text.id) - 1) = FromUtf8(german ? text.german : text.english);
  }
  return Captions<Id>(std::move(texts));
}

}  // namespace kv2ed
