// What the stand computations read of a plot besides its tally and volumes: the survey method
// and year, the model letter, the stand structure, and digit text taken as whole numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/records/plot_record.h"

namespace qvt {

// Survey methods, the value of RIL1.
namespace survey {
inline constexpr int kCalliperCount = 1;  // every tree measured
inline constexpr int kRelascope = 2;
inline constexpr int kEstimate = 3;  // stock estimated, no tally
inline constexpr int kNone = 4;
inline constexpr int kCoppice = 5;  // a coppice plot, entered on its own masks
}  // namespace survey

// The survey method of the plot (the value of RIL1; 0 when blank).
int SurveyMethod(const PlotRecord& plot);
// A coppice plot: RIL1 5 or above.
bool IsCoppice(const PlotRecord& plot);
// True for the methods that tally the trees by diameter class.
bool IsTallied(const PlotRecord& plot);

// The survey year: AN19 x 100 + ANNO.
int SurveyYear(const PlotRecord& plot);

// The model letter of the plot: "A" when its own vegetation belt code CING holds an "F" or a
// "Q", else "P". It is always one of the two, whatever was computed before.
char ModelLetter(const PlotRecord& plot);
// The model of the cultural-model tables: 1 for "A", 2 for "P".
int ModelNumber(const PlotRecord& plot);

// An even-aged stand: the structure FRST begins with "COET".
bool IsEvenAged(const PlotRecord& plot);

// The diameter in cm of tally class 1..16: 20 to 95.
constexpr int ClassDiameter(int diameter_class) { return 15 + 5 * diameter_class; }

// A text of blanks or zero bytes only, as an unused species rank holds.
bool IsBlankText(std::string_view text);

// The digits of a field as the whole number they spell, its implied decimals not applied
// (SBOS "00050" gives 50); blank or unreadable text gives 0.
std::int64_t StoredNumber(const PlotRecord& plot, Field field);
// Stores a whole number as the digits of a field, so that it reads back by StoredNumber;
// a number too long for the column is stored as asterisks, never as some of its digits.
void SetStoredNumber(PlotRecord& plot, Field field, std::int64_t number);

}  // namespace qvt
