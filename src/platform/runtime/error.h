// Run-time errors: what went wrong is described by an error object, and the program's hook decides how to go on.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv2ed {

enum class GenCode {
  NumberOverflow = 11,
  Arithmetic = 12,
  TextOverflow = 15,
  StackOverflow = 16,
  Exception = 30,
  OutOfMemory = 41,
  Create = 70,
  Open = 71,
  Read = 73,
  Write = 74,
  TableNotOpen = 76,
  AppendLock = 78,
};

// An argument of the operation that failed.
using ErrorArgument = std::variant<std::monostate, std::string, double, std::chrono::year_month_day, bool>;

struct Error {
  GenCode genCode = GenCode::Exception;
  int osCode = 0;
  std::string subSystem;
  int subCode = 0;
  std::string operation;
  std::string description;
  std::filesystem::path fileName;
  std::optional<std::vector<ErrorArgument>> args;
  bool canDefault = false;
  bool canRetry = false;
  bool canSubstitute = false;
  ErrorArgument cargo;
  int severity = 2;  // above 1 an error, else a warning
  int thread = 1;
  int tries = 1;
};

enum class ErrorAnswer {
  Retry,    // try the operation again
  Default,  // give it up
  Zero,     // take 0 for its result
};

// Three ways of leaving. None is a `std::exception`, so that nothing mistakes them for a new failure.
struct CommandGivenUp {};  // unwinds to the nearest `RunGuarded`
struct Break {};           // unwinds to the program's recovery point
struct ProgramEnd {        // unwinds everything
  int returnCode;
};

using ErrorHook = ErrorAnswer (*)(const Error&);

// Without a hook, errors are printed and given up.
void SetErrorHook(ErrorHook hook);
ErrorAnswer RaiseError(const Error& error);

// Runs `operation` until it throws no `FileError`, raising each as a run-time error. Any answer but Retry gives up the
// running command.
void RetryFileOperation(std::string_view subSystem, const std::function<void()>& operation);

// Runs a command, and raises an exception that escapes it as a run-time error. False if it did not run to its end.
bool RunGuarded(const std::function<void()>& command);

}  // namespace kv2ed
