// The summary file: every figure of the summaries, one value a line, which the summary
// program writes after its last screen and the summary prints read back in the same order.
// One list of the values, in file order with their kinds, serves the writer and the reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/summaries/summary_totals.h"
#include "platform/disks.h"

namespace qvt {

inline constexpr std::string_view kSummaryDataFile = "DATIQVT\\RIEPDATA.DAT";
inline constexpr int kSummaryValues = 726;

// The 726 lines, each ended by CR LF. Numbers in the free number form (a blank or a minus
// sign, the digits, a blank): whole numbers for the counts, 7 significant digits for the
// single reals, 16 for the double reals; texts at their width, trailing blanks kept.
std::string SummaryDataText(const Summary& summary);
// The values of such a text; nullopt when it holds fewer than 726 lines. Sums that only
// feed the figures (of statures, of the regression but x times y) are not in the file.
std::optional<Summary> ParseSummaryData(std::string_view text);

// Replaces the file in one step.
void WriteSummaryData(const Disks& disks, const Summary& summary);
// nullopt when the file is missing or short.
std::optional<Summary> ReadSummaryData(const Disks& disks);

}  // namespace qvt
