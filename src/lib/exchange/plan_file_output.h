// The writing of a plan file by the tools that extract plots (the plan export and the revision
// extraction): the question before an existing file is replaced, the listing of the plots as
// they go into the file, and the write itself, which replaces an older file only with a whole
// new one that reads back as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/records/plot_record.h"

#include "platform/machine.h"

namespace qvt {

// The question for an existing plan file; true for "S". A refusal is said, with four seconds
// to read it, and the file stays as it is.
bool ConfirmPlanFileOverwrite(Machine& machine, const std::string& path);

// Clears the screen for the listing of the plots: its heading, then an empty line.
void StartPlotListing(Machine& machine);
// With the plot table as file 1: the plots of the plan in key order, each listed as it is read
// (count, plan code, plot number, locality). With a revision, each record carries it in place of
// the plan's, and is listed so.
std::vector<PlotRecord> ListPlotsOfPlan(Machine& machine, std::string_view pias,
                                        std::string_view revp, std::optional<char> revision);
// The end of the listing: the beep, " Un tasto qualsiasi per continuare " and a key.
void EndPlotListing(Machine& machine);

// Writes the file whole beside any older one and puts it in its place; true when it is on disk
// and reads back as written. Otherwise the failure is shown, then `consequence` (when not
// empty), and a key is awaited; the older file stays.
bool WritePlanFileWhole(Machine& machine, const std::string& path, const std::string& bytes,
                        std::string_view consequence);

}  // namespace qvt
