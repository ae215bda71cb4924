/*
 * Keeps routines of any type in one map for the whole process, under upper-case names, so a second
 * registration replaces the first.
 */
#include "platform/runtime/registry.h"

#include <map>
#include <stdexcept>
#include <string>

#include "platform/runtime/text.h"

namespace kv2ed {
namespace {

std::map<std::string, std::any> routines;

}  // namespace

void RegisterAnyRoutine(std::string_view name, std::any routine) { routines[Upper(name)] = std::move(routine); }

// The reference leads into the map: registering the name again changes what it refers to.
const std::any& FindAnyRoutine(std::string_view name) {
  const auto found = routines.find(Upper(name));
  if (found == routines.end()) throw std::out_of_range("No routine is registered as " + Upper(name));
  return found->second;
}

}  // namespace kv2ed
