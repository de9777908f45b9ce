// A test PC for the entry programs: the real GESCFQVT and GESCCQVT with stand-ins for the tally
// sheet, the menu and the help programs, scripts for whole masks, and a look at where the cursor
// is.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "entry/plot_entry_block.h"
#include "lib/records/field_definition.h"
#include "lib/records/plot_record.h"
#include "support/test_pc.h"

namespace qvt::testing {

// What the stand-ins saw.
struct StandInLog {
  std::vector<PlotEntryBlock> tally_blocks;  // the block each start of the tally sheet found
  std::vector<std::string> children;         // command lines of TOMOVIS and PRDOCQVT
  int menu_starts = 0;
};
StandInLog& Log();

// The tally sheet stand-in: with a `tally` set it counts those trees, works the totals,
// volumes and stand values out with the stand arithmetic, stores the record and goes back
// to the entry on the next mask of `returns` (5 forward, 2 back); without one, or when the
// masks are used up, it ends the chain.
using Tally = std::map<std::pair<int, int>, int>;  // (species rank, class) -> trees
void SetStandInTally(const Tally& tally, std::vector<int> returns = {5});
void ClearStandInTally();

// Scripts of whole masks for plot 10230 of plan 001_1 (entry_test_support.cpp says what each
// types).
std::string Enters(int count);
std::string SpecialInformationOn(std::string_view stock);
std::string PlotMask(std::string_view method, std::string_view structure,
                     std::string_view function = "P", std::string_view forest_types = "FAG{Enter}",
                     std::string_view surfaces = "35,5{Enter}10{Enter}20{Enter}5{Enter}");
std::string EstimateStandMask(std::string_view stock = "250");
std::string TalliedStandMask(std::string_view types, std::string_view cultural = "30");
// Mask F2 of an even-aged relascope survey of spruce: stature 28, three type-1 nuclei of 2 ha;
// `before_types` is typed after the ages and regeneration.
std::string EvenAgedRelascopeStandMask(std::string_view before_types = "");
std::string EmptyPlan();

// A stored plot: calliper count of plan 001_1 with the nine site classes given, unless the
// kind, plan or locality say otherwise.
PlotRecord StoredPlot(std::string_view plot_number, std::string_view site_classes,
                      std::string_view kind = "1", std::string_view plan = "001",
                      std::string_view locality = "");

class EntryTest : public ::testing::Test {
 protected:
  EntryTest();

  // The real PIELIQVT in place of the stand-in.
  void UseRealTallySheet();
  // Runs GESCFQVT from the menu (a fresh start) with the script typed.
  void Run(std::string_view script);
  // Runs GESCCQVT in the same way.
  void RunCoppice(std::string_view script);
  // Adds a plot to the plot table.
  void StorePlot(const PlotRecord& plot);
  // The stored plot of plan 001_1 with this plot number, or nullopt.
  std::optional<PlotRecord> Stored(std::string_view plot_number);
  std::string StoredText(std::string_view plot_number, Field field);
  // The field of `mask` under the cursor at the k-th "~" of the script (0-based).
  std::string FieldAt(int mask, std::size_t k) const;
  std::vector<std::pair<int, int>> cursors;  // row and column at each "~"
  std::vector<std::string> screens;          // the screen at each "~"

  TestPc pc;
  FieldDefinitionFile fields;
};

}  // namespace qvt::testing
