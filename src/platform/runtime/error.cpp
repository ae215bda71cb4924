/*
 * Describes failures as Error objects and lets the hook, if one is set, choose how to go on.
 * RetryFileOperation repeats its operation while the answer is Retry, and otherwise throws
 * CommandGivenUp. RunGuarded turns that into false at the edge of the command, and raises what
 * else escapes, except for Break and ProgramEnd.
 */
#include "platform/runtime/error.h"

#include <cstdio>
#include <new>
#include <typeinfo>

#include "platform/runtime/callchain.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/file.h"

namespace kv2ed {
namespace {

ErrorHook errorHook = nullptr;

Error Describe(const FileError& failure, std::string_view subSystem) {
  const auto describe = [&](GenCode code, const char* operation) {
    return Error{.genCode = code,
                 .osCode = failure.osCode,
                 .subSystem = std::string(subSystem),
                 .operation = operation,
                 .description = FromUtf8(failure.what()),
                 .fileName = failure.path,
                 .canDefault = true,
                 .canRetry = true};
  };
  switch (failure.operation) {
    case FileError::Operation::Create: return describe(GenCode::Create, "create");
    case FileError::Operation::Open: return describe(GenCode::Open, "open");
    case FileError::Operation::Read: return describe(GenCode::Read, "read");
    // Write shares the return below, so every path gives an error.
    case FileError::Operation::Write: break;
  }
  return describe(GenCode::Write, "write");
}

}  // namespace

void SetErrorHook(ErrorHook hook) { errorHook = hook; }

ErrorAnswer RaiseError(const Error& error) {
  if (errorHook != nullptr) return errorHook(error);
  std::fprintf(stderr, "kv2ed: %s %s: %s\n", error.operation.c_str(), error.fileName.c_str(),
               error.description.c_str());
  return ErrorAnswer::Default;
}

void RetryFileOperation(std::string_view subSystem, const std::function<void()>& operation) {
  // Each try runs the operation from its beginning, so it must bear being repeated after a partial
  // run.
  for (int tries = 1;; ++tries) {
    Error error;
    try {
      operation();
      return;
    } catch (const FileError& failure) {
      error = Describe(failure, subSystem);
    }
    // By now the handler is left and the exception gone, so the hook runs outside it. The first
    // failure reports 1, the second 2.
    error.tries = tries;
    if (RaiseError(error) != ErrorAnswer::Retry) throw CommandGivenUp();
  }
}

bool RunGuarded(const std::function<void()>& command) {
  Error error{.subSystem = "BASE", .description = "Unknown exception", .canDefault = true};
  try {
    command();
    return true;
  } catch (const CommandGivenUp&) {
    // Not raised again: RetryFileOperation throws this after the hook has already answered.
    return false;
  } catch (const Break&) {
    // Without this handler and the next, the catch-all below would swallow both ways of leaving.
    throw;
  } catch (const ProgramEnd&) {
    throw;
  } catch (const std::exception& exception) {
    if (dynamic_cast<const std::bad_alloc*>(&exception) != nullptr) error.genCode = GenCode::OutOfMemory;
    error.operation = Demangle(typeid(exception).name());
    error.description = FromUtf8(exception.what());
  } catch (...) {
    // Nothing more is known of it.
  }
  // The answer is not used, because the command has been unwound and cannot be resumed.
  RaiseError(error);
  return false;
}

}  // namespace kv2ed
