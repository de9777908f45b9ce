/*
 * Turns site classes, heights, diameters and ages into rows and columns of the forest tables and
 * reads the result there. The three look-ups share no state: each takes the model letter and gives
 * its results through reference arguments, some of which are also inputs that it changes. Where a
 * look-up finds no answer it returns without a signal, so the caller's earlier value stands.
 */
#include "lib/qvtlib/forest_lookups.h"

#include <algorithm>
#include <cmath>

#include "lib/numbers/rounding.h"

namespace qvt {
namespace {

constexpr int kSumRow = 1;
constexpr int kModelARow = 2;
constexpr int kModelPRow = 3;

// Scores of the classes 1..5 that do not count as they are entered; other values stay.
constexpr double kSoilTypeScore[] = {4, 5, 3, 2, 1};
// Two classes may share a score: moisture classes 3 and 5 both count 5, and class 4 counts 2.
constexpr double kMoistureScore[] = {1, 3, 5, 2, 5};
constexpr double kHorizonBpHScore[] = {3, 4, 5, 1, 5};

// Soil type class 2 gives scores[1], which is 5; a class of 0 or 6 has no entry and comes back
// unchanged.
double Recoded(std::int16_t site_class, const double (&scores)[5]) {
  return site_class >= 1 && site_class <= 5 ? scores[site_class - 1] : site_class;
}

// Height-table rows: model "A" statures 24..36 are rows 1..13, model "P" 24..31 rows 14..21.
constexpr int kLowestStature = 24;
constexpr int kHighestStatureA = 36;
constexpr int kHighestStatureP = 31;
constexpr int kSmallestDiameter = 45;
constexpr int kLargestDiameter = 95;
constexpr int kLargestDiameterRow = 11;

// The classes of a table must stand in ascending order of up_to, because the first one that fits
// is taken. The last limit is the largest 16-bit value, so every stature finds a row.
struct StatureClass {
  int up_to;  // highest stature of the class
  std::int16_t row;
};
constexpr StatureClass kEvenAgedRows[] = {{20, 1}, {22, 2}, {24, 3}, {26, 4}, {32767, 5}};
constexpr StatureClass kModelARows[] = {{26, 6}, {28, 7}, {30, 8}, {32, 9}, {34, 10}, {32767, 11}};
constexpr StatureClass kModelPRows[] = {{26, 12}, {29, 13}, {31, 14}, {32767, 15}};

template <std::size_t N>
std::int16_t RowOf(const StatureClass (&classes)[N], int stature) {
  // In the even-aged table a stature of 23 passes the limits 20 and 22 and stops at 24, which
  // gives row 3.
  for (const StatureClass& c : classes) {
    if (stature <= c.up_to) return c.row;
  }
  return classes[N - 1].row;
}

}  // namespace

// The columns follow the sum one by one, so a sum stands in column sum - 6. Seven scores of 1 to 5
// give sums of 7 to 35, which are the 29 columns.
const SiteScoreTable kSiteScores = {{{
    {7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
     22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35},
    {24,   24.5, 25,   25.5, 25.9, 26.4, 26.9, 27.4, 27.9, 28.4, 28.9, 29.3, 29.8, 30.3, 30.8,
     31.3, 31.8, 32.3, 32.7, 33.2, 33.7, 34.2, 34.7, 35.2, 35.7, 36.1, 36.6, 37.1, 37.6},
    {21,   21.5, 22,   22.5, 22.9, 23.4, 23.9, 24.4, 24.9, 25.4, 25.9, 26.3, 26.8, 27.3, 27.8,
     28.3, 28.8, 29.3, 29.7, 30.2, 30.7, 31.2, 31.7, 32.2, 32.7, 33.1, 33.6, 34.1, 34.6},
}}};

std::string_view ModelLetter(std::string_view vegetation_belt) {
  // The letter may stand anywhere in the code, but only as a capital; an empty code gives "P".
  return vegetation_belt.find_first_of("FQ") != std::string_view::npos ? "A" : "P";
}

void ScoreClassLookup(std::string_view model, const SiteClasses& classes, double& stature,
                      const SiteScoreTable& table) {
  std::array<double, 9> scores = {
      static_cast<double>(classes.asso),      static_cast<double>(classes.incl),
      static_cast<double>(classes.roma),      Recoded(classes.tsuo, kSoilTypeScore),
      static_cast<double>(classes.humu),      static_cast<double>(classes.prsu),
      static_cast<double>(classes.eros),      Recoded(classes.umid, kMoistureScore),
      Recoded(classes.phob, kHorizonBpHScore)};
  // Both extremes are read before a score is zeroed. Read after the first drop, the minimum would
  // be the 0 just written, and no second score would go. Scores 4, 1, 3, 5, 2, 3, 3, 5, 4 add up
  // to 30; without one 5 and the 1 the sum is 24.
  const double largest = *std::max_element(scores.begin(), scores.end());
  const double smallest = *std::min_element(scores.begin(), scores.end());
  // The first highest score is dropped, then the first lowest among what is left; when all
  // nine are equal the first two go.
  *std::find(scores.begin(), scores.end(), largest) = 0;
  *std::find(scores.begin(), scores.end(), smallest) = 0;
  double sum = 0;
  for (const double score : scores) sum += score;
  // Any letter other than "P" takes the "A" row here, whereas the other look-ups test for both
  // letters.
  const int row = model == "P" ? kModelPRow : kModelARow;
  for (int column = 1; column <= SiteScoreTable::kColumns; ++column) {
    // Comparing doubles exactly works because scores and sums are whole numbers. A sum of 24
    // matches column 18 and gives 32.3 for "A" or 29.3 for "P".
    if (table.At(kSumRow, column) == sum) stature = table.At(row, column);
  }
}

void LookupNearestClass(std::string_view model, std::int16_t& stature, std::int16_t& diameter,
                        std::int16_t age, std::int16_t& model_age, const HeightTables& tables) {
  const bool model_a = model == "A";
  if (!model_a && model != "P") return;
  stature = static_cast<std::int16_t>(
      std::clamp<int>(stature, kLowestStature, model_a ? kHighestStatureA : kHighestStatureP));
  // Clamping first keeps the row inside the model's own block: 24 to 36 become rows 1 to 13 for
  // "A", and 24 to 31 become rows 14 to 21 for "P".
  const int row = model_a ? stature - 23 : stature - 10;
  diameter =
      static_cast<std::int16_t>(std::clamp<int>(diameter, kSmallestDiameter, kLargestDiameter));
  // Diameters 45 to 95 become rows 1 to 11 in steps of 5 cm: 47 gives 1.4 and row 1, 48 gives 1.6
  // and row 2.
  const auto diameter_row = static_cast<int>(Nearest(diameter / 5.0 - 8));

  int chosen = 1;
  std::int64_t nearest = 0;
  for (int column = 1; column <= HeightTables::kThird; ++column) {
    // Differences are rounded before they are compared, and only a smaller one replaces the
    // choice. Against age 50, column ages of 49.6 and 50.3 both differ by 0, so the earlier column
    // stays.
    const std::int64_t difference = Nearest(std::fabs(age - tables(row, diameter_row, column)));
    if (column == 1 || difference < nearest) {
      nearest = difference;
      chosen = column;
    }
  }
  // This changes only the caller's diameter, as the diameter row and the column are already
  // chosen. The integer division pairs the rows: for "A", rows 1 and 2 give 65 and rows 3 and 4
  // give 70.
  if (tables(row, diameter_row, 1) == 0) {
    // No ages for this diameter: the diameter argument gets a default of the stature row.
    diameter =
        static_cast<std::int16_t>(model_a ? 5 * ((row + 1) / 2) + 60 : 5 * ((row + 12) / 2) + 60);
  }
  model_age = static_cast<std::int16_t>(Nearest(tables(row, kLargestDiameterRow, chosen)));
}

void SelectVolumeTables(std::string_view model, std::string_view structure,
                        std::int16_t& actual_stature, std::int16_t survey_method,
                        std::int16_t cultural_stature, VolumeTableRows& rows) {
  std::int16_t row = 0;
  if (structure.substr(0, 4) == "COET") {
    row = RowOf(kEvenAgedRows, actual_stature);
  } else {
    // Both refusals come before the first write, so the actual stature and the rows keep their
    // values.
    if (model != "A" && model != "P") return;
    if (cultural_stature != 0 && (survey_method < 1 || survey_method > 3)) return;
    // The replacement must precede the row choice. For model "A" with a cultural stature of 31,
    // the actual stature becomes 31 and the row 9.
    if (cultural_stature != 0) actual_stature = cultural_stature;
    row = model == "A" ? RowOf(kModelARows, actual_stature) : RowOf(kModelPRows, actual_stature);
  }
  rows.fill(row);
}

}  // namespace qvt
