/*
 * Maps a species code to its 1-based group in two scans of the table: "ACP" fails the exact scan
 * and lands in group 8, "ACX".
 */
#include "lib/summaries/species_groups.h"

namespace qvt {

int SpeciesGroupOf(std::string_view species) {
  for (int g = 0; g < kSpeciesGroups; ++g) {
    if (!kSpeciesGroupTable[g].by_genus && kSpeciesGroupTable[g].code == species) return g + 1;
  }
  if (species.size() >= 2) {
    for (int g = 0; g < kSpeciesGroups; ++g) {
      if (kSpeciesGroupTable[g].by_genus &&
          kSpeciesGroupTable[g].code.substr(0, 2) == species.substr(0, 2)) {
        return g + 1;
      }
    }
  }
  return kSpeciesGroups;
}

}  // namespace qvt
