// The record sheet program and the printing of one sheet.
#pragma once

#include <string_view>

#include "lib/lists/plot_list.h"
#include "lib/printing/printer_setup.h"
#include "platform/machine.h"

namespace qvt {

// MENUSQVT: the sheets of chosen plots of a plan, or of every plot of a plan.
Next RunRecordSheets(Machine& machine, std::string_view tail);

// Prints the sheet of a row of the plot list: its progress line on the screen (the list index
// from column 1, the plan from column 15, the plot from column 29, the locality from column 43),
// its 65 lines and the sheet end. The plot is read afresh; a plot that the table no longer
// holds gets no sheet (false). The pause key is heeded between two lines.
bool PrintRecordSheet(Machine& machine, PrintChannel& channel, const PlotList& list, int row,
                      bool another_follows);

}  // namespace qvt
