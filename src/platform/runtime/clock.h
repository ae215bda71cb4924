#pragma once

#include <chrono>
#include <string>

namespace kv2ed {

class Clock {
 public:
  virtual ~Clock() = default;

  // HH:MM:SS, local time.
  virtual std::string TimeOfDay() const;
  virtual void Sleep(std::chrono::milliseconds duration);
};

Clock& GetClock();

// Puts another clock in the place of the system's; null brings that back.
void SetClock(Clock* clock);

}  // namespace kv2ed
