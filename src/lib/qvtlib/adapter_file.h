// The video adapter: the probe that the title program runs once, and the adapter file through
// which every later program learns the result.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace qvt {

// Adapter codes, as the probe returns them and the adapter file holds them.
enum AdapterCode : std::int16_t {
  kNoAdapterCode = 0,  // only from an adapter file whose line is no number
  kMonochromeAdapter = 1,
  kCgaAdapter = 2,
  kHerculesAdapter = 3,
  kOlivettiAdapter = 4,
  kEgaAdapter = 634,
  kVgaAdapter = 637,
  kMcgaAdapter = 701,
};

// Tries the screen modes 1 to 13 in turn and reduces what is available to one code; leaves the
// screen in text mode.
int ProbeVideoAdapter(Machine& machine);

// MODO-ADP.TMP in the current directory.
inline constexpr const char* kAdapterCodeFile = "MODO-ADP.TMP";

// The code recorded in the adapter file: 1 when the file is missing or empty (an empty one is
// deleted), 0 when its line is no number.
int ReadAdapterCode(Machine& machine);
// Records the code, replacing any earlier file: the digits and CR LF.
void WriteAdapterCode(Machine& machine, int code);

}  // namespace qvt
