// A record class states its layout once, as calls on a codec; the reader and the writer give them their direction.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv2ed {

// Fields must be stated in order and without gaps, up to the record's last byte. Anything else is a `logic_error`.
class RecordCodec {
 public:
  virtual ~RecordCodec() = default;

  void U8(std::size_t offset, int& value) { Number(offset, 1, value); }
  void U16(std::size_t offset, int& value) { Number(offset, 2, value); }
  void S32(std::size_t offset, int& value) { Number(offset, 4, value); }

  template <std::size_t N>
  void U8(std::size_t offset, std::array<int, N>& values) {
    for (std::size_t i = 0; i < N; ++i) U8(offset + i, values[i]);
  }

  template <std::size_t N>
  void U16(std::size_t offset, std::array<int, N>& values) {
    for (std::size_t i = 0; i < N; ++i) U16(offset + 2 * i, values[i]);
  }

  // 129 to 255 stand for -127 to -1, while 128 stands for itself.
  void SignedU8(std::size_t offset, int& value);

  // Read up to its first zero byte, and written padded with zero bytes.
  void Text(std::size_t offset, std::size_t width, std::string& text);

  // Like `Text`, but held padded with blanks.
  void BlankPaddedText(std::size_t offset, std::size_t width, std::string& text);

  // Kept as it is.
  void Raw(std::size_t offset, std::size_t width, std::string& bytes);

  // Not read, and written as zero bytes.
  void Zero(std::size_t offset, std::size_t width);

  void Finish(std::size_t recordSize) const;

 private:
  // Is given a field as the object holds it, and answers the bytes that the object is to hold instead, if any.
  virtual std::optional<std::string_view> Exchange(std::size_t offset, std::string_view held) = 0;

  std::optional<std::string_view> Field(std::size_t offset, std::string_view held);
  void Number(std::size_t offset, std::size_t width, int& value);

  std::size_t next_ = 0;
};

class RecordReader final : public RecordCodec {
 public:
  // Given the bytes that the object was read from earlier, it reads only the fields that differ from them.
  explicit RecordReader(std::string_view record, std::string_view earlier = {}) : record_(record), earlier_(earlier) {}

 private:
  std::optional<std::string_view> Exchange(std::size_t offset, std::string_view held) override;

  std::string_view record_;
  std::string_view earlier_;
};

class RecordWriter final : public RecordCodec {
 public:
  explicit RecordWriter(std::string& record) : record_(record) { record_.clear(); }

 private:
  std::optional<std::string_view> Exchange(std::size_t offset, std::string_view held) override;

  std::string& record_;
};

}  // namespace kv2ed
