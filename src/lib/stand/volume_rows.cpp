/*
 * Chooses the volume-table rows from the plot's structure, statures, survey method and model
 * letter, and can record them as letters in TAC.
 */
#include "lib/stand/volume_rows.h"

#include <string>

#include "lib/qvtlib/forest_lookups.h"
#include "lib/stand/stand_facts.h"

namespace qvt {

using namespace plot;

StandVolumeRows VolumeRowsOf(const PlotRecord& plot) {
  const char model[] = {ModelLetter(plot), '\0'};
  auto actual_stature = std::int16_t(StoredNumber(plot, STAT));  // a copy: the record keeps its own
  VolumeTableRows rows{};
  SelectVolumeTables(model, plot.Text(FRST), actual_stature, std::int16_t(SurveyMethod(plot)),
                     std::int16_t(StoredNumber(plot, SCOL)), rows);
  return rows;
}

void MarkVolumeRows(PlotRecord& plot, const StandVolumeRows& rows) {
  for (int i = 1; i <= kTallySpecies; ++i) {
    if (IsBlankText(plot.Text(SPE(i)))) continue;
    const int row = rows[i - 1];
    const char letter = row >= 1 && row <= 15 ? char('A' + row - 1) : ' ';
    // The old last character is kept because it selects the volume table: row 3 on a TAC ending in
    // 2 gives "C2".
    plot.SetText(TAC(i), std::string{letter, plot.Text(TAC(i)).back()});
  }
}

}  // namespace qvt
