#include "lib/stand/tally_volumes.h"

#include <algorithm>
#include <cstdint>

#include "lib/numbers/rounding.h"
#include "lib/stand/stand_facts.h"

namespace qvt {

using namespace plot;

namespace {

constexpr int kVolumeTableCount = 4;
constexpr std::int64_t kMostRankOrClassHundredths = 9999999;
constexpr std::int64_t kMostPlotHundredths = 99999999;

// The volume in m3 of the trees of rank i in class j.
double CellVolume(const PlotRecord& plot, const VolumeTables& tables, const StandVolumeRows& rows,
                  int species, int diameter_class) {
  if (IsBlankText(plot.Text(SPE(species)))) return 0;
  return double(StoredNumber(plot, NA(species, diameter_class))) *
         tables(VolumeTableOf(plot, species), rows[species - 1], diameter_class);
}

// Stores a volume in hundredths when it is within `most`; else zeros, and reports it.
bool StoreVolume(PlotRecord& plot, Field field, double hundredths, std::int64_t most) {
  const std::int64_t volume = Nearest(hundredths);
  const bool fits = volume <= most;
  SetStoredNumber(plot, field, fits ? volume : 0);
  return !fits;
}

}  // namespace

int VolumeTableOf(const PlotRecord& plot, int species) {
  const char digit = plot.Text(TAC(species)).back();
  const int table = digit >= '0' && digit <= '9' ? digit - '0' : 0;
  // No digit, or 0: the first table. A digit past the tables (an imported plot may hold one)
  // takes the last.
  if (table == 0) return 1;
  return std::min(table, kVolumeTableCount);
}

VolumeOverflow TallyVolumes(PlotRecord& plot, const VolumeTables& tables,
                            const StandVolumeRows& rows) {
  VolumeOverflow overflow;
  for (int i = 1; i <= kTallySpecies; ++i) {
    double volume = 0;
    for (int j = 1; j <= kDiameterClasses; ++j) volume += CellVolume(plot, tables, rows, i, j);
    overflow.species |= StoreVolume(plot, VATS(i), volume * 100, kMostRankOrClassHundredths);
  }
  double plot_hundredths = 0;
  for (int j = 1; j <= kDiameterClasses; ++j) {
    double volume = 0;
    for (int i = 1; i <= kTallySpecies; ++i) volume += CellVolume(plot, tables, rows, i, j);
    overflow.classes |= StoreVolume(plot, VACD(j), volume * 100, kMostRankOrClassHundredths);
    plot_hundredths += double(StoredNumber(plot, VACD(j)));
  }
  overflow.plot = StoreVolume(plot, VATP, plot_hundredths, kMostPlotHundredths);
  return overflow;
}

}  // namespace qvt
