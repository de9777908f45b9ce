// The list of plans as the plan list editor keeps it, and the two texts that carry it: the plan
// block of the code list (the "A" lines, which stand together and are followed by at least one
// other line) and the plans section of the code-list manual source. The texts are read and
// rewritten here, with every line outside the plans kept as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/lists/plan_choice.h"

namespace qvt {

// One row of the list: the code (the plan code, blank-padded to 8), "* " when the plot
// database holds plots of the plan or two blanks, and the name (45 characters).
struct PlanListRow {
  std::string code;
  std::string marker = "  ";
  std::string name;
  // The 54 characters that the list shows (the name loses its last one).
  std::string Text() const { return (code + marker + name).substr(0, kPlanRowWidth); }
};

// A code list text split at its plan block: the lines before the first "A" line, the plan
// lines, and the lines from the first one after the block. nullopt when the text has no "A"
// line, or nothing follows its plan block.
struct CodeListParts {
  std::vector<std::string> before;
  std::vector<std::string> plans;
  std::vector<std::string> after;  // never empty
};
std::optional<CodeListParts> SplitCodeList(std::string_view text);

// The row of a code list line: code from columns 3-10, name from columns 12-56, blank-padded.
PlanListRow RowOfLine(std::string_view line);

// 10 times the number of the code's first three characters plus the revision digit (its fifth
// character; 0 when that is no digit): the order in which plans must stand.
int OrderValue(std::string_view code);

// The code list with its plan block replaced by one line "A,code,name" (56 characters) for
// each row, in order.
std::string RewriteCodeList(const CodeListParts& parts, const std::vector<PlanListRow>& plans);

// The manual source split at its plans section: every line up to the one that begins
// " P I A N I  DI  A S " and the three after it, the old plan lines, and the lines from the
// first later one that begins "> U, UNITA". nullopt when either line is missing.
struct ManualSourceParts {
  std::vector<std::string> head;
  std::vector<std::string> tail;
};
std::optional<ManualSourceParts> SplitManualSource(std::string_view text);

// The manual source with one line " code  name" for each row, then as many lines of one blank
// as fill the manual's page (13 less the plans modulo 18, none when that is not positive).
std::string RewriteManualSource(const ManualSourceParts& parts,
                                const std::vector<PlanListRow>& plans);

}  // namespace qvt
