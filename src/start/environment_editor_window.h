// The code window of the environment editor: five rows over the codes of one type, from which
// the user picks entity codes and the plan. Codes are never typed. A plan row is marked when
// the plot table holds plots of that plan.
#pragma once

#include <string>
#include <vector>

#include "lib/records/code_record.h"
#include "platform/machine.h"

namespace qvt {

class EnvironmentCodeWindow {
 public:
  // Shows the first five codes of the type on screen rows 19 to 23, the first highlighted.
  EnvironmentCodeWindow(Machine& machine, char letter);

  // Handles the moving keys (Down, Up, PgDn, PgUp, each first blanking row 17) until Enter, Esc
  // or Del, which it returns.
  Key NextCommand();
  // The highlighted code, 8 characters.
  const std::string& Highlighted() const;
  // How many codes the type has; the highlight stays among them.
  int Count() const { return count_; }
  // The tone of a refused key.
  void Refuse();

 private:
  struct Row {
    std::string code = std::string(kCodeWidth, ' ');
    std::string mark = "  ";
    std::string name = std::string(kCodeNameWidth, ' ');
  };
  Row RowFor(int index) const;  // index into records_, from 0
  void Fill();
  void Paint(int row, bool highlighted);
  void Down();
  void Up();

  Machine& machine_;
  std::vector<CodeRecord> records_;  // the type's codes, then the next few of the table
  std::vector<Row> rows_;            // what the five rows show
  int count_ = 0;
  int position_ = 1;   // ordinal of the highlighted code among the type's codes
  int highlight_ = 1;  // row 1 to 5
  bool marks_ = false;
};

}  // namespace qvt
