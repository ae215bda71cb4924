/*
 * Turns positions that count from 1 into accesses to the image, reading from the store directly
 * and writing through a private copy.
 */
#include "model/image.h"

#include <utility>

#include "platform/runtime/file.h"
#include "platform/runtime/text.h"
#include "services/filehand.h"
#include "store/kv2edrun.h"

namespace kv2ed {

std::string_view ReadBytes(Span span) { return std::string_view(GetContent()).substr(span.position - 1, span.width); }

int ReadNumber(Span span) { return static_cast<int>(FromLittleEndian(ReadBytes(span))); }

std::string ReadText(Span span) { return StripZero(ReadBytes(span)); }

ImageEdit::ImageEdit() : copy_(GetContent()) {}

void ImageEdit::PutBytes(int position, std::string_view bytes) { copy_.replace(position - 1, bytes.size(), bytes); }

// The span's width sets the number of bytes, so the neighbouring fields stay as they are.
void ImageEdit::PutNumber(Span span, int value) { PutBytes(span.position, ToLittleEndian(value, span.width)); }

void ImageEdit::PutText(Span span, std::string_view text) { PutBytes(span.position, PadZero(text, span.width)); }

// The whole image goes back and the copy is moved out, so an edit serves for one write-back.
// Changes stored by others since its construction are overwritten.
void ImageEdit::WriteBack() { GetContent(std::move(copy_)); }

bool HasItemsMarker() { return TrustedFileExists("ITEMS.BIN"); }

bool IsUsableName(std::string_view name) {
  // A name that fills its field has no zero byte to end it.
  constexpr std::size_t kFieldWidth = 32;
  return name.size() >= 2 && name.size() < kFieldWidth && !IsBlank(name);
}

}  // namespace kv2ed
