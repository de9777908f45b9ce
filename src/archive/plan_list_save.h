// The save of the plan list editor: the edited list goes into the code list, the code table
// rebuilt from it, the plans section of the code-list manual source and the compiled manual, so
// that the code lists of every program show the new plans. Each text keeps its previous version
// as an old copy (DATIQVT\codqvt.bda, DATIQVT\codqvt.bdo).
#pragma once

#include <vector>

#include "archive/plan_list.h"
#include "platform/machine.h"

namespace qvt {

inline constexpr std::string_view kCodeListOldCopy = "DATIQVT\\codqvt.bda";
inline constexpr std::string_view kManualSource = "DATIQVT\\CODQVT.DOC";
inline constexpr std::string_view kManualSourceOldCopy = "DATIQVT\\codqvt.bdo";

// Writes the plans (the list without its end row) into everything that depends on them. Both
// texts are checked first: when either cannot be rewritten (no plan block, a line the rebuild
// would refuse, a manual source without its plans section) the fault is shown and nothing is
// written. Every file, old copy and manual is replaced only by a complete successor. A missing
// manual source is reported after the code list and the table have been written, and its old
// copy stays as it was. Every file is closed at the end.
void SavePlanList(Machine& machine, const std::vector<PlanListRow>& plans);

}  // namespace qvt
