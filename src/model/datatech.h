// Technologies. The game refers to one by its technology number, which is the number of its record.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/record.h"
#include "platform/runtime/table.h"

namespace kv2ed {

// The numbers of the placeholders.
inline constexpr int kWithoutTechnology = 0;
inline constexpr int kWonderWithoutTechnology = 99;
inline constexpr int kLockedTechnology = 255;

class TechClass final : public Record {
 public:
  TechClass() : Record(kTechnologies) {}

  // A placeholder, which has no record.
  static TechClass FakeIt(std::string name, int number);

  // Gives a record that is not in use a caption for its name. The name's bytes in the image stay as they are.
  void NameAsUnused(std::string caption);

  void Write2DBF() const;

  std::string Technology;
  int TechSeq = 0;
  int TimeUnits = 0;
  int MoralLevel = 0;
  int Required1 = 0;
  int Required2 = 0;
  bool Faked = false;

 private:
  void Layout(RecordCodec& record) override;

  std::string unusedName_;
};

// The two placeholders, and then the technologies by name.
using TechArray = std::vector<std::shared_ptr<TechClass>>;
inline constexpr std::size_t kLockedEntry = 0;
inline constexpr std::size_t kWithoutEntry = 1;
inline constexpr std::size_t kFirstTechnologyEntry = 2;

// Row k holds technology k.
struct TechRow {
  enum Order { kByName = 1, kByNumber };

  std::string TCNAME;
  int TCTIME, TCMORAL, TCREQTECH1, TCREQTECH2, TCOFFSET, TCKEY;
};

// One row for each prerequisite of a technology, or a single one with TLREQKEY 0.
struct TechLinkRow {
  enum Order { kByTechnology = 1, kByPrerequisite };

  int TLNEWKEY;
  std::string TLNEWNAME;
  int TLREQKEY;
  std::string TLREQNAME;
};

Table<TechRow>& TechTable();
Table<TechLinkRow>& TechLinkTable();

// A technology number as the indexes of all tables hold it.
std::string TechKey(int number);

// How lists show a technology: "Fusion [12]".
std::string NameAndNumber(const TechRow& row);

const TechArray& GenTech();
const TechArray& GetTech();
void KillTech();

// The same objects, except that "without" has the number that wonders use for it.
const TechArray& GetTechWonder();

// The entry of `GetTechWonder` with that number, or else the one for "without".
std::size_t GetTechWonderKey(int number);

void ChgTechFile(TechClass& technology);

// Starts the technology numbers again.
int ResetTechNum();

}  // namespace kv2ed
