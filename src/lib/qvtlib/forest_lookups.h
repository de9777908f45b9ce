// The forest-table look-ups of the high-forest entry and the tally sheet: the potential stature
// from the site classes, the model age from the height tables, and the volume-table row that
// fits the stand. They hold no tables of their own; the caller passes them, with the model
// letter: "A" when the plot's vegetation belt code holds an "F" or a "Q", else "P".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lib/records/reference_tables.h"

namespace qvt {

// The model letter of a plot: "A" when its vegetation belt code (`CING`) holds an "F" or a
// "Q", else "P".
std::string_view ModelLetter(std::string_view vegetation_belt);

// Potential stature by the sum of seven site scores: row 1 the sums 7..35, row 2 the stature
// for model "A", row 3 for model "P"; rows and columns count from 1.
struct SiteScoreTable {
  static constexpr int kColumns = 29;
  std::array<std::array<double, kColumns>, 3> rows{};
  double At(int row, int column) const { return rows[row - 1][column - 1]; }
  double& At(int row, int column) { return rows[row - 1][column - 1]; }
};

// The table every program uses; the entry program fills its copy from it at start-up.
extern const SiteScoreTable kSiteScores;

// The nine site classes of a plot, as the plot record holds them (1..5).
struct SiteClasses {
  std::int16_t asso = 0;
  std::int16_t incl = 0;
  std::int16_t roma = 0;
  std::int16_t tsuo = 0;  // soil type
  std::int16_t humu = 0;
  std::int16_t prsu = 0;
  std::int16_t eros = 0;
  std::int16_t umid = 0;  // soil moisture
  std::int16_t phob = 0;  // pH of horizon B
};

// The volume-table row of each of the six species ranks (all six the same), 1..15.
using VolumeTableRows = std::array<std::int16_t, 6>;

// Potential stature of the site: the soil type, moisture and pH classes are recoded to scores,
// the first highest and then the first lowest of the nine scores are dropped, and the sum of
// the seven left is looked up in the model's row of the table. A sum that the table does not
// hold (possible only with classes outside 1..5) leaves `stature` as the caller had it.
void ScoreClassLookup(std::string_view model, const SiteClasses& classes, double& stature,
                      const SiteScoreTable& table);

// Model age of the stand: the cultural stature (clamped in place to 24..36 for "A", 24..31 for
// "P") and the maximum diameter (clamped in place to 45..95 cm, the nearer diameter row taken)
// choose a cell of the height tables; the first of its seven ages nearest to the actual age
// picks the column, and `model_age` is the 95 cm age of that column, rounded. When the cell
// holds no ages (its first is 0) it is still searched, and `diameter` receives a default
// derived from the stature row; callers pass a copy. A model letter other than "A" or "P"
// changes nothing.
void LookupNearestClass(std::string_view model, std::int16_t& stature, std::int16_t& diameter,
                        std::int16_t age, std::int16_t& model_age, const HeightTables& tables);

// Volume-table row for the stand, written into all six ranks. An even-aged stand (structure
// beginning "COET") goes by the actual stature (rows 1..5). Any other goes by the cultural
// stature when it is not 0, which then also replaces the actual stature, else by the actual
// stature, in the model's rows (6..11 for "A", 12..15 for "P"); there a model letter other
// than "A" or "P", or a non-zero cultural stature with a survey method other than 1 to 3 (no
// caller passes one), changes nothing.
void SelectVolumeTables(std::string_view model, std::string_view structure,
                        std::int16_t& actual_stature, std::int16_t survey_method,
                        std::int16_t cultural_stature, VolumeTableRows& rows);

}  // namespace qvt
