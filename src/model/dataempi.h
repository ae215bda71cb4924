// The seven civilizations. They have no working table.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/record.h"

namespace kv2ed {

// How a civilization divides its spending.
struct Shares {
  int Society = 0;
  int Military = 0;
  int Research = 0;

  int Sum() const { return Society + Military + Research; }
  bool operator==(const Shares&) const = default;
};

// Each share times the factor, cut to its whole part.
Shares Scaled(Shares shares, double factor);

// The factor that brings the shares to a sum of 100; 0 when there is nothing to scale.
double FactorToPercent(Shares shares);

class EmpireClass final : public Record {
 public:
  struct SpyEntry {
    int Unknown = 0;
    int Amount = 0;
  };

  // Element k is about civilization k + 1.
  using PerCivilization = std::array<int, kEmpires.count>;

  EmpireClass() : Record(kEmpires) {}

  void Init(int number) override;
  const std::string& Gather() override;
  void Write() override;

  // Takes over the fields that have been changed in the image itself, as the money and player editors do.
  void Refresh();

  int Code() const { return Key(); }
  bool IsAlive() const { return Alive > 0; }

  // Dead, and so no longer to be edited. The player and the rebels never count as gone.
  bool IsGone() const { return !IsAlive() && Code() != kPlayer && Code() != kRebels; }

  // How many people it takes for one resource point. It follows from the government that the game was opened with.
  int ResFactor() const { return resFactor_; }

  std::string Name;
  int Govern = 0;
  int Alive = 0;
  std::string AllTechno;
  int TechWorkOn = 0;
  int Percent = 0;
  std::array<int, 1 + kTechnologies.count> TechDone{};  // by technology number; element 0 belongs to none
  std::array<int, kWonders.count> WondersDone{};
  int Treasury = 0;
  int TaxRate = 0;
  Shares Spending;  // in percent, while the game stores them in a unit of its own
  int SpendRate = 0;
  std::array<SpyEntry, 8> Spying{};
  int SpyRate = 0;
  PerCivilization Relations{};
  int ExtraRent = 0;
  int Difficulty = 0;
  int Personality = 0;
  int Aggression = 0;
  int Greed = 0;
  int Ethics = 0;
  int Cooperation = 0;
  int Evil = 0;
  PerCivilization Revenge{};
  std::array<int, 20> TradeInfo{};
  int DestabRate = 0;
  PerCivilization DestabWho{};
  std::string Remainder;

 private:
  void Layout(RecordCodec& record) override;
  void ReadShares();
  void StoreShares();

  int resFactor_ = 0;
  double spendFactor_ = 0;
  Shares storedShares_;
  Shares storedPercent_;     // what `storedShares_` stand for
  std::string knownRecord_;  // the image's bytes when the object last agreed with them
};

void GenEmpires();

// All seven, dead or alive, and up to date with the image. Empty while no game is open.
std::vector<EmpireClass>& GetEmpires();

// The name of a civilization, or "!" for a number that is none.
std::string EmpireName(int number);

void KillEmpires();

}  // namespace kv2ed
