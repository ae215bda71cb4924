// Lists of plain texts. Entries are numbered from 0.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/ui/window.h"

namespace kv2ed::ui {

// A drop-down list that takes no typed text. Its place includes the room for the list: the box is the top line of it.
class ComboBoxWindow : public Control {
 public:
  ComboBoxWindow(Window& parent, Rect place);

  // Marks the first entry, if there is one.
  void SetItems(std::span<const std::string> items);

  void SetData(std::optional<std::size_t> entry);
  std::optional<std::size_t> GetData() const;

  // Runs when the user picks an entry.
  Action ItemMarked;
};

class ListBoxWindow : public Control {
 public:
  // In a list of multiple selection, a click switches one entry and leaves the others.
  enum class Selection { Single, Multiple };

  ListBoxWindow(Window& parent, Rect place, Selection selection = Selection::Single);

  // Marks no entry.
  void SetItems(std::span<const std::string> items);

  void SetData(std::size_t entry, bool marked);
  bool IsMarked(std::size_t entry) const;

  // Runs on a double click or Enter. Where it is set, Enter does not press OK.
  std::function<void(std::size_t entry)> ItemSelected;
};

}  // namespace kv2ed::ui
