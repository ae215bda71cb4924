/*
 * Move assignment swaps the descriptors, so the old one is closed when the moved-from object dies.
 */
#include "platform/runtime/descriptor.h"

#include <unistd.h>

namespace kv2ed {

UniqueDescriptor& UniqueDescriptor::operator=(UniqueDescriptor&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

UniqueDescriptor::~UniqueDescriptor() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace kv2ed
