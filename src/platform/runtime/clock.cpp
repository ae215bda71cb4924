/*
 * Time is read and waited for through one object that can be exchanged.
 */
#include "platform/runtime/clock.h"

#include <array>
#include <ctime>
#include <thread>

namespace kv2ed {
namespace {

Clock systemClock;
Clock* replacement = nullptr;

}  // namespace

std::string Clock::TimeOfDay() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // Nine bytes: eight characters and the closing zero that `sizeof` counts.
  std::array<char, sizeof "HH:MM:SS"> text{};
  std::strftime(text.data(), text.size(), "%H:%M:%S", &local);
  return text.data();
}

void Clock::Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

Clock& GetClock() { return replacement != nullptr ? *replacement : systemClock; }

// The caller keeps ownership, and must set null before its clock is destroyed.
void SetClock(Clock* clock) { replacement = clock; }

}  // namespace kv2ed
