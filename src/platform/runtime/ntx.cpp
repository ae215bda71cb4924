#include "platform/runtime/ntx.h"

#include <utility>
#include <vector>

#include "platform/runtime/text.h"

namespace kv2ed::ntx {
namespace {

constexpr std::size_t kPageSize = 1024;
constexpr int kSignature = 6;
constexpr std::size_t kExpressionWidth = 256;

std::string U16(std::size_t value) { return ToLittleEndian(value, 2); }
std::string U32(std::size_t value) { return ToLittleEndian(value, 4); }

// A page of n keys has n + 1 items; the last holds only the page of the greater keys.
struct Item {
  std::size_t smallerKeys = 0;  // file offset of their page, 0 in a leaf
  const Entry* entry = nullptr;
};

class TreeWriter {
 public:
  explicit TreeWriter(std::size_t keySize)
      : keySize_(keySize), itemSize_(keySize + 8), maxKeys_(((kPageSize - 2) / (itemSize_ + 2) - 1) / 2 * 2) {}

  std::string Write(std::string_view expression, std::vector<Item> level) && {
    while (level.size() > maxKeys_ + 1) level = WriteLevel(level);
    const std::size_t root = WritePage(level);
    const std::string header = U16(kSignature) + U16(0) + U32(root) + U32(0) + U16(itemSize_) + U16(keySize_) + U16(0) +
                               U16(maxKeys_) + U16(maxKeys_ / 2) + PadRight(expression, kExpressionWidth, '\0');
    file_.replace(0, header.size(), header);
    return std::move(file_);
  }

 private:
  // Spreads the items evenly over the fewest pages, which leaves each at least half full. The key of each page's last
  // item moves up into the level that is returned.
  std::vector<Item> WriteLevel(std::span<const Item> items) {
    std::vector<Item> above;
    for (std::size_t pages = (items.size() + maxKeys_) / (maxKeys_ + 1); pages > 0; --pages) {
      const std::span<const Item> page = items.first(items.size() / pages);
      above.push_back({WritePage(page), page.back().entry});
      items = items.subspan(page.size());
    }
    return above;
  }

  std::size_t WritePage(std::span<const Item> items) {
    const std::size_t start = file_.size();
    const std::size_t firstItem = 2 + 2 * (maxKeys_ + 1);
    file_ += U16(items.size() - 1);
    for (std::size_t i = 0; i <= maxKeys_; ++i) file_ += U16(firstItem + i * itemSize_);
    for (const Item& item : items.first(items.size() - 1)) {
      file_.append(U32(item.smallerKeys)).append(U32(item.entry->row)).append(item.entry->key);
    }
    file_ += U32(items.back().smallerKeys);
    file_.resize(start + kPageSize);
    return start;
  }

  std::size_t keySize_;
  std::size_t itemSize_;
  std::size_t maxKeys_;
  std::string file_ = std::string(kPageSize, '\0');
};

}  // namespace

std::string Encode(std::string_view expression, std::size_t keySize, std::span<const Entry> entries) {
  std::vector<Item> leaves(entries.size() + 1);
  for (std::size_t i = 0; i < entries.size(); ++i) leaves[i].entry = &entries[i];
  return TreeWriter(keySize).Write(expression, std::move(leaves));
}

}  // namespace kv2ed::ntx
