/*
 * Writes the unit reports, grouped by owner. `DoReportUnits` walks the units in owner order and
 * adds up attack, defense and strength as it lists them. When a listed unit has a new owner, the
 * sums are written, cleared, and a new page is made due.
 */
#include "model/dataempi.h"
#include "model/dataunit.h"
#include "reports/reports.h"
#include "reports/reports_frame.h"

namespace kv2ed {
namespace {

constexpr std::size_t kOwnerWidth = 8;

struct Sums {
  int attack = 0;
  int defense = 0;
  int strength = 0;
};

// Longer names are cut to eight characters, so that the columns after them stay in line.
std::string GetOwner(int owner) { return AlignRight(EmpireName(owner).substr(0, kOwnerWidth), kOwnerWidth); }

// A unit on sentry counts as on autopilot once it has a destination, that is, when `UNGOQ1` is not
// 0.
std::string SentryText(const UnitRow& unit) {
  if (unit.UNSENTRY <= 0) return "-";
  return ReportCaption(unit.UNGOQ1 != 0 ? ReportText::AutoPilot : ReportText::Sentried);
}

std::string Line(const UnitRow& unit) {
  // Both destination cells depend on `UNGOQ1`: unless it is above 0, each is five blanks.
  const auto destination = [&](int first, int second) {
    return AlignRight(unit.UNGOQ1 > 0 ? NumberPair(first, second) : "", 5);
  };
  return ClosedLine({
      unit.UNUNITNAME,
      AlignRight(NumberPair(unit.UNQC1, unit.UNQC2), 5),
      AlignRight(NumberPair(unit.UNQS1, unit.UNQS2), 5),
      GetOwner(unit.UNOWNER),
      Str(unit.UNMOVES, 5),
      Str(unit.UNATTACK, 7),
      Str(unit.UNDEFENSE, 8),
      Str(unit.UNSTRENGTH, 8),
      AlignRight(SentryText(unit), 9),
      AlignRight(ReportCaption(unit.UNORBITING > 0 ? ReportText::InOrbit : ReportText::NotInOrbit), 5),
      destination(unit.UNGOQ1, unit.UNGOQ2),
      destination(unit.UNGOS1, unit.UNGOS2),
  });
}

// Ends a civilization's units with their summary line.
void ChgOwner(PageWriter& pages, const Sums& sums) {
  const auto part = [](ReportText label, int sum) { return ReportCaption(label) + Str(sum, 10) + "    "; };
  pages.Remark(part(ReportText::SummaryAttack, sums.attack) + part(ReportText::SummaryDefense, sums.defense) +
               part(ReportText::SummaryStrength, sums.strength));
  pages.EndPage();
}

void DoReportUnits(bool (*filter)(const UnitRow&)) {
  const std::optional<ReportFile> file = AskReportFile(ReportText::UnitsTitle);
  if (!file) return;

  GetUnits();
  Table<UnitRow>& units = UnitTable();
  units.SetOrder(UnitRow::kByOwner);
  int owner = units.Seek(UnitOwnerKey(kPlayer)) ? kPlayer : kNobody;
  Sums sums;

  PageWriter pages(*file, GetUnitsHeadersOwn());
  units.ForEach([&](const UnitRow& unit) {
    const bool listed = filter(unit);
    if (listed && unit.UNOWNER != owner) {
      // Must come before `VisitRow`: it marks the page as full, so the visit below opens a new
      // one. An owner with 10 units thus still gets a page break after them.
      ChgOwner(pages, sums);
      owner = unit.UNOWNER;
      sums = {};
    }
    pages.VisitRow();
    if (!listed) return;
    pages.List(Line(unit));
    sums.attack += unit.UNATTACK;
    sums.defense += unit.UNDEFENSE;
    sums.strength += unit.UNSTRENGTH;
  });
  // No later unit closes the last group, so its sums are written here, as zeros if nothing was
  // listed.
  ChgOwner(pages, sums);
  pages.Finish(ReportText::UnitsListed);
}

}  // namespace

// With a single owner listed, the summary appears once, at the end.
void RepoUnitsOwn() {
  DoReportUnits([](const UnitRow& unit) { return unit.UNOWNER == kPlayer; });
}

void RepoUnitsAll() {
  DoReportUnits([](const UnitRow&) { return true; });
}

}  // namespace kv2ed
