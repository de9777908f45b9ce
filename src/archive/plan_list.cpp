/*
 * Cuts each of two texts at its plan block and joins it again around a new list of rows. The split
 * functions return the parts to keep, or nullopt when the block cannot be found; the rewrite
 * functions put fixed-width plan lines between those parts. No file is touched here: texts come in
 * and texts go out.
 */
#include "archive/plan_list.h"

#include "platform/disks.h"

namespace qvt {
namespace {

constexpr std::string_view kPlansSection = " P I A N I  DI  A S ";
constexpr std::string_view kNextSection = "> U, UNITA";
constexpr int kLinesKeptOfTheSection = 4;  // the title, the way back, the heading, the rule
constexpr int kWindowLines = 18;           // lines of the manual viewer's text window
constexpr int kPageFill = 13;

// Columns count from 1, so first must be at least 1. The result has exactly width characters even
// for a short line: columns 3-10 of "A,120_1" give "120_1" and three blanks.
std::string Column(std::string_view line, std::size_t first, std::size_t width) {
  std::string text = first - 1 < line.size() ? std::string(line.substr(first - 1, width)) : "";
  text.resize(width, ' ');
  return text;
}

bool IsPlanLine(std::string_view line) { return !line.empty() && line.front() == 'A'; }

}  // namespace

std::optional<CodeListParts> SplitCodeList(std::string_view text) {
  CodeListParts parts;
  const std::vector<std::string> lines = SplitTextLines(text);
  // The three loops share i, so each line lands in exactly one part; an "A" line further down,
  // after the block has ended, stays in after.
  std::size_t i = 0;
  for (; i < lines.size() && !IsPlanLine(lines[i]); ++i) parts.before.push_back(lines[i]);
  for (; i < lines.size() && IsPlanLine(lines[i]); ++i) parts.plans.push_back(lines[i]);
  for (; i < lines.size(); ++i) parts.after.push_back(lines[i]);
  if (parts.plans.empty() || parts.after.empty()) return std::nullopt;
  return parts;
}

PlanListRow RowOfLine(std::string_view line) {
  return {Column(line, 3, 8), "  ", Column(line, 12, 45)};
}

int OrderValue(std::string_view code) {
  int number = 0;
  for (std::size_t i = 0; i < 3 && i < code.size(); ++i) {
    // The first character that is no digit ends the number: "120_1" gives 1201, "12" gives 120.
    if (code[i] < '0' || code[i] > '9') break;
    number = number * 10 + (code[i] - '0');
  }
  const int revision = code.size() > 4 && code[4] >= '0' && code[4] <= '9' ? code[4] - '0' : 0;
  return 10 * number + revision;
}

std::string RewriteCodeList(const CodeListParts& parts, const std::vector<PlanListRow>& plans) {
  std::vector<std::string> lines = parts.before;
  for (const PlanListRow& plan : plans) {
    lines.push_back("A," + Column(plan.code, 1, 8) + "," + Column(plan.name, 1, 45));
  }
  lines.insert(lines.end(), parts.after.begin(), parts.after.end());
  return JoinTextLines(lines);
}

std::optional<ManualSourceParts> SplitManualSource(std::string_view text) {
  const std::vector<std::string> lines = SplitTextLines(text);
  std::size_t section = 0;
  while (section < lines.size() && !lines[section].starts_with(kPlansSection)) ++section;
  if (section == lines.size()) return std::nullopt;
  std::size_t next = section + 1;
  while (next < lines.size() && !lines[next].starts_with(kNextSection)) ++next;
  if (next == lines.size()) return std::nullopt;
  // If the next section begins sooner, the head stops there, so that no line stands in both parts:
  // section 10 and next 12 keep 12 lines, not 14.
  const std::size_t kept = std::min(section + kLinesKeptOfTheSection, next);
  ManualSourceParts parts;
  parts.head.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kept));
  parts.tail.assign(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
  return parts;
}

std::string RewriteManualSource(const ManualSourceParts& parts,
                                const std::vector<PlanListRow>& plans) {
  std::vector<std::string> lines = parts.head;
  for (const PlanListRow& plan : plans) {
    lines.push_back(" " + Column(plan.code, 1, 8) + "  " + Column(plan.name, 1, 45));
  }
  // 20 plans leave a remainder of 2 and get 11 blank lines; 35 leave 17, and the fill of -4 adds
  // none.
  const int fill = kPageFill - static_cast<int>(plans.size()) % kWindowLines;
  for (int i = 0; i < fill; ++i) lines.push_back(" ");
  lines.insert(lines.end(), parts.tail.begin(), parts.tail.end());
  return JoinTextLines(lines);
}

}  // namespace qvt
