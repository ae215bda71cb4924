// Where things lie in the image. Positions count from 1; offsets within a record count from 0.
#pragma once

#include <string>
#include <string_view>

namespace kv2ed {

// A run of bytes in the image.
struct Span {
  int position;
  int width;
};

struct Block {
  int first;
  int recordSize;
  int count;

  // Records are numbered from 1.
  constexpr int PositionOf(int number) const { return first + (number - 1) * recordSize; }
  constexpr Span RecordAt(int number) const { return {PositionOf(number), recordSize}; }
  constexpr Span FieldAt(int number, int offset, int width) const { return {PositionOf(number) + offset, width}; }
};

inline constexpr Block kStars{150417, 53, 500};
inline constexpr Block kPlanets{177026, 162, 1000};
inline constexpr Block kEmpires{359154, 20290, 7};
inline constexpr Block kUnits{501244, 65, 3000};
inline constexpr Block kWonders{697831, 45, 25};
inline constexpr Block kShipTypes{698965, 54, 50};
inline constexpr Block kTechnologies{701655, 44, 149};
inline constexpr Block kImprovements{708254, 43, 50};

// Civilization numbers.
inline constexpr int kNobody = 0;
inline constexpr int kPlayer = 1;
inline constexpr int kRebels = 7;

constexpr bool IsCivilization(int number) { return number >= 1 && number <= kEmpires.count; }

constexpr Span NameOfEmpire(int number) { return kEmpires.FieldAt(number, 0, 32); }

// Single fields that editors change in place.
inline constexpr Span kPlayerName{697446, 32};
inline constexpr Span kPartyName{697510, 32};
inline constexpr Span kRaceName = NameOfEmpire(kPlayer);
inline constexpr Span kGovernment = kEmpires.FieldAt(kPlayer, 32, 1);
inline constexpr Span kResearchedTechnology = kEmpires.FieldAt(kPlayer, 6634, 1);
inline constexpr Span kCapital = kEmpires.FieldAt(kPlayer, 6811, 4);

constexpr Span FinishedFlagOf(int technology) { return kEmpires.FieldAt(kPlayer, 6636 + technology, 1); }

// Valid until the next write-back.
std::string_view ReadBytes(Span span);

// Four bytes are signed, fewer are not.
int ReadNumber(Span span);

std::string ReadText(Span span);

// A copy of the image that collects changes, and goes back to the store in one write-back.
class ImageEdit {
 public:
  ImageEdit();

  void PutBytes(int position, std::string_view bytes);
  void PutNumber(Span span, int value);
  void PutText(Span span, std::string_view text);

  void WriteBack();

 private:
  std::string copy_;
};

// Whether the marker file lies in the current folder. With it, unused technologies and ship types do not end their
// lists.
bool HasItemsMarker();

// Whether a technology or a ship type of this name is in use.
bool IsUsableName(std::string_view name);

}  // namespace kv2ed
