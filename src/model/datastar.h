// Stars. They and their planets are built on first use, and reach the rest of the program only as table rows.
#pragma once

#include <array>
#include <string>

#include "model/record.h"
#include "platform/runtime/table.h"

namespace kv2ed {

// The numbers of a star's planets. A number outside the planet block names none.
using Worlds = std::array<int, 5>;

class StarClass final : public Record {
 public:
  StarClass() : Record(kStars) {}

  bool IsEmptySlot() const { return SC1 == 0; }
  void Write2DBF() const;

  std::string StarName;
  int Planets = 0;
  int KindOf = 0;
  int StarOwner = 0;
  int QC1 = 0;
  int QC2 = 0;
  Worlds AWorlds{};
  int SC1 = 0;
  int SC2 = 0;
  int Strength = 0;
  int Govern = 0;

 private:
  void Layout(RecordCodec& record) override;
};

// STARKEY is 0 throughout, so the one order is that of the rows.
struct StarRow {
  std::string STARNAME;
  int STARORBIT, STARKIND, STAROWNER, STARQC1, STARQC2;
  std::string STARPLANET;
  int STARSC1, STARSC2, STARVALUE, STARGOVERN, STARKEY;
};

Table<StarRow>& StarTable();

// Builds the tables of stars and planets.
void GenStars();

// Builds them unless that has been done for the open game. Always true.
bool GetStars();

int GetStarsCount();
void KillStars();

}  // namespace kv2ed
