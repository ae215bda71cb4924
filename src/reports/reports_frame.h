// What all reports share: the choice of the file, the pages, and the messages at the end.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "captions/reports.h"
#include "reports/headers.h"

namespace kv2ed {

const std::string& ReportCaption(ReportText id);

// A report that the user has chosen a file for.
struct ReportFile {
  std::string title;
  std::filesystem::path path;
};

// Tells the user that there will be no report, if none is chosen.
std::optional<ReportFile> AskReportFile(ReportText title);

// The cells with the separator between them.
std::string OpenLine(std::initializer_list<std::string_view> cells);

// The same, with a separator after the last cell too.
std::string ClosedLine(std::initializer_list<std::string_view> cells);

// Puts a report together in memory, so that its file is written whole or not at all.
class PageWriter {
 public:
  PageWriter(ReportFile file, HeaderLines head);

  // Begins a page if the last one is full. Every row does this, even one that is then not listed.
  void VisitRow();

  // Writes and counts a data line.
  void List(std::string_view line);

  // Writes a line that takes no room on the page.
  void Remark(std::string_view line);

  // The next row begins a new page.
  void EndPage();

  // Writes the end line and the footer, stores the file, and tells the user how that went.
  void Finish(ReportText listed, std::string_view beforeCount = " ");

 private:
  static constexpr int kLinesPerPage = 53;

  void DoReportHeader();
  void ReportFooter();

  ReportFile file_;
  HeaderLines head_;
  std::string text_;
  int page_ = 0;
  int linesOnPage_ = kLinesPerPage;
  int count_ = 0;
};

}  // namespace kv2ed
