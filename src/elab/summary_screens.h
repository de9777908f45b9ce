// The summary screens of the selected plots: the frame that names the selection's territory,
// the general view (1), the high forest (2 and 3), the tally by species group and diameter
// class (4), the coppice (5) and the list of the selected plots (6). Each screen is drawn
// afresh from the summary whenever it is entered; the caller reads the key that leaves it.
#pragma once

#include <string_view>
#include <vector>

#include "lib/records/plot_list.h"
#include "lib/records/selection_record.h"
#include "lib/summaries/summary_totals.h"
#include "platform/machine.h"

namespace qvt {

// Rows 1 to 5 after clearing the screen: the titles with the screen's number ("1", "7/2"),
// the territorial scope and the nine codes of the selection.
void DrawSummaryFrame(TextScreen& screen, const SelectionRecord& selection,
                      std::string_view number);

void DrawGeneralScreen(TextScreen& screen, const Summary& s, const SelectionRecord& selection);
void DrawHighForestScreen(TextScreen& screen, const Summary& s, const SelectionRecord& selection);
void DrawHighForestWorksScreen(TextScreen& screen, const Summary& s,
                               const SelectionRecord& selection);
// The six groups with most trees, equal totals each in a column of its own.
void DrawTallyScreen(TextScreen& screen, const Summary& s);
void DrawCoppiceScreen(TextScreen& screen, const Summary& s, const SelectionRecord& selection);
// The plots of the list grouped by plan; a full page waits for a key (WaitForNextPage).
void ShowPlotListScreen(Machine& machine, const SelectionRecord& selection,
                        const std::vector<PlotListEntry>& plots);

// Whether screen 4 is shown: the selection asked for the tally and some plots were tallied.
bool TallyShown(const Summary& s, const SelectionRecord& selection);

// A list that goes on past its page: the message on row 25, a key, a clear screen.
void WaitForNextPage(Machine& machine);

// The key that leaves a screen, after discarding what was typed ahead.
Key ScreenKey(Machine& machine);

}  // namespace qvt
