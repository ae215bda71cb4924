#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "model/datatech.h"
#include "platform/ui/lists.h"

namespace kv2ed {

// The entry of `GetTech` with that technology number.
std::optional<std::size_t> TechScan(int number);

// A drop-down list that stands for a technology number. The number that it was given comes back unchanged, even one
// that no entry has, unless the user picks another entry.
class TechChoice {
 public:
  using EntryOf = std::function<std::optional<std::size_t>(int number)>;

  enum class Keys { Hidden, Shown };

  explicit TechChoice(ui::ComboBoxWindow& list, const TechArray& technologies = GetTech(), EntryOf entryOf = TechScan,
                      Keys keys = Keys::Hidden);

  void SetData(int number);
  int GetData() const;

 private:
  ui::ComboBoxWindow& list_;
  const TechArray& technologies_;
  EntryOf entryOf_;
  int number_ = kWithoutTechnology;
};

}  // namespace kv2ed
