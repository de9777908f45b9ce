// The files exchanged with the outside minicomputer system: the stand file, one line per
// high-forest or unwooded plot with its descriptive survey, and the tally file, one line per
// plot surveyed by full calliper count or relascope with its tree counts. Lines are fixed
// records that end in CR LF; every field is the plot record's text as stored. The outside
// system sends back files of the same two layouts, which the import reads with the same tables.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lib/records/plot_record.h"

namespace qvt {

inline constexpr int kStandLineLength = 492;
inline constexpr int kTallyLineLength = 502;
// Every imported line is read into an area this long: shorter lines padded with blanks.
inline constexpr int kImportLineLength = 502;

// "S3" + PIAS + "_" + REVP + ".DPS" and "PL3" + PIAS + "_" + REVP + ".DPS"; FileError when the
// plan code would make them anything but single file names.
std::string StandFileName(std::string_view pias, std::string_view revp);
std::string TallyFileName(std::string_view pias, std::string_view revp);

// The stand line of a plot: 376 characters of fields, 114 blanks and CR LF.
std::string StandExportLine(const PlotRecord& plot);
// The tally line of a plot: key, year, six species, the 96 tally cells species by species,
// 86 blanks and CR LF.
std::string TallyExportLine(const PlotRecord& plot);

// A line as the import reads it: padded with blanks or cut to 502 characters.
std::string ImportLineArea(std::string_view line);

// Sets every column that a stand line carries from the line (an import area): the separator
// becomes "_", PER(2) to PER(4) are "0" and the line's two digits, and SPOT, which the line
// holds in whole units, is stored in tenths. The other columns are left as they are.
void ApplyStandLine(std::string_view area, PlotRecord& plot);

// The key of a stand line (positions 18-27) and of a tally line (1-10).
std::string_view StandLineKey(std::string_view area);
std::string_view TallyLineKey(std::string_view area);

// The fields of a tally line.
struct TallyLine {
  std::string_view key;   // PIAS UNDS REVP PAR1 PAR2 SUBP
  std::string_view year;  // ANNO
  std::array<std::string_view, kTallySpecies> species;
  // cells[species - 1][class - 1]: four characters each.
  std::array<std::array<std::string_view, kDiameterClasses>, kTallySpecies> cells;
};
TallyLine ReadTallyLine(std::string_view area);

}  // namespace qvt
