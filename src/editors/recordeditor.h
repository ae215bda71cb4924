// What the editors of a list of records share: pick a record, load it, store it, perhaps go on to the next.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "services/frame.h"

namespace kv2ed {

// An editor pairs its controls with its record's fields once, and is called with either direction.
class Transfer {
 public:
  enum class Direction { ToDialog, ToRecord };

  constexpr explicit Transfer(Direction direction) : direction_(direction) {}

  template <class Control>
  void operator()(Control& control, int& field) const {
    if (direction_ == Direction::ToDialog) {
      control.SetData(field);
    } else {
      field = control.GetData();
    }
  }

 private:
  Direction direction_;
};

inline constexpr Transfer kToDialog(Transfer::Direction::ToDialog);
inline constexpr Transfer kToRecord(Transfer::Direction::ToRecord);

template <class Records, class Name>
std::vector<std::string> NamesOf(const Records& records, const Name& name) {
  std::vector<std::string> names;
  names.reserve(records.size());
  for (const auto& record : records) names.push_back(std::invoke(name, record));
  return names;
}

struct RecordList {
  ui::ComboBoxWindow& list;
  std::span<const std::string> names;
  ui::PushButtonWindow* more;  // null in a dialog without that button
  std::function<void(std::size_t entry)> load;
  std::function<void(std::size_t entry)> store;
};

template <class Dialog>
void RunRecordEditor(Dialog& dialog, const RecordList& records) {
  // Not the list's own mark, which may be a queued event ahead of the values in the controls.
  std::size_t shown = 0;
  const auto show = [&](std::size_t entry) {
    shown = entry;
    records.list.SetData(entry);
    records.load(entry);
  };

  records.list.SetItems(records.names);
  records.list.ItemMarked = [&] { show(records.list.GetData().value_or(shown)); };
  if (records.more != nullptr) {
    records.more->Activate = [&] {
      records.store(shown);
      show((shown + 1) % records.names.size());
    };
  }

  if (records.names.empty()) {
    dialog.DisableAllButCancel();
  } else {
    show(0);
  }
  RunEditor(dialog, {.store = [&] { records.store(shown); }});
}

}  // namespace kv2ed
