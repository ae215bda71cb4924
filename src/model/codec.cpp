/*
 * Turns a record's single layout into reading or writing. Each field's held value becomes bytes
 * and passes through Field, which checks the offset and calls Exchange; a reader may answer with
 * new bytes, while a writer appends them and answers nothing.
 */
#include "model/codec.h"

#include <stdexcept>

#include "platform/runtime/text.h"
#include "services/filehand.h"

namespace kv2ed {

std::optional<std::string_view> RecordCodec::Field(std::size_t offset, std::string_view held) {
  if (offset != next_) throw std::logic_error("A record's layout has a gap or an overlap at " + std::to_string(offset));
  next_ += held.size();
  return Exchange(offset, held);
}

void RecordCodec::Finish(std::size_t recordSize) const {
  if (next_ != recordSize) throw std::logic_error("A record's layout ends at " + std::to_string(next_));
}

void RecordCodec::Number(std::size_t offset, std::size_t width, int& value) {
  if (const auto bytes = Field(offset, ToLittleEndian(value, width)))
    value = static_cast<int>(FromLittleEndian(*bytes));
}

void RecordCodec::SignedU8(std::size_t offset, int& value) {
  U8(offset, value);
  // A byte of 253 becomes -3.
  if (value > 128) value -= 256;
}

void RecordCodec::Text(std::size_t offset, std::size_t width, std::string& text) {
  if (const auto bytes = Field(offset, PadZero(text, width))) text = StripZero(*bytes);
}

void RecordCodec::BlankPaddedText(std::size_t offset, std::size_t width, std::string& text) {
  // Trimmed first so that the blanks are not stored, then padded again even if nothing was read.
  text = TrimRight(text);
  Text(offset, width, text);
  text.resize(width, ' ');
}

void RecordCodec::Raw(std::size_t offset, std::size_t width, std::string& bytes) {
  bytes.resize(width);
  if (const auto read = Field(offset, bytes)) bytes = *read;
}

void RecordCodec::Zero(std::size_t offset, std::size_t width) { Field(offset, std::string(width, '\0')); }

std::optional<std::string_view> RecordReader::Exchange(std::size_t offset, std::string_view held) {
  const std::string_view field = record_.substr(offset, held.size());
  // Compares with the earlier bytes, not the held ones, so a field changed only in the object
  // keeps its new value.
  if (!earlier_.empty() && field == earlier_.substr(offset, held.size())) return std::nullopt;
  return field;
}

std::optional<std::string_view> RecordWriter::Exchange(std::size_t /*offset*/, std::string_view held) {
  // Appending is enough, because Field has already enforced the order.
  record_ += held;
  return std::nullopt;
}

}  // namespace kv2ed
