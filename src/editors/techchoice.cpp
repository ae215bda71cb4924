/*
 * Finds technologies by number and lets a drop-down list stand for such a number. SetData
 * remembers the number beside the marked entry, and GetData needs both to tell a user's choice
 * from the entry it marked itself.
 */
#include "editors/techchoice.h"

#include <algorithm>
#include <utility>

#include "editors/recordeditor.h"

namespace kv2ed {

std::optional<std::size_t> TechScan(int number) {
  const TechArray& technologies = GetTech();
  const auto found = std::ranges::find(technologies, number, &TechClass::TechSeq);
  if (found == technologies.end()) return std::nullopt;
  return found - technologies.begin();
}

TechChoice::TechChoice(ui::ComboBoxWindow& list, const TechArray& technologies, EntryOf entryOf, Keys keys)
    : list_(list), technologies_(technologies), entryOf_(std::move(entryOf)) {
  list_.SetItems(NamesOf(technologies_, [keys](const auto& entry) {
    // Faked entries show no key even when keys are wanted.
    if (keys == Keys::Hidden || entry->Faked) return entry->Technology;
    return entry->Technology + " (" + std::to_string(entry->Key()) + ")";
  }));
  list_.SetData(std::nullopt);
}

void TechChoice::SetData(int number) {
  number_ = number;
  list_.SetData(entryOf_(number));
}

int TechChoice::GetData() const {
  const std::optional<std::size_t> entry = list_.GetData();
  // If unknown number 200 was shown as a substitute entry, that same entry gives back 200, and
  // only a different one supplies its own TechSeq.
  return entry && entry != entryOf_(number_) ? technologies_[*entry]->TechSeq : number_;
}

}  // namespace kv2ed
