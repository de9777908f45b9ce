// The sample plots of the installed plot database: what a fresh home has to look at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "lib/stand/coppice_totals.h"
#include "support/test_pc.h"

namespace qvt::testing {
namespace {

using namespace plot;

constexpr std::string_view kInstalled = "C/QVT/DATIQVT/DATITQVT.MDB";

// Every plot of the image's plot database, read through the plot table of a home that has it.
std::vector<PlotRecord> InstalledPlots(TestPc& pc) {
  fs::copy_file(fs::path(QVT_IMAGE_DIR) / kInstalled, pc.home.path() / kInstalled);
  OpenPlotTable(pc.machine);
  IndexedTableStore& store = pc.machine.store();
  std::vector<PlotRecord> plots;
  for (store.MoveFirst(kPlotTableFile); !store.AtEnd(kPlotTableFile);
       store.MoveNext(kPlotTableFile)) {
    plots.emplace_back(store.Retrieve(kPlotTableFile));
  }
  pc.machine.CloseAllFiles();
  return plots;
}

TEST(SamplePlots, BothPlansCoverEverySurveyMethodAndCoppiceFormAndPlan003IsEmpty) {
  TestPc pc;
  const std::vector<PlotRecord> plots = InstalledPlots(pc);
  std::map<std::string, int> per_plan;
  std::set<std::string> methods, municipalities, basins;
  std::set<int> forms;
  for (const PlotRecord& p : plots) {
    ++per_plan[std::string(p.Text(PIAS)) + "_" + std::string(p.Text(REVP))];
    methods.insert(std::string(p.Text(RIL1)));
    municipalities.insert(std::string(p.Text(UNAM)));
    basins.insert(std::string(p.Text(SOTB)));
    if (p.Text(RIL1) == "5") forms.insert(CoppiceFormOf(p));
  }
  EXPECT_GE(per_plan["001_1"], 10);
  EXPECT_GE(per_plan["002_1"], 10);
  EXPECT_EQ(per_plan.count("003_1"), 0u);
  EXPECT_EQ(per_plan.size(), 2u);
  EXPECT_EQ(methods, (std::set<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(forms, (std::set<int>{coppice::kRegular, coppice::kToConvert,
                                  coppice::kNaturalEvolution, coppice::kAgeing}));
  EXPECT_GE(municipalities.size(), 4u);
  EXPECT_GE(basins.size(), 3u);
}

// The computed columns are the entry programs' own: a tallied plot has its trees and volumes
// summed, an estimate its stock over the wooded surface, a coppice its mass and totals.
TEST(SamplePlots, ComputedColumnsAreFilledByTheEntryPrograms) {
  TestPc pc;
  int tallied = 0, estimates = 0, coppices = 0, plans = 0;
  for (const PlotRecord& p : InstalledPlots(pc)) {
    const std::string method(p.Text(RIL1));
    if (method == "1" || method == "2") {
      ++tallied;
      EXPECT_GT(p.Value(NATP), 0) << p.Key();
      EXPECT_GT(p.Value(VATP), 0) << p.Key();
      EXPECT_GT(p.Value(DMER), 0) << p.Key();
      EXPECT_NE(p.Text(TAC(1)), "  ") << p.Key();
    } else if (method == "3") {
      ++estimates;
      // VATP has two decimals, PROF none: the estimate's stock is PROF m3 in all.
      EXPECT_NEAR(p.Value(VATP), p.Value(PROF), 0.5) << p.Key();
      EXPECT_GT(p.Value(PROF), 0) << p.Key();
    } else if (method == "5") {
      ++coppices;
      EXPECT_GT(p.Value(MCEQ), 0) << p.Key();
    }
    if (p.Value(RITP) > 0) ++plans;
  }
  EXPECT_GE(tallied, 4);
  EXPECT_GE(estimates, 2);
  EXPECT_GE(coppices, 4);
  EXPECT_GE(plans, 3);
}

// Plot 10010 of plan 001_1 tallies 10 beech of 20 cm and 4 of 40 cm and 20 firs of 30 cm;
// at cultural stature 30 (row 8 of the volume tables) a fir of 30 cm is 0,756 m3, a beech of
// 20 cm 0,296 m3 and one of 40 cm 1,63 m3.
TEST(SamplePlots, ATalliedSamplePlotHasTheVolumesOfItsTally) {
  TestPc pc;
  for (const PlotRecord& p : InstalledPlots(pc)) {
    if (p.Key() != "001_110010") continue;
    EXPECT_EQ(p.Text(NATP), "000034");
    EXPECT_EQ(p.Text(VATS(1)), "0001512");  // 20 x 0,756, the fir first with more trees
    EXPECT_EQ(p.Text(VATP), "00002460");    // + 10 x 0,296 + 4 x 1,63
    EXPECT_EQ(p.Text(LOCA), "BOSCO DELLE RANE                   ");
    return;
  }
  ADD_FAILURE() << "no plot 001_110010";
}

// How the README says to start without them: an empty file in place of the database, which
// ./qvt then leaves alone and the programs turn into an empty plot database.
TEST(SamplePlots, AnEmptyFileInTheirPlaceGivesAnEmptyPlotDatabase) {
  TestPc pc;
  pc.home.Write(std::string(kInstalled), "");
  OpenPlotTable(pc.machine);
  EXPECT_EQ(pc.machine.store().Count(kPlotTableFile), 0);
  pc.machine.CloseAllFiles();
  EXPECT_GT(fs::file_size(pc.home.path() / kInstalled), 0u);
}

}  // namespace
}  // namespace qvt::testing
