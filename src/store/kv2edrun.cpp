/*
 * Keeps the image of the open game, takes changed copies of it and writes it to the game's own
 * file or to another one. The shell's routines are looked up by name at each call, so they must be
 * registered by then. InitFileHandX has to run before a message is shown, because Text throws
 * while captions is empty.
 */
#include "store/kv2edrun.h"

#include <functional>
#include <optional>
#include <utility>

#include "captions/shell.h"
#include "platform/runtime/registry.h"
#include "platform/ui/boxes.h"

namespace kv2ed {
namespace {

std::string content;
std::weak_ptr<File> handle;
std::optional<Captions<FileText>> captions;

const std::string& Text(FileText id) { return captions.value()[id]; }

void ShowFailure(FileText what) { ui::ShowBox(Text(what), Text(FileText::ErrorTitle)); }

void WriteAndClose(const std::function<void()>& write) {
  try {
    write();
  } catch (const FileError& error) {
    ShowWriteFailure(error);
    return;
  }
  // Stands outside the try block, so a FileError from closing is not reported as a failed write.
  DoFileIsClosed();
}

// Where the player can do something about it, the message says why.
FileText WhyNotWritten(const FileError& error) {
  if (dynamic_cast<const FolderChanged*>(&error) != nullptr) return FileText::FolderChanged;
  if (dynamic_cast<const LinkRefused*>(&error) != nullptr) return FileText::LinkRefused;
  if (dynamic_cast<const KeptName*>(&error) != nullptr) return FileText::KeptName;
  return FileText::CouldNotWrite;
}

}  // namespace

void ShowWriteFailure(const FileError& error) { ShowFailure(WhyNotWritten(error)); }

void InitFileHandX() { captions = FindRoutine<Captions<FileText>()>("FILEHANDXCAPS")(); }

const std::string& GetContent() { return content; }

const std::string& GetContent(std::string image) {
  if (image.size() == content.size()) {
    SaveContent(std::move(image));
  } else {
    ShowFailure(FileText::LengthError);
  }
  return content;
}

void SaveContent(std::string image) {
  content = std::move(image);
  DoFileChgStatus(true);
}

// Unlike SaveContent, this leaves the changed flag alone, as a game just read matches its file.
void SetContent(std::string image) { content = std::move(image); }

void SetHandle(std::weak_ptr<File> file) { handle = std::move(file); }

void SaveFile() {
  // The temporary shared_ptr holds the file open until Commit returns.
  WriteAndClose([] { std::shared_ptr<File>(handle)->Commit(content); });
}

void SaveFileAs() {
  std::filesystem::path path = ui::ChooseFile(ui::FileUse::Save, Text(FileText::SaveAsTitle), kSavedGameMask);
  if (path.empty()) return;
  // GAME becomes GAME.kv, while GAME.SAV and a name typed with a closing full stop stay as they
  // are.
  if (DoFileStrip(path).extension.empty() && !path.native().ends_with('.')) path += ".kv";
  WriteAndClose([&] { ReplaceFile(path, content); });
}

bool TellKv2edRunVersion() { return true; }

void DoFileIsClosed() { FindRoutine<void()>("FILEISCLOSED")(); }

PathParts DoFileStrip(const std::filesystem::path& path) {
  return FindRoutine<PathParts(const std::filesystem::path&)>("FILESTRIP")(path);
}

bool DoFileChgStatus(bool changed) { return FindRoutine<bool(std::optional<bool>)>("FILECHGSTATUS")(changed); }

}  // namespace kv2ed
