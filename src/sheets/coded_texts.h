// The texts that the record sheet prints in place of the one-digit class codes of a plot: a
// text for each class, the last class's text for every higher value, and the value-0 text for
// a blank column, the digit 0 or a character that is no digit.
#pragma once

#include <array>
#include <string_view>

#include "lib/records/plot_record.h"

namespace qvt {

struct CodedTexts {
  Column column;
  std::string_view zero;
  std::array<std::string_view, 6> classes;  // the texts of values 1 to `last`
  int last;
  // The insolation texts carry the same byte between their bounds for every printer type, so
  // they are written as they stand, like stored values.
  bool same_bytes_for_every_printer = false;
};

namespace coded {
extern const CodedTexts kInsolation;          // ASSO
extern const CodedTexts kSlope;               // INCL
extern const CodedTexts kRock;                // ROMA
extern const CodedTexts kSoil;                // TSUO
extern const CodedTexts kHumus;               // HUMU
extern const CodedTexts kDepth;               // PRSU
extern const CodedTexts kErosion;             // EROS
extern const CodedTexts kMoisture;            // UMID
extern const CodedTexts kHorizonBPh;          // PHOB
extern const CodedTexts kHumusPh;             // PHHU
extern const CodedTexts kGrazing;             // PASC
extern const CodedTexts kRegeneration;        // RINR
extern const CodedTexts kDistribution1;       // DIST
extern const CodedTexts kDistribution2;       // DIS2
extern const CodedTexts kIncrementMethod;     // METO
extern const CodedTexts kRoughness;           // ACCI
extern const CodedTexts kLandslides;          // MOVF
extern const CodedTexts kAvalanches;          // VALA
extern const CodedTexts kRoad1;               // VIA1
extern const CodedTexts kRoad2;               // VIA2
extern const CodedTexts kInfrastructure;      // INFR
extern const CodedTexts kInfrastructureKind;  // TIPO
extern const CodedTexts kTouristPressure;     // PRTU
extern const CodedTexts kTourismDamage;       // DATU
extern const CodedTexts kHighForestHealth;    // SFFU
extern const CodedTexts kCoppiceHealth;       // SFCE
extern const CodedTexts kCoppiceBeneath;      // CEDU
}  // namespace coded

// The value of a column as the sheet reads it: its digits as a decimal number, blanks skipped,
// up to the first character that is neither; no digits read 0.
double SheetValue(std::string_view stored);

// The text of the class the record's column holds (code page 437).
std::string_view CodedText(const CodedTexts& texts, const PlotRecord& record);

}  // namespace qvt
