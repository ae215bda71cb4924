// Calls by name, for a library that needs a routine of a deliverable that it is not linked against.
#pragma once

#include <any>
#include <string_view>

namespace kv2ed {

void RegisterAnyRoutine(std::string_view name, std::any routine);
const std::any& FindAnyRoutine(std::string_view name);

// Names are compared without regard to case.
template <class Signature>
void RegisterRoutine(std::string_view name, Signature* routine) {
  RegisterAnyRoutine(name, routine);
}

// Throws when nothing of that name and signature is registered.
template <class Signature>
Signature* FindRoutine(std::string_view name) {
  return std::any_cast<Signature*>(FindAnyRoutine(name));
}

}  // namespace kv2ed
