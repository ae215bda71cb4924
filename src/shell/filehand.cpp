/*
 * Takes a saved game from the choice of its file to its closing, and keeps the file handle and the
 * changed flag meanwhile. A successful read hands the bytes and a weak handle to the store, then
 * builds the data and switches the menus. Saving runs in the store, which comes back to
 * FileIsClosed through the routine registry.
 */
#include "shell/filehand.h"

#include <utility>

#include "captions/shell.h"
#include "platform/runtime/workarea.h"
#include "platform/ui/boxes.h"
#include "platform/ui/dialog.h"
#include "services/appsys.h"
#include "services/filehand.h"
#include "shell/appmenu.h"
#include "shell/appsys.h"
#include "shell/gui.h"
#include "store/kv2edrun.h"

namespace kv2ed {
namespace {

// The store gets only a weak reference, so this one keeps the file open between calls.
std::shared_ptr<File> handle;
bool gameChanged = false;

ui::Answer Tell(FileText text, FileText title, ui::BoxStyle style = {}) {
  const auto caps = FileHandXCaps();
  return ui::ShowBox(caps[text], caps[title], style);
}

enum class Loaded { Yes, WrongSize, No };

// Hands the file and its bytes to the store, with nothing changed unless all of them could be read. What is looked at
// is the file that is held, and read.
Loaded LoadGame(const std::filesystem::path& path) {
  try {
    auto file = std::make_shared<File>(path);
    if (file->Size() != kImageSize) return Loaded::WrongSize;
    std::string image = file->Read(kImageSize);
    if (image.size() != kImageSize) return Loaded::No;
    // Has to come before the move below, which leaves the local pointer empty.
    KeepTablesAsPrivateAs(*file);
    handle = std::move(file);
    SetHandle(GetHandle());
    SetContent(std::move(image));
    return Loaded::Yes;
  } catch (const FileError&) {
    return Loaded::No;
  }
}

}  // namespace

void ReadFile(std::filesystem::path path) {
  SetWorkFileName({});
  if (path.empty()) path = ui::ChooseFile(ui::FileUse::Open, FileHandXCaps()[FileText::OpenTitle], kSavedGameMask);
  if (path.empty()) return;

  const Loaded loaded = LoadGame(path);
  if (loaded == Loaded::WrongSize) {
    Tell(FileText::InvalidSize, FileText::OpenTitle);
    return;
  }
  if (loaded == Loaded::No) {
    Tell(FileText::CouldNotOpen, FileText::ErrorTitle);
    return;
  }

  try {
    // The game is already in the store here, so a failure while the data is built has to close it
    // again before the error travels on.
    FileIsOpen();
  } catch (...) {
    CloseHandle();
    throw;
  }
  RootWindow().SetTitle("KV/2: ", path);
  SetWorkFileName(std::move(path));
}

void FileIsOpen() {
  GenInfo();
  NameEmpireItems(GetEmpires());
  SetMenusForGame(true);
}

void FileIsClosed() {
  ShowProgramTitle();
  FileChgStatus(false);
  SetMenusForGame(false);
  handle.reset();
  KillInfo();
}

void CloseHandle() {
  if (!handle) return;
  FileIsClosed();
  SetHandle({});
}

void CloseShop() {
  if (IsCommandRunning()) {
    ui::RaiseRunningDialog();
    return;
  }
  if (FileChgStatus()) {
    const ui::Answer save = Tell(FileText::SaveNow, FileText::SaveNowTitle,
                                 {.buttons = ui::Buttons::YesNo, .symbol = ui::Symbol::Question, .needsButton = true});
    // SaveFile returns nothing; the changed flag carries its outcome. A successful save ends in
    // FileIsClosed, which clears the flag, and a failed one leaves it set.
    if (save == ui::Answer::Yes) SaveFile();
    if (save == ui::Answer::No) CloseHandle();
    // The save has failed: the changes exist nowhere else.
    if (FileChgStatus()) return;
  }
  const ui::Answer end = Tell(FileText::EndProgram, FileText::EndProgramTitle,
                              {.buttons = ui::Buttons::OkCancel, .symbol = ui::Symbol::Question});
  if (end == ui::Answer::Ok) KillThisJob();
}

// Without an argument the flag is exchanged for itself, so a plain query changes nothing.
bool FileChgStatus(std::optional<bool> changed) { return std::exchange(gameChanged, changed.value_or(gameChanged)); }

std::weak_ptr<File> GetHandle() { return handle; }

}  // namespace kv2ed
