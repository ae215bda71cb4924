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

std::array<std::string, 9> DefineMoral() {
  const std::string& good = ReportCaption(ReportText::Good);
  const std::string& evil = ReportCaption(ReportText::Evil);
  return {good + "+++",     good + "++", good + "+",  '(' + good + ')', ReportCaption(ReportText::Neutral),
          '(' + evil + ')', evil + "+",  evil + "++", evil + "+++"};
}

std::string TellMoral(int level) {
  static const auto morals = DefineMoral();
  const bool known = level >= 1 && level <= std::ssize(morals);
  return PadRight(known ? morals[level - 1] : ReportCaption(ReportText::Neutral), kMoralWidth);
}

std::string Line(const TechRow& row) {
  return OpenLine({row.TCNAME, Str(row.TCTIME, 5), TellMoral(row.TCMORAL), Str(row.TCREQTECH1, 4),
                   Str(row.TCREQTECH2, 4), Str(row.TCKEY, 3)});
}

std::string Line(const ImprovementRow& row) {
  return ClosedLine({row.CNNAME, Str(row.CNBASETECH, 6), Str(row.CNTIME, 5), Str(row.CNMAINT, 6),
                     Str(row.CNRESEARCH, 8), Str(row.CNSHIPWEAP, 6), Str(row.CNSHIPDEF, 7), Str(row.CNTRADE, 6),
                     Str(row.CNPOLLDECR, 5), Str(row.CNMORAL, 6), Str(row.CNPLANDEF, 7)});
}

std::string Line(const ShipRow& row) {
  return ClosedLine({row.SHNAME, Str(row.SHSPEED, 5), Str(row.SHWEAPON, 6), Str(row.SHDEFENSE, 6),
                     Str(row.SHSTRENGTH, 8), Str(row.SHCONSTRUC, 5), Str(row.SHTECHNOLO, 6), Str(row.SHMAINT, 6),
                     Str(row.SHBASEREAC, 5)});
}

std::string Line(const WonderRow& row) {
  return ClosedLine({row.WNNAME, SayLogVal(row.WNAVAIL), SayLogVal(row.WNVALID), SayLogVal(row.WNSHARE),
                     Str(row.WNTIME, 5), Str(row.WNSHIPWEAP, 6), Str(row.WNSHIPDEF, 6), Str(row.WNPLANDEF, 6),
                     Str(row.WNRESEARCH, 4), Str(row.WNMORAL, 5), Str(row.WNTRADE, 5), Str(row.WNUNTIL, 6),
                     Str(row.WNBASETECH, 6)});
}

// Without an order, the table is listed in the one that it was left in.
template <class Row>
void DoReport(ReportText title, Table<Row>& table, std::optional<int> order, HeaderLines head, ReportText listed) {
  const std::optional<ReportFile> file = AskReportFile(title);
  if (!file) return;

  if (order) table.SetOrder(*order);
  PageWriter pages(*file, std::move(head));
  table.ForEach([&](const Row& row) {
    pages.VisitRow();
    pages.List(Line(row));
  });
  pages.Finish(listed);
}

void DoReportTech(ReportText title, TechRow::Order order) {
  DoReport(title, TechTable(), order, GetTechAlphaHeaders(), ReportText::TechnologiesListed);
}

}  // namespace

void RepoTechAlpha() { DoReportTech(ReportText::TechAlphaTitle, TechRow::kByName); }

void RepoTechNum() { DoReportTech(ReportText::TechNumericTitle, TechRow::kByNumber); }

void RepoImpro() {
  DoReport(ReportText::ImprovementsTitle, ImprovementTable(), ImprovementRow::kByName, GetImprovementHeaders(),
           ReportText::ImprovementsListed);
}

void RepoShips() {
  DoReport(ReportText::ShipTypesTitle, ShipTable(), ShipRow::kByName, GetShipHeaders(), ReportText::ShipTypesListed);
}

void RepoWonders() {
  DoReport(ReportText::WondersTitle, WonderTable(), std::nullopt, GetWonderHeaders(), ReportText::WondersListed);
}

}  // namespace kv2ed
