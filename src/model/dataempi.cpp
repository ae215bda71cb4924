/*
 * Keeps the civilizations as objects in step with the image, which other editors may change
 * directly. Each object remembers the bytes it last agreed with, so Refresh reads just the fields
 * that differ, and Write refreshes first so as not to undo such changes. Spending is edited in
 * percent and converted back to the stored unit when it has changed.
 */
#include "model/dataempi.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kv2ed {
namespace {

std::vector<EmpireClass> empireObjects;

int ResFactorOf(int government) {
  switch (government) {
    case 0: return 300;
    case 1: return 200;
    default: return 100;
  }
}

template <class Operation>
Shares WholeParts(Shares shares, const Operation& apply) {
  return {static_cast<int>(apply(shares.Society)), static_cast<int>(apply(shares.Military)),
          static_cast<int>(apply(shares.Research))};
}

}  // namespace

Shares Scaled(Shares shares, double factor) {
  return WholeParts(shares, [factor](int share) { return share * factor; });
}

double FactorToPercent(Shares shares) { return shares.Sum() != 0 ? 100.0 / shares.Sum() : 0; }

void EmpireClass::Layout(RecordCodec& record) {
  record.Text(0, 32, Name);
  record.U8(32, Govern);
  record.U8(33, Alive);
  record.Raw(34, 150 * 44, AllTechno);
  record.U8(6634, TechWorkOn);
  record.U8(6635, Percent);
  record.U8(6636, TechDone);
  record.U8(6786, WondersDone);
  record.S32(6811, Treasury);
  record.U8(6815, TaxRate);
  record.U8(6816, storedShares_.Society);
  record.U8(6817, storedShares_.Military);
  record.U8(6818, storedShares_.Research);
  record.U8(6819, SpendRate);
  // An entry takes one byte and then four: entry 2 lies at 6830 and 6831, and the eight end at
  // 6860, where SpyRate begins.
  for (std::size_t i = 0; i < Spying.size(); ++i) {
    record.U8(6820 + 5 * i, Spying[i].Unknown);
    record.S32(6821 + 5 * i, Spying[i].Amount);
  }
  record.U8(6860, SpyRate);
  record.Zero(6861, 1);
  record.U8(6862, Relations);
  record.U16(6869, ExtraRent);
  record.U8(6871, Difficulty);
  record.U8(6872, Personality);
  record.U8(6873, Aggression);
  record.U8(6874, Greed);
  record.U8(6875, Ethics);
  record.U8(6876, Cooperation);
  record.SignedU8(6877, Evil);
  record.Zero(6878, 1);
  record.U8(6879, Revenge);
  record.U16(6886, TradeInfo);
  record.U8(6926, DestabRate);
  record.Zero(6927, 1);
  record.U8(6928, DestabWho);
  record.Raw(6935, 13355, Remainder);
}

void EmpireClass::Init(int number) {
  Record::Init(number);
  knownRecord_ = BytesInImage();
  resFactor_ = ResFactorOf(Govern);
  ReadShares();
}

void EmpireClass::Refresh() {
  if (knownRecord_ == BytesInImage()) return;
  const Shares before = storedShares_;
  ReadFields(knownRecord_);
  knownRecord_ = BytesInImage();
  // Spending is derived anew only if the stored shares changed, so an unsaved edit in percent
  // survives other changes.
  if (storedShares_ != before) ReadShares();
}

const std::string& EmpireClass::Gather() {
  // Scaling rounds down in both directions, so shares that nobody changed would wear away with every write.
  if (Spending != storedPercent_) StoreShares();
  return Record::Gather();
}

void EmpireClass::Write() {
  Refresh();
  Record::Write();
  // Without this, the next Refresh would take the object's own write for a change from outside.
  knownRecord_ = BytesInImage();
}

// Stored shares 2, 3 and 5 give a factor of 10 and show as 20, 30 and 50. Shares 1, 1 and 1 show
// as 33 each, so the sum can fall short of 100.
void EmpireClass::ReadShares() {
  spendFactor_ = FactorToPercent(storedShares_);
  Spending = storedPercent_ = Scaled(storedShares_, spendFactor_);
}

// With a factor of 10, 40, 30 and 30 are stored as 4, 3 and 3. With a factor of 100, 50 and 50
// would both become 0, so the percentages themselves are stored and the factor becomes 1.
void EmpireClass::StoreShares() {
  storedPercent_ = Spending;
  storedShares_ = WholeParts(Spending, [this](int share) { return spendFactor_ != 0 ? share / spendFactor_ : 0; });

  // The game's own unit may be too coarse to hold anything of the new shares, or too fine for a byte.
  const int largest = std::max({storedShares_.Society, storedShares_.Military, storedShares_.Research});
  if (largest == 0 || largest > std::numeric_limits<std::uint8_t>::max()) {
    storedShares_ = Spending;
    spendFactor_ = 1;
  }
}

void GenEmpires() {
  empireObjects.clear();
  for (int number = 1; number <= kEmpires.count; ++number) empireObjects.push_back(ReadRecord<EmpireClass>(number));
}

std::vector<EmpireClass>& GetEmpires() {
  // An unsaved edit is replaced here if the image's bytes of that same field have changed
  // meanwhile.
  for (EmpireClass& empire : empireObjects) empire.Refresh();
  return empireObjects;
}

std::string EmpireName(int number) { return IsCivilization(number) ? ReadText(NameOfEmpire(number)) : "!"; }

void KillEmpires() { empireObjects.clear(); }

}  // namespace kv2ed
