/*
 * Runs the plan import and the two export programs on a test machine with scripted keys, then
 * checks the files in the data directory, the screen and the program started next. In the tests
 * that install the program table, a counting stub stands in for the archive menu, so a run ends
 * there instead of going on into the real menu. Keys must be typed before Run, since the script is
 * what carries a program to its end.
 */
#include <filesystem>
#include <map>

#include "exchange/exchange_fixture.h"
#include "platform/errors.h"

namespace qvt {
namespace {

using testing::ExchangePc;
using ::testing::HasSubstr;
using testing::StorePlots;
using testing::TestPlot;

// Outlives the machine of a single test, so a test that reads it sets it to 0 before Run.
int archive_menu_starts = 0;
Next CountingArchiveMenu(Machine&, std::string_view) {
  ++archive_menu_starts;
  return Next::End();
}

constexpr std::array kCountedPrograms = {
    ProgramInfo{"EXPORQVT", RunPlanExport, 0},
    ProgramInfo{"IMPORQVT", RunPlanImport, 0},
    ProgramInfo{"EXSPLQVT", RunOutsideExport, 0},
    ProgramInfo{"MENUFQVT", CountingArchiveMenu, 0},
};

// Every file of the data directory with its bytes.
std::map<std::string, std::string> DataFiles(const ExchangePc& home) {
  // Keyed by file name, so comparing two of these maps shows an added, removed or changed file,
  // whatever order the directory is listed in.
  std::map<std::string, std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(home.pc.home.path() / "C/QVT/DATIQVT")) {
    const std::string name = entry.path().filename().string();
    files[name] = home.Data(name);
  }
  return files;
}

TEST(ArchiveTool, EscAtOnceStartsTheArchiveMenuAndTouchesNoDataFile) {
  for (std::string_view program : {"EXPORQVT", "IMPORQVT", "EXSPLQVT"}) {
    SCOPED_TRACE(program);
    ExchangePc home;
    home.pc.UsePrograms(kCountedPrograms);
    // Stored before the snapshot is taken, so that the plot database itself is part of the
    // comparison.
    StorePlots(home.pc.machine, {TestPlot("101_1", "A0010")});
    const auto before = DataFiles(home);
    archive_menu_starts = 0;
    home.pc.console.Type("{Esc}");
    EXPECT_EQ(home.pc.Run(program), 0);
    EXPECT_EQ(archive_menu_starts, 1);
    EXPECT_EQ(DataFiles(home), before);
  }
}

TEST(ArchiveTool, TheImportCreatesAMissingPlotDatabaseTheExportsDoNot) {
  ExchangePc importing;
  importing.pc.UsePrograms(kCountedPrograms);
  importing.pc.console.Type("{Esc}");
  EXPECT_EQ(importing.pc.Run("IMPORQVT"), 0);
  EXPECT_THAT(importing.pc.Row(12), HasSubstr("Attendere !!!"));
  IndexedTableStore& store = importing.pc.machine.store();
  store.OpenTable(kPlotDatabase, kPlotTableName, PlotRecordLayout(), 1);
  store.CreateIndex(1, "IndP", false, {"PIAS", "REVP"});  // exists already over these columns
  store.CreateIndex(1, "IndPP", true, {"PIAS", "REVP", "PAR1", "PAR2", "SUBP"});
  store.Insert(1, TestPlot("101_1", "A0010").Bytes());
  // The same plot goes in once and is refused the second time, which shows that a unique index is
  // in force on the created table.
  EXPECT_THROW(store.Insert(1, TestPlot("101_1", "A0010").Bytes()), StoreError);
  store.CloseAll();

  for (std::string_view program : {"EXPORQVT", "EXSPLQVT"}) {
    SCOPED_TRACE(program);
    ExchangePc home;
    home.pc.UsePrograms(kCountedPrograms);
    // The import run above used the same stub, so the count starts again for each export.
    archive_menu_starts = 0;
    EXPECT_EQ(home.pc.Run(program), 0);  // no key: the message goes by itself
    EXPECT_EQ(archive_menu_starts, 1);
    EXPECT_FALSE(home.HasData("DATITQVT.MDB"));
  }
}

TEST(ArchiveTool, WithoutTheConfiguredPlanInTheListEnterActsOnTheFirstPlan) {
  ExchangePc home;
  home.pc.home.Write("C/QVT/DATIQVT/AMBIEQVT.DAT", testing::EnvironmentNaming("555_5"));
  // Neither stored plan is 555_5, so Enter falls on 100_1, and only P100_1.DAT may appear.
  StorePlots(home.pc.machine, {TestPlot("100_1", "A0010"), TestPlot("101_1", "A0010")});
  home.pc.console.Type("{Enter}{Enter} {Esc}{Esc}");
  EXPECT_EQ(home.pc.Run("EXPORQVT"), 0);
  EXPECT_TRUE(home.HasData("P100_1.DAT"));
  EXPECT_FALSE(home.HasData("P101_1.DAT"));
}

TEST(ArchiveTool, AnEmptyPlanListShowsTheToolsText) {
  ExchangePc importing;
  importing.pc.disks.Delete(kCodeDatabase);
  testing::WritePlans(importing.pc.machine, {});  // a species code only
  importing.pc.console.Type("{F10} ");
  EXPECT_EQ(importing.pc.Run("IMPORQVT"), 0);
  ASSERT_EQ(importing.pages.size(), 1u);
  EXPECT_THAT(importing.pages[0],
              HasSubstr("MANCA LISTA PIANI DI ASSESTAMENTO   -   Un tasto per uscire"));
}

}  // namespace
}  // namespace qvt
