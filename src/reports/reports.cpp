// The reports that list every row of their table.
#include "reports/reports.h"

#include <array>
#include <utility>

#include "model/datacons.h"
#include "model/dataship.h"
#include "model/datatech.h"
#include "model/datawond.h"
#include "reports/reports_frame.h"
#include "services/filehand.h"

namespace kv2ed {
namespace {

constexpr std::size_t kMoralWidth = 7;

// Runs from the best level to the worst: index 0 is good with three pluses, index 4 is neutral,
// index 8 is evil with three pluses. `TellMoral` relies on this order.
std::array<std::string, 9> DefineMoral() {
  const std::string& good = ReportCaption(ReportText::Good);
  const std::string& evil = ReportCaption(ReportText::Evil);
  return {good + "+++",     good + "++", good + "+",  '(' + good + ')', ReportCaption(ReportText::Neutral),
          '(' + evil + ')', evil + "+",  evil + "++", evil + "+++"};
}

// Levels count from 1, so 1 gives the first caption, 5 the neutral one and 9 the last. A level
// outside 1 to 9, such as 0, reads as neutral too. The captions are put together on the first call
// and kept.
std::string TellMoral(int level) {
  static const auto morals = DefineMoral();
  const bool known = level >= 1 && level <= std::ssize(morals);
  return PadRight(known ? morals[level - 1] : ReportCaption(ReportText::Neutral), kMoralWidth);
}

std::string Line(const TechRow& row) {
  // The one table here whose lines end without a separator after the last cell.
  return OpenLine({
      row.TCNAME,
      Str(row.TCTIME, 5),
      TellMoral(row.TCMORAL),
      Str(row.TCREQTECH1, 4),
      Str(row.TCREQTECH2, 4),
      Str(row.TCKEY, 3),
  });
}

std::string Line(const ImprovementRow& row) {
  // The cells must keep the order and widths of the header lines, which come from the captions and
  // do not follow a change made here.
  return ClosedLine({
      row.CNNAME,
      Str(row.CNBASETECH, 6),
      Str(row.CNTIME, 5),
      Str(row.CNMAINT, 6),
      Str(row.CNRESEARCH, 8),
      Str(row.CNSHIPWEAP, 6),
      Str(row.CNSHIPDEF, 7),
      Str(row.CNTRADE, 6),
      Str(row.CNPOLLDECR, 5),
      Str(row.CNMORAL, 6),
      Str(row.CNPLANDEF, 7),
  });
}

std::string Line(const ShipRow& row) {
  return ClosedLine({
      row.SHNAME,
      Str(row.SHSPEED, 5),
      Str(row.SHWEAPON, 6),
      Str(row.SHDEFENSE, 6),
      Str(row.SHSTRENGTH, 8),
      Str(row.SHCONSTRUC, 5),
      Str(row.SHTECHNOLO, 6),
      Str(row.SHMAINT, 6),
      Str(row.SHBASEREAC, 5),
  });
}

std::string Line(const WonderRow& row) {
  return ClosedLine({
      row.WNNAME,
      SayLogVal(row.WNAVAIL),
      SayLogVal(row.WNVALID),
      SayLogVal(row.WNSHARE),
      Str(row.WNTIME, 5),
      Str(row.WNSHIPWEAP, 6),
      Str(row.WNSHIPDEF, 6),
      Str(row.WNPLANDEF, 6),
      Str(row.WNRESEARCH, 4),
      Str(row.WNMORAL, 5),
      Str(row.WNTRADE, 5),
      Str(row.WNUNTIL, 6),
      Str(row.WNBASETECH, 6),
  });
}

// The row type picks the `Line` overload that formats it. Rows come in the table's current order,
// so a caller that wants a certain one sets it first. An empty table still gives a file, with a
// count of 0 but no page header.
template <class Row>
void ListEveryRow(const ReportFile& file, Table<Row>& table, HeaderLines head, ReportText listed) {
  PageWriter pages(file, std::move(head));
  table.ForEach([&](const Row& row) {
    // Has to come before `List`, since it writes the page header that the row belongs under.
    pages.VisitRow();
    pages.List(Line(row));
  });
  pages.Finish(listed);
}

void DoReportTech(const ReportFile& file, TechRow::Order order) {
  // The one difference between the two technology reports besides their titles; columns and
  // headers are shared.
  TechTable().SetOrder(order);
  ListEveryRow(file, TechTable(), GetTechAlphaHeaders(), ReportText::TechnologiesListed);
}

void DoReportImprove(const ReportFile& file) {
  ImprovementTable().SetOrder(ImprovementRow::kByName);
  ListEveryRow(file, ImprovementTable(), GetImprovementHeaders(), ReportText::ImprovementsListed);
}

void DoReportShip(const ReportFile& file) {
  ShipTable().SetOrder(ShipRow::kByName);
  ListEveryRow(file, ShipTable(), GetShipHeaders(), ReportText::ShipTypesListed);
}

// In the order that the table was left in: by name, until the technology tree has been shown.
void DoReportWond(const ReportFile& file) {
  ListEveryRow(file, WonderTable(), GetWonderHeaders(), ReportText::WondersListed);
}

}  // namespace

// The file is asked for first, so a user who cancels leaves the table's order as it was. The other
// commands here work the same way.
void RepoTechAlpha() {
  if (const auto file = AskReportFile(ReportText::TechAlphaTitle)) DoReportTech(*file, TechRow::kByName);
}

void RepoTechNum() {
  if (const auto file = AskReportFile(ReportText::TechNumericTitle)) DoReportTech(*file, TechRow::kByNumber);
}

void RepoImpro() {
  if (const auto file = AskReportFile(ReportText::ImprovementsTitle)) DoReportImprove(*file);
}

void RepoShips() {
  if (const auto file = AskReportFile(ReportText::ShipTypesTitle)) DoReportShip(*file);
}

void RepoWonders() {
  if (const auto file = AskReportFile(ReportText::WondersTitle)) DoReportWond(*file);
}

}  // namespace kv2ed
