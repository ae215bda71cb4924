/*
 * Turns an error and its callers into text, in a short form for the message box and a long one for
 * the protocol file. Both forms share CallLevelText, while argument values pass through XToC, or
 * through ValueText where logical values must be readable. The functions keep no state between
 * calls; Protocol gathers the lines of a single run.
 */
#include "shell/errorsys_texts.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "platform/runtime/codepage.h"
#include "platform/runtime/text.h"

namespace kv2ed {
namespace {

constexpr std::size_t kRuleWidth = 78;
constexpr std::size_t kLabelWidth = 20;

// In the order of `ErrorArgument`'s alternatives.
constexpr std::string_view kTypeCodes = "UCNDL";
// Catches a new alternative that has no letter. It cannot catch a wrong order, which would label
// values with the wrong type.
static_assert(kTypeCodes.size() == std::variant_size_v<ErrorArgument>);

// Has one overload for each kind of value that std::visit may pass. The one for bool matters
// although it ignores its argument: without it a bool would convert to double and appear as a
// number.
struct ArgumentText {
  std::string operator()(std::monostate /*none*/) const { return "NIL"; }
  std::string operator()(const std::string& text) const { return text; }
  std::string operator()(bool /*logical*/) const { return "-unbekannt-"; }

  std::string operator()(double number) const {
    constexpr int kDigits = 15;
    std::ostringstream text;
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives "0.3". Values from 1e15
    // on switch to exponent form.
    text << std::setprecision(kDigits) << number;
    return text.str();
  }

  std::string operator()(std::chrono::year_month_day date) const {
    // Month 3 and day 7 become "03" and "07"; the year is not padded.
    const auto twoDigits = [](auto part) { return AlignRight(std::to_string(static_cast<unsigned>(part)), 2, '0'); };
    return std::to_string(static_cast<int>(date.year())) + '-' + twoDigits(date.month()) + '-' + twoDigits(date.day());
  }
};

// The protocol spells out logical values too.
std::string ValueText(const ErrorArgument& value) {
  // get_if answers null for anything but a bool, and such values take the common path through
  // XToC.
  const bool* logical = std::get_if<bool>(&value);
  if (logical == nullptr) return XToC(value);
  return *logical ? "true" : "false";
}

class Protocol {
 public:
  void Line(std::string_view line) { text_.append(line).append(kLineEnd); }

  void Heading(std::string_view heading) {
    const std::string rule(kRuleWidth, '-');
    Line(rule);
    Line(heading);
    Line(rule);
  }

  void Field(const std::string& name, const std::string& value) { Line(Label(name) + ' ' + value); }
  void Field(const std::string& name, int value) { Field(name, std::to_string(value)); }

  // The prefix has 7 characters, so "canSubstitute" with its 13 fills the 20 exactly. A longer
  // field name needs a larger kLabelWidth to keep the colons aligned.
  static std::string Label(const std::string& name) { return PadRight("oError:" + name, kLabelWidth) + ':'; }

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace

std::string XToC(const ErrorArgument& value) { return std::visit(ArgumentText(), value); }

std::string CallLevelText(const CallLevel& level) { return level.routine + '(' + std::to_string(level.line) + ')'; }

// Joins the parts with ';' and turns each into a line break at the end. Optional parts bring their
// own leading ';', so leaving one out leaves no empty line.
std::string ErrorMessage(const Error& error, std::span<const CallLevel> callers) {
  std::ostringstream parts;
  parts << (error.severity > 1 ? "Fehler " : "Warnung ") << (error.subSystem.empty() ? "????" : error.subSystem) << '/'
        << error.subCode << ";Beschreibung : " << error.description;
  // Shows the file or the operation, not both; the file wins if the error has one.
  if (!error.fileName.empty()) {
    parts << ";Datei : " << FromUtf8(error.fileName.native());
  } else if (!error.operation.empty()) {
    parts << ";Operation : " << error.operation;
  }
  parts << ";Thread ID : " << error.thread;
  if (error.osCode != 0) parts << ";Betriebssystem Fehler : " << error.osCode;
  for (const CallLevel& caller : callers) parts << ";Aufgerufen von " << CallLevelText(caller);

  std::string message = parts.str();
  std::ranges::replace(message, ';', '\r');
  return message;
}

std::string ErrorProtocol(const Error& error, std::span<const CallLevel> callers) {
  // A missing list becomes an empty one, so both loops over `args` need no check of their own.
  // Only the NIL line below still tells the two cases apart.
  const std::vector<ErrorArgument> args = error.args.value_or(std::vector<ErrorArgument>());
  Protocol protocol;
  protocol.Heading("ERROR PROTOCOL");
  protocol.Line(Protocol::Label("args"));
  if (!error.args) protocol.Line("          -> NIL");
  for (const ErrorArgument& argument : args) {
    // The index of the held alternative selects its letter, so index 2 gives 'N'.
    protocol.Line(std::string("          -> VALTYPE: ") + kTypeCodes[argument.index()] +
                  " VALUE: " + ValueText(argument));
  }
  protocol.Field("canDefault", ValueText(error.canDefault));
  protocol.Field("canRetry", ValueText(error.canRetry));
  protocol.Field("canSubstitute", ValueText(error.canSubstitute));
  protocol.Field("cargo", ValueText(error.cargo));
  protocol.Field("description", error.description);
  protocol.Field("filename", FromUtf8(error.fileName.native()));
  protocol.Field("genCode", static_cast<int>(error.genCode));
  protocol.Field("operation", error.operation);
  protocol.Field("osCode", error.osCode);
  protocol.Field("severity", error.severity);
  protocol.Field("subCode", error.subCode);
  protocol.Field("subSystem", error.subSystem);
  protocol.Field("thread", error.thread);
  protocol.Field("tries", error.tries);
  // Lists the arguments a second time, numbered from 1. These lines use XToC, so a logical value
  // that reads "true" above appears as "-unbekannt-" here.
  for (std::size_t i = 0; i < args.size(); ++i) protocol.Field("args[" + std::to_string(i + 1) + "]", XToC(args[i]));
  protocol.Heading("CALLSTACK:");
  for (const CallLevel& caller : callers) protocol.Line("Aufgerufen von " + CallLevelText(caller));
  return protocol.Text();
}

}  // namespace kv2ed
