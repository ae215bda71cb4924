/*
 * Carries a report from the choice of its file to the closing message. `AskReportFile` gives a
 * title and path, and `PageWriter` then gathers the whole text in memory. Callers visit each row
 * before listing it, because the visit starts a page when one is due. Only `Finish` touches the
 * disk.
 */
#include "reports/reports_frame.h"

#include <utility>

#include "captions/shell.h"
#include "panels/kv2edpnl.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/file.h"
#include "platform/runtime/text.h"
#include "platform/ui/boxes.h"
#include "services/filehand.h"
#include "store/kv2edrun.h"

namespace kv2ed {
namespace {

constexpr std::string_view kCellSeparator = " \xB3 ";
constexpr char kRule = '\xC4';
constexpr char kFormFeed = '\f';

// Asks until the path is free or the user agrees to overwrite it. Refusing leads back to the file
// dialog, while an empty path, when none is chosen, ends the loop.
std::filesystem::path GetFileName(const std::string& title) {
  constexpr ui::BoxStyle kCareful{ui::Buttons::YesNo, ui::Symbol::Critical, ui::Answer::No};
  for (;;) {
    std::filesystem::path path = ui::ChooseFile(ui::FileUse::Save, title, "*.KVR", HelpOn(HelpTopic::Reports));
    // Only a file can be overwritten: what else stands there, or a link that is not followed, is refused when the
    // report is written, and said.
    if (path.empty() || !RegularFileSize(path)) return path;
    if (ui::ShowBox(ReportCaption(ReportText::Overwrite), title, kCareful) == ui::Answer::Yes) return path;
  }
}

void NoReport(const std::string& title) {
  ui::ShowBox(ReportCaption(ReportText::NoReport), title, {.symbol = ui::Symbol::Information});
}

void ReportDone(const std::string& title) {
  ui::ShowBox(title, ReportCaption(ReportText::Done), {.symbol = ui::Symbol::Information});
}

}  // namespace

const std::string& ReportCaption(ReportText id) {
  static const Captions<ReportText> caps = ReportsCaps();
  return caps[id];
}

std::optional<ReportFile> AskReportFile(ReportText title) {
  ReportFile file{ReportCaption(title), GetFileName(ReportCaption(title))};
  if (!file.path.empty()) return file;
  NoReport(file.title);
  return std::nullopt;
}

std::string ClosedLine(std::initializer_list<std::string_view> cells) {
  std::string line;
  for (const std::string_view cell : cells) line.append(cell).append(kCellSeparator);
  return line;
}

std::string OpenLine(std::initializer_list<std::string_view> cells) {
  std::string line = ClosedLine(cells);
  // Takes off the last separator, so there must be at least one cell: with none, the subtraction
  // would wrap below zero.
  line.resize(line.size() - kCellSeparator.size());
  return line;
}

PageWriter::PageWriter(ReportFile file, HeaderLines head) : file_(std::move(file)), head_(std::move(head)) {}

// The count starts at 53, as if a page had just been filled, so the first row opens page 1. After
// 53 listed lines the next visit opens page 2.
void PageWriter::VisitRow() {
  if (linesOnPage_ < kLinesPerPage) return;
  linesOnPage_ = 0;
  ++page_;
  DoReportHeader();
}

void PageWriter::List(std::string_view line) {
  Remark(line);
  ++linesOnPage_;
  ++count_;
}

// Headers, rules and footers come through here, so the limit of 53 holds for data lines alone.
void PageWriter::Remark(std::string_view line) { text_.append(line).append(kLineEnd); }

// Writes nothing itself; if no row follows, no further page is begun.
void PageWriter::EndPage() { linesOnPage_ = kLinesPerPage; }

void PageWriter::Finish(ReportText listed, std::string_view beforeCount) {
  Remark({});
  Remark(ReportCaption(listed) + std::string(beforeCount) + std::to_string(count_));
  ReportFooter();
  try {
    ReplaceFile(file_.path, text_);
  } catch (const FileError& error) {
    // A failed write is reported in place of the closing message.
    ShowWriteFailure(error);
    return;
  }
  ReportDone(file_.title);
}

void PageWriter::DoReportHeader() {
  const std::size_t width = AMaxLen(head_);
  const std::string page = ReportCaption(ReportText::Page) + ' ' + std::to_string(page_);
  if (page_ > 1) text_ += kFormFeed;
  Remark({});
  // Puts the page number at the right edge: with a width of 80 and a page text of 7 characters,
  // the title is padded to 73. The headers must be at least as wide as the page text.
  Remark(PadRight(file_.title, width - page.size()) + page);
  Remark({});
  for (const std::string& line : head_) Remark(line);
  Remark(std::string(width, kRule));
}

void PageWriter::ReportFooter() {
  Remark({});
  Remark(ReportCaption(ReportText::GeneratedFrom) + ' ' + FromUtf8(WorkFileName().native()) + ' ' +
         ReportCaption(ReportText::GeneratedBy));
  text_ += kFormFeed;
}

}  // namespace kv2ed
