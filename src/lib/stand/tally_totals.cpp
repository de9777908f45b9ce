/*
 * Counts the tally matrix NA into totals and whole-percent shares, then ranks the species by those
 * totals. SortSpecies runs TallyTotals first because its sort keys are built from the stored NATS
 * texts. ClearRanksWithoutShare trusts PER as stored, so the shares must be current when it is
 * called.
 */
#include "lib/stand/tally_totals.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "lib/numbers/rounding.h"
#include "lib/stand/stand_facts.h"

namespace qvt {

using namespace plot;

void TallyTotals(PlotRecord& plot) {
  std::array<std::int64_t, kTallySpecies + 1> species_trees{};
  std::int64_t plot_trees = 0;
  for (int j = 1; j <= kDiameterClasses; ++j) {
    std::int64_t class_trees = 0;
    for (int i = 1; i <= kTallySpecies; ++i) {
      const std::int64_t trees = StoredNumber(plot, NA(i, j));
      species_trees[i] += trees;
      class_trees += trees;
    }
    SetStoredNumber(plot, NACD(j), class_trees);
    plot_trees += class_trees;
  }
  SetStoredNumber(plot, NATP, plot_trees);

  // An empty tally divides by 1, giving shares of 0 instead of 0/0.
  const double divisor = plot_trees == 0 ? 1 : double(plot_trees);
  for (int i = 1; i <= kTallySpecies; ++i) {
    SetStoredNumber(plot, NATS(i), species_trees[i]);
    // One tree of 300 gives 0.33, which rounds to 0 and is raised to 1 below if the rank has a
    // code, so the shares may add up to more than 100.
    std::int64_t share = Nearest(double(species_trees[i]) * 100 / divisor);
    // A listed species keeps a place in the composition, however few its trees.
    if (share == 0 && !IsBlankText(plot.Text(SPE(i)))) share = 1;
    SetStoredNumber(plot, PER(i), share);
  }
}

void SortSpecies(PlotRecord& plot) {
  TallyTotals(plot);

  // The key of a rank: its trees, its code and the rank itself, compared as text.
  std::array<std::string, kTallySpecies> keys;
  for (int i = 1; i <= kTallySpecies; ++i) {
    keys[i - 1] = std::string(plot.Text(NATS(i))) + std::string(plot.Text(SPE(i))) + char('0' + i);
  }
  std::sort(keys.begin(), keys.end(), std::greater<>());

  // Ranks are copied from this snapshot since the loop overwrites them: when 1 and 2 change
  // places, rank 1 is already replaced when rank 2 needs it.
  const PlotRecord before = plot;
  for (int i = 1; i <= kTallySpecies; ++i) {
    const int from = keys[i - 1].back() - '0';
    if (from == i) continue;
    for (Column column : {SPE, PER, TAC, NATS}) plot.SetText(column(i), before.Text(column(from)));
    for (int j = 1; j <= kDiameterClasses; ++j) plot.SetText(NA(i, j), before.Text(NA(from, j)));
  }
}

void ClearRanksWithoutShare(PlotRecord& plot) {
  for (int i = 1; i <= kTallySpecies; ++i) {
    if (StoredNumber(plot, PER(i)) != 0) continue;
    for (Column column : {SPE, TAC, NATS}) plot.SetText(column(i), "");
  }
}

}  // namespace qvt
