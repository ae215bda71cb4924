#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/codec.h"
#include "model/image.h"
#include "platform/runtime/text.h"
#include "platform/runtime/workarea.h"

namespace kv2ed {

// What all record classes share. A record object holds the fields of one record of the image; callers set them and
// call `Write`. The working tables do not follow: they show the game as it was at their last build.
class Record {
 public:
  virtual ~Record() = default;

  // Cuts the fields out of record `number` of the class's block.
  virtual void Init(int number);

  // Builds the record's bytes from the fields.
  virtual const std::string& Gather();

  // Stores the record in the image, which marks the game changed.
  virtual void Write();

  // The record's number in its block, and its position in the image.
  int Key() const { return key_; }
  int Offset() const { return block_->PositionOf(key_); }

 protected:
  explicit Record(const Block& block) : block_(&block) {}
  Record(const Record&) = default;
  Record(Record&&) = default;
  Record& operator=(const Record&) = default;
  Record& operator=(Record&&) = default;

  virtual void Layout(RecordCodec& record) = 0;

  std::string_view BytesInImage() const { return ReadBytes(block_->RecordAt(key_)); }

  // With `earlier`, reads only the fields that the image has changed since.
  void ReadFields(std::string_view earlier = {});

  // Stores bytes from the record's position on.
  void Store(std::string_view bytes) const;

 private:
  const Block* block_;
  int key_ = 0;
  std::string newRec_;
};

template <class Kind>
Kind ReadRecord(int number) {
  Kind record;
  record.Init(number);
  return record;
}

// Builds a block that ends at its first record without a name: fills the table, and returns the objects by name.
template <class Kind>
std::vector<Kind> BuildNamedRecords(WorkArea& table, const Block& block, std::string Kind::*name) {
  std::vector<Kind> records;
  table.Rebuild([&] {
    for (int number = 1; number <= block.count; ++number) {
      auto record = ReadRecord<Kind>(number);
      if (IsBlank(record.*name)) break;
      records.emplace_back(std::move(record)).Write2DBF();
    }
  });
  std::ranges::stable_sort(records, std::less(), name);
  return records;
}

}  // namespace kv2ed
