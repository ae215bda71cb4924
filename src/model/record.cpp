/*
 * Moves a record between image and fields, with one Layout of the derived class describing both
 * directions.
 */
#include "model/record.h"

#include <stdexcept>

namespace kv2ed {

void Record::Init(int number) {
  // Set first, because BytesInImage finds the record by its key.
  key_ = number;
  ReadFields();
}

void Record::ReadFields(std::string_view earlier) {
  RecordReader reader(BytesInImage(), earlier);
  Layout(reader);
  reader.Finish(block_->recordSize);
}

const std::string& Record::Gather() {
  RecordWriter writer(newRec_);
  Layout(writer);
  writer.Finish(block_->recordSize);
  return newRec_;
}

void Record::Write() { Store(Gather()); }

void Record::Store(std::string_view bytes) const {
  // An object that was never read has key 0 and stops here, before the image is copied.
  if (key_ < 1 || key_ > block_->count) throw std::logic_error("This object has no place in the saved game");
  ImageEdit image;
  image.PutBytes(Offset(), bytes);
  image.WriteBack();
}

}  // namespace kv2ed
