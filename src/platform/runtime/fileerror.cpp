/*
 * Builds the errors that file operations throw, each with the operation, the path and an error
 * number; the text is the system's message for that number unless the caller gives its own.
 */
#include "platform/runtime/fileerror.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace kv2ed {

Identity IdentityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

FileError::FileError(Operation failed, std::filesystem::path file, int code)
    : FileError(failed, std::move(file), code, std::generic_category().message(code)) {}

FileError::FileError(Operation failed, std::filesystem::path file, int code, const std::string& reason)
    : std::runtime_error(reason), operation(failed), path(std::move(file)), osCode(code) {}

namespace {

std::string WhileDone(FileError::Operation failed) {
  switch (failed) {
    case FileError::Operation::Open: return "opened";
    case FileError::Operation::Read: return "read";
    // A failed Create is worded like a Write: "while the file was written".
    case FileError::Operation::Create:
    case FileError::Operation::Write: break;
  }
  return "written";
}

}  // namespace

// `osCode` is EAGAIN here whatever `errno` holds.
FolderChanged::FolderChanged(Operation failed, std::filesystem::path file)
    : FileError(failed, std::move(file), EAGAIN,
                "Another user changed the folder while the file was " + WhileDone(failed)) {}

}  // namespace kv2ed
