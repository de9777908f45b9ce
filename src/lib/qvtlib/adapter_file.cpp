/*
 * Reduces the screen modes that the machine accepts to one adapter code and passes that code
 * between programs as a line of text. The probe writes nothing itself, so its result must be
 * handed to the writer before another program can read it.
 */
#include "lib/qvtlib/adapter_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"
#include "lib/qvtlib/file_test.h"
#include "platform/disks.h"

namespace qvt {
namespace {

constexpr int kFirstProbedMode = 1;
constexpr int kLastProbedMode = 13;

}  // namespace

int ProbeVideoAdapter(Machine& machine) {
  bool available[kLastProbedMode + 1] = {};
  for (int mode = kFirstProbedMode; mode <= kLastProbedMode; ++mode) {
    available[mode] = machine.SetScreenMode(mode);
  }
  machine.SetScreenMode(0);
  // The order decides the code: modes 13 and 7 together must be tested before either alone. With
  // 13 but not 7 the result is 701, whatever lower modes are available.
  if (available[13] && available[7]) return kVgaAdapter;
  if (available[13]) return kMcgaAdapter;
  if (available[7]) return kEgaAdapter;
  if (available[3]) return kHerculesAdapter;
  if (available[4]) return kOlivettiAdapter;
  if (available[1]) return kCgaAdapter;
  return kMonochromeAdapter;
}

int ReadAdapterCode(Machine& machine) {
  if (FileExists(machine, kAdapterCodeFile) == 0) return kMonochromeAdapter;
  const auto lines = SplitTextLines(machine.disks().Read(kAdapterCodeFile));
  if (lines.empty()) return kMonochromeAdapter;
  // Without a comma, find gives npos and the whole line is taken.
  const std::string first_item = lines[0].substr(0, lines[0].find(','));
  return static_cast<int>(Nearest(Val(first_item)));
}

void WriteAdapterCode(Machine& machine, int code) {
  machine.disks().Replace(kAdapterCodeFile, std::to_string(code) + "\r\n");
}

}  // namespace qvt
