// The species groups of the summaries: the 26 groups into which the composition and the tally
// of the selected plots gather the species codes of the plots. Most groups are one species;
// the genera of many kinds (maples, alders, birches, ashes, willows, limes, elms) gather every
// code that begins with their two letters, and the last group takes what no other row takes.
#pragma once

#include <array>
#include <string_view>

namespace qvt {

inline constexpr int kSpeciesGroups = 26;

struct SpeciesGroup {
  std::string_view code;  // the group code that the summaries show
  bool by_genus;          // every species code beginning with the first two letters
};

inline constexpr std::array<SpeciesGroup, kSpeciesGroups> kSpeciesGroupTable = {{
    {"ABA", false}, {"LRD", false}, {"PCA", false}, {"PNC", false}, {"PNN", false}, {"PNP", false},
    {"PNS", false}, {"ACX", true},  {"ALX", true},  {"BTX", true},  {"CRX", false}, {"CAS", false},
    {"FAS", false}, {"FXS", true},  {"OSC", false}, {"QUI", false}, {"QUT", false}, {"QUP", false},
    {"QUR", false}, {"RPS", false}, {"SXS", true},  {"TIX", true},  {"ULX", true},  {"CDD", false},
    {"LDD", false}, {"SDD", false},
}};

// The group (1 to 26) of a species code: a group of exactly that code first, then a genus
// group of its first two letters, otherwise the last group ("SDD").
int SpeciesGroupOf(std::string_view species);

}  // namespace qvt
