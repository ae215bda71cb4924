#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kv2ed {

// A file operation that failed. `what()` is the reason in words.
class FileError : public std::runtime_error {
 public:
  enum class Operation { Create, Open, Read, Write };

  FileError(Operation failed, std::filesystem::path file, int code);
  FileError(Operation failed, std::filesystem::path file, int code, const std::string& reason);

  Operation operation;
  std::filesystem::path path;
  int osCode;
};

// A regular file, open for reading and writing and held exclusively: it cannot be opened as a `File` again under any
// name or link, by this process or another. All failures are thrown as `FileError`.
class File {
 public:
  enum class IfMissing { Fail, Create };

  explicit File(std::filesystem::path path, IfMissing ifMissing = IfMissing::Fail);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  std::string Read() const;

  // Makes `bytes` the content, and returns only when they are on the disk. On failure the file is as it was before:
  // it has its old bytes, or is gone if this object created it.
  void Commit(std::string_view bytes);

  // Makes `bytes` the content without those promises: for files that can be made again.
  void Write(std::string_view bytes);

 private:
  using Identity = std::pair<std::uint64_t, std::uint64_t>;  // device and inode

  void Claim();
  void WriteAtStart(std::string_view bytes);
  void Resize(std::size_t size);
  void Sync();
  void RollBack(std::string_view oldBytes, std::size_t touched) noexcept;

  std::filesystem::path path_;
  int descriptor_ = -1;
  Identity identity_;
  bool isNew_ = false;
};

// Creates or replaces a file with the promises of `File::Commit`.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// Reads a regular file without holding it; empty when that is not possible.
std::optional<std::string> ReadSharedFile(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);

// Empty when the path names no regular file.
std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path);

}  // namespace kv2ed
