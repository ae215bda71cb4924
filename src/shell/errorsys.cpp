/*
 * Decides how the program goes on after a run-time error. StandardEh, which ErrorSys installs as
 * the hook, first tries SilentAnswer; if that has none, it records the error and asks the user, in
 * a message box when resources are short and in the full dialog otherwise. The dialog's actions
 * return nothing, so Retry and Ignore leave their answer in dialogAction and end the loop. The log
 * choice shows and writes a protocol, then ends the program by throwing ProgramEnd.
 */
#include "shell/errorsys.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "panels/resources.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/file.h"
#include "platform/runtime/text.h"
#include "platform/ui/boxes.h"
#include "shell/errorlog.h"
#include "shell/errorsys_texts.h"

namespace kv2ed {
namespace {

constexpr int kSharingViolation = 32;
constexpr int kLastProtocolNumber = 999;

// Every error that has been shown, the newest last.
std::vector<Error> errorList;

// What the error dialog has been answered with.
std::optional<ErrorAnswer> dialogAction;

// Shows the protocol while the user is told where it went.
class CharacterWindow : public ui::NvpDialog {
 public:
  explicit CharacterWindow(std::string_view text)
      : NvpDialog({0, 0, 608, 430}, static_cast<int>(Icon::Program), "ERROR PROTOCOL") {
    lines_.UseCharacterGrid(25, 80);
    lines_.SetData(text);
  }

 private:
  ui::TextWindow lines_{*this, {0, 0, 600, 400}};
};

std::span<const CallLevel> FromLevel(std::span<const CallLevel> chain, std::size_t level) {
  // Clamped because subspan past the end is undefined; a chain shorter than the level gives an
  // empty span.
  return chain.subspan(std::min(level, chain.size()));
}

// Returns the name of the file, if there is any that can be written.
std::optional<std::string> WriteProtocol(std::string_view protocol) {
  for (int attempt = 0; attempt <= kLastProtocolNumber; ++attempt) {
    // Tries "NV2ERROR.LOG" first, then "NV2ERROR.001" up to "NV2ERROR.999". A FileError leads to
    // the next name.
    std::string name = "NV2ERROR." + (attempt == 0 ? "LOG" : AlignRight(std::to_string(attempt), 3, '0'));
    try {
      ReplaceOwnFile(name, protocol);
      return name;
    } catch (const FileError&) {
      continue;
    }
  }
  return std::nullopt;
}

[[noreturn]] void ErrorLog(const Error& error, std::size_t levelsToSkip) {
  const std::vector<CallLevel> chain = CallChain();
  // Drops one level more than asked: 1 for the message box and 2 for the dialog, as many as
  // StandardEh drops for the callers that each displays.
  const std::string protocol = ErrorProtocol(error, FromLevel(chain, levelsToSkip + 1));
  CharacterWindow console(protocol);
  console.Show();
  const std::optional<std::string> name = WriteProtocol(protocol);
  ui::ShowBox(name ? "Fehlerprotokoll wurde in die Datei " + *name + " geschrieben"
                   : FromUtf8("Datei für Fehlerprotokoll kann nicht geöffnet werden"));
  throw ProgramEnd{EXIT_FAILURE};
}

// Stores the answer before the quit event, since AskInDialog reads it as soon as the loop has
// ended.
void EndDialogWith(ErrorAnswer answer) {
  dialogAction = answer;
  ui::PostQuitEvent();
}

void PushActionAbort() { throw ProgramEnd{EXIT_FAILURE}; }
void PushActionRetry() { EndDialogWith(ErrorAnswer::Retry); }
void PushActionIgnore() { EndDialogWith(ErrorAnswer::Default); }
void PushActionLog() { ErrorLog(errorList.back(), 1); }

// Gives the answer for errors that the user is not asked about, or none. Zero divided by zero
// quietly yields zero, while 5 / 0 is still reported because its arguments differ from zeroByZero.
std::optional<ErrorAnswer> SilentAnswer(const Error& error) {
  const std::vector<ErrorArgument> zeroByZero{0.0, 0.0};
  if (error.genCode == GenCode::NumberOverflow) return ErrorAnswer::Zero;
  if (error.genCode == GenCode::Arithmetic && error.operation.starts_with('/') && error.args == zeroByZero) {
    return ErrorAnswer::Zero;
  }
  const bool sharingViolation = error.genCode == GenCode::Open && error.osCode == kSharingViolation;
  // A file in use by others, or a failed append lock, is left to the caller's default, but only if
  // the error allows one.
  if (error.canDefault && (sharingViolation || error.genCode == GenCode::AppendLock)) return ErrorAnswer::Default;
  return std::nullopt;
}

// With memory this short, a dialog of twenty controls is too much to ask.
bool IsForBox(GenCode code) {
  return code == GenCode::OutOfMemory || code == GenCode::TextOverflow || code == GenCode::StackOverflow;
}

ErrorAnswer AskInBox(const Error& error, std::span<const CallLevel> callers) {
  for (;;) {
    switch (ui::ShowBox(ErrorMessage(error, callers), "Norvex/2 Error Message", {.symbol = ui::Symbol::Warning})) {
      // Leaves the switch, not the loop, so a box that got no answer is shown again.
      case ui::Answer::None: break;
      case ui::Answer::Retry: return ErrorAnswer::Retry;
      case ui::Answer::Ok:
      case ui::Answer::Ignore: return ErrorAnswer::Default;
      case ui::Answer::Cancel: throw Break();
      // Any other answer writes the protocol. ErrorLog does not return, so the loop ends here.
      default: ErrorLog(error, 0);
    }
  }
}

// Sizes the result beforehand, because transform writes to existing elements and does not append.
template <class Items, class ToText>
std::vector<std::string> Texts(const Items& items, ToText toText) {
  std::vector<std::string> texts(items.size());
  std::ranges::transform(items, texts.begin(), toText);
  return texts;
}

ErrorAnswer AskInDialog(const Error& error, std::span<const CallLevel> callers) {
  ErrorDialog dialog;
  dialog.ErrorText.SetData(error.description);
  dialog.ErrorCode.SetData(std::to_string(static_cast<int>(error.genCode)));
  dialog.ErrorOperation.SetData(error.operation);
  dialog.ErrorFileName.ShowPath(error.fileName);
  // Without an argument list a single empty value stands in, which XToC shows as "NIL"; a list
  // that is present but empty shows no lines.
  dialog.ErrorArgs.SetItems(Texts(error.args.value_or(std::vector<ErrorArgument>(1)), XToC));
  dialog.ErrorSubSystem.SetData(error.subSystem + '/' + Str(error.subCode));
  dialog.ErrorOSCode.SetData(std::to_string(error.osCode));
  dialog.ErrorStack.SetItems(Texts(callers, CallLevelText));

  dialog.PushLog.Activate = [&] {
    // Ends the dialog before the protocol window appears. ErrorLog then leaves by an exception, so
    // no answer is stored.
    dialog.End();
    PushActionLog();
  };
  dialog.PushAbort.Activate = PushActionAbort;
  dialog.PushRetry.Activate = PushActionRetry;
  dialog.PushRetry.Enable(error.canRetry);
  dialog.PushIgnore.Activate = PushActionIgnore;
  dialog.PushIgnore.Enable(error.canDefault);

  // Removes the answer to an earlier error, which would otherwise count for this one if the loop
  // ended without a choice.
  dialogAction.reset();
  dialog.Show();
  dialog.Run();
  // The loop ended without Retry or Ignore, so there is nothing to tell the failed operation and
  // the program ends.
  if (!dialogAction) throw ProgramEnd{EXIT_SUCCESS};
  return *dialogAction;
}

ErrorAnswer StandardEh(const Error& error) {
  if (const std::optional<ErrorAnswer> answer = SilentAnswer(error)) return *answer;
  // Has to precede the question, because PushActionLog takes its error from the end of this list.
  // Errors answered silently do not get here.
  errorList.push_back(error);
  const std::vector<CallLevel> chain = CallChain();
  return IsForBox(error.genCode) ? AskInBox(error, FromLevel(chain, 1)) : AskInDialog(error, FromLevel(chain, 2));
}

}  // namespace

void ErrorSys() {
  errorList.clear();
  SetErrorHook(StandardEh);
}

}  // namespace kv2ed
