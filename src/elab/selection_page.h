// The selection-parameters page of the tables program: the criteria of the selection that the
// table is made of, printed before the table when the user asks for it. A criterion left empty
// in the selection mask prints as underscores in its place.
#pragma once

#include <string>
#include <vector>

#include "lib/printing/printer_codes.h"
#include "lib/records/selection_record.h"

namespace qvt {

// The page's lines, its page end included.
std::vector<std::string> SelectionPageLines(const PrinterCodes& codes, char printer_type,
                                            const SelectionRecord& selection);

}  // namespace qvt
