#include <filesystem>
#include <fstream>

#include "exchange/exchange_fixture.h"
#include "lib/records/outside_system_records.h"
#include "platform/errors.h"

namespace qvt {
namespace {

using testing::BytesOf;
using ::testing::ElementsAre;
using testing::ExchangePc;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::RecordsOf;
using testing::StorePlots;
using testing::TestPlot;

// Keep mode: the plot window, the first mode, a key after the listing, no floppy copy, out.
constexpr std::string_view kExportKeeping = "{Enter}{Enter} {Esc}{Esc}";
constexpr std::string_view kExportRemoving = "{Enter}{Down}{Enter} {Esc}{Esc}";
// The configured plan, the data directory, a key after the listing, out.
constexpr std::string_view kImportFromData = "{Enter}{Enter} {Esc}";

const std::vector<PlotRecord> kPlanPlots = {TestPlot("101_1", "A0010", "1", "Valle Scura"),
                                            TestPlot("101_1", "A0020", "5", "Costa del Faggio"),
                                            TestPlot("101_1", "B0030", "2", "Pian dei Lupi")};
const PlotRecord kNeighbourBefore = TestPlot("100_1", "A0010", "1", "Piano di sotto");
const PlotRecord kNeighbourAfter = TestPlot("102_1", "A0010", "1", "Piano di sopra");

// Stored in another order than the key's, with a plan on each side.
void StoreTheThreePlots(Machine& machine) {
  StorePlots(machine,
             {kPlanPlots[2], kNeighbourAfter, kPlanPlots[0], kNeighbourBefore, kPlanPlots[1]});
}

TEST(PlanExchange, AnExportedPlanImportedIntoAnotherHomeGivesTheSameBytes) {
  ExchangePc first;
  StoreTheThreePlots(first.pc.machine);
  first.pc.console.Type(kExportKeeping);
  EXPECT_EQ(first.pc.Run("EXPORQVT"), 0);
  const std::string file = first.Data("P101_1.DAT");
  EXPECT_EQ(file.size(), 5376u);
  EXPECT_EQ(RecordsOf(file), BytesOf(kPlanPlots));
  EXPECT_EQ(first.StoredRecords().size(), 5u);

  ExchangePc second;  // no plot database yet: the import creates it
  second.WriteData("P101_1.DAT", file);
  second.pc.console.Type("{F10}");
  second.pc.console.Type(kImportFromData);
  EXPECT_EQ(second.pc.Run("IMPORQVT"), 0);
  EXPECT_EQ(second.StoredRecords(), BytesOf(kPlanPlots));
  ASSERT_EQ(second.pages.size(), 1u);
  // 000_0 is never listed by the import; no plan had plots when the window opened.
  EXPECT_THAT(second.pages[0], HasSubstr("1         100_1     Piano Cento"));
  EXPECT_THAT(second.pages[0], HasSubstr("2         101_1     Bosco delle Lame"));

  std::filesystem::remove(second.pc.home.path() / "C/QVT/DATIQVT/P101_1.DAT");
  second.pc.console.Type(kExportKeeping);
  EXPECT_EQ(second.pc.Run("EXPORQVT"), 0);
  EXPECT_EQ(second.Data("P101_1.DAT"), file);
}

TEST(PlanExchange, ARemovingExportOverwritesTheOlderFileAndLeavesTheNeighbours) {
  ExchangePc home;
  StoreTheThreePlots(home.pc.machine);
  std::string ten_plots;
  for (int i = 0; i < 10; ++i) ten_plots += TestPlot("101_1", "C0010", "1", "vecchio").Bytes();
  home.WriteData("P101_1.DAT", ten_plots);
  home.pc.console.Type("{Enter}{Down}{Enter}{F10}s {Esc}{F10}{Esc}");
  EXPECT_EQ(home.pc.Run("EXPORQVT"), 0);
  ASSERT_EQ(home.pages.size(), 2u);
  EXPECT_THAT(home.pages[0], HasSubstr("FILE di OUTPUT  DATIQVT\\P101_1.DAT  già esistente !!!"));
  // Back in the plan window, the emptied plan is no longer marked as having plots.
  EXPECT_THAT(home.pages[1], HasSubstr("101_1     Bosco delle Lame"));
  EXPECT_THAT(home.pages[1], HasSubstr("102_1   * Monte Rado"));
  EXPECT_EQ(RecordsOf(home.Data("P101_1.DAT")), BytesOf(kPlanPlots));
  EXPECT_EQ(home.StoredRecords(), BytesOf({kNeighbourBefore, kNeighbourAfter}));
}

TEST(PlanExchange, ARefusedOverwriteOrAnEmptyPlanWritesNothing) {
  ExchangePc home;
  StoreTheThreePlots(home.pc.machine);
  home.WriteData("P101_1.DAT", "older");
  IndexedTableStore& store = home.pc.machine.store();
  OpenCodeTable(store);
  store.Insert(kCodeTableFile, CodeRecord::Make('A', "000_0", "Piano vuoto").Bytes());
  store.Close(kCodeTableFile);
  // Refused with N; then row 1, plan 000_0, which the export lists and which has no plots.
  home.pc.console.Type("{Enter}{Down}{Enter}N");
  home.pc.console.Type("{Home}{Enter}{Enter}{F10} {Esc}");
  EXPECT_EQ(home.pc.Run("EXPORQVT"), 0);
  EXPECT_EQ(home.Data("P101_1.DAT"), "older");
  EXPECT_EQ(home.StoredRecords().size(), 5u);
  ASSERT_EQ(home.pages.size(), 1u);
  EXPECT_THAT(home.pages[0], HasSubstr("P I A N O   D I   A S S E S T A M E N T O   V U O T O"));
  EXPECT_FALSE(home.HasData("P000_0.DAT"));
}

TEST(PlanExchange, AFullDiskKeepsTheOlderFileAndEveryPlot) {
  ExchangePc home;
  StoreTheThreePlots(home.pc.machine);
  const std::string older = TestPlot("101_1", "C0010", "1", "vecchio").Bytes();
  home.WriteData("P101_1.DAT", older);
  // Drive C: holds what it holds and 1024 bytes more: the new file needs 3584 more.
  std::int64_t used = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(home.pc.home.path() / "C")) {
    if (entry.is_regular_file()) used += (entry.file_size() + 511) / 512 * 512;
  }
  home.pc.home.Write("C/.qvt-disk-size", std::to_string(used + 1024) + "\n");
  home.pc.console.Type("{Enter}{Down}{Enter}S{F10} {Esc}");
  EXPECT_EQ(home.pc.Run("EXPORQVT"), 0);
  ASSERT_EQ(home.pages.size(), 1u);
  EXPECT_THAT(home.pages[0], HasSubstr("ERRORE DI SCRITTURA"));
  EXPECT_THAT(home.pages[0], HasSubstr("Nessuna scheda cancellata dal database"));
  EXPECT_EQ(home.Data("P101_1.DAT"), older);
  EXPECT_EQ(home.StoredRecords().size(), 5u);
}

TEST(PlanExchange, ImportReplacesWholePlotsSkipsOtherPlansAndReportsAPartialRecord) {
  ExchangePc home;
  PlotRecord stored = TestPlot("101_1", "A0010", "1", "Valle Scura");
  stored.SetText(plot::RCAT, "foglio 12");
  StorePlots(home.pc.machine, {stored, kNeighbourBefore});
  const PlotRecord replacing = TestPlot("101_1", "A0010", "2", "Valle Chiara");
  const PlotRecord other_plan = TestPlot("102_1", "A0050", "1", "Altro piano");
  const PlotRecord added = TestPlot("101_1", "A0020", "1", "Costa");
  const std::string file = replacing.Bytes() + other_plan.Bytes() + added.Bytes() +
                           TestPlot("101_1", "A0030").Bytes().substr(0, 100);
  home.WriteData("P101_1.DAT", file);
  // Twice: the second import leaves the table as the first did.
  home.pc.console.Type("{Enter}{Enter}{F10} {Enter}{Enter} {Esc}");
  EXPECT_EQ(home.pc.Run("IMPORQVT"), 0);
  // The whole record replaces the stored one: its cadastral text is gone.
  EXPECT_EQ(home.StoredRecords(), BytesOf({kNeighbourBefore, replacing, added}));
  ASSERT_EQ(home.pages.size(), 1u);
  EXPECT_THAT(home.pages[0], HasSubstr(" 1            101_1         A0010         Valle Chiara"));
  EXPECT_THAT(home.pages[0], HasSubstr(" 3            101_1         A0020         Costa"));
  EXPECT_THAT(home.pages[0], Not(HasSubstr("Altro piano")));
  EXPECT_THAT(home.pages[0], HasSubstr("ULTIMO RECORD INCOMPLETO (100 bytes) NON IMPORTATO"));
}

// A plan with no plots yet: a plot number that comes again, right after itself or after a
// lower one, replaces the plot stored from earlier in the same file.
TEST(PlanExchange, APlotNumberThatComesAgainInTheFileReplacesTheEarlierPlot) {
  ExchangePc home;
  StorePlots(home.pc.machine, {kNeighbourBefore, kNeighbourAfter});
  const PlotRecord first = TestPlot("101_1", "A0020", "1", "Prima");
  const PlotRecord lower = TestPlot("101_1", "A0010", "1", "Bassa");
  const PlotRecord again = TestPlot("101_1", "A0020", "2", "Ancora");
  const PlotRecord higher = TestPlot("101_1", "B0030", "1", "Alta");
  const PlotRecord twice = TestPlot("101_1", "B0030", "4", "Due volte");
  home.WriteData("P101_1.DAT", PlanExportFileBytes({first, lower, again, higher, twice}));
  home.pc.console.Type(kImportFromData);
  EXPECT_EQ(home.pc.Run("IMPORQVT"), 0);
  EXPECT_EQ(home.StoredRecords(),
            BytesOf({kNeighbourBefore, lower, again, twice, kNeighbourAfter}));
}

TEST(PlanExchange, AFailureOfTheStoreDuringTheImportStoresNone) {
  ExchangePc home;
  StorePlots(home.pc.machine, {kNeighbourBefore});
  // A unique index over the locality: the second plot of the same place cannot be stored.
  OpenPlotDatabase(home.pc.machine);
  home.pc.machine.store().CreateIndex(kPlotTableFile, "UNALOCA", true, {"LOCA"});
  home.pc.machine.store().Close(kPlotTableFile);
  home.WriteData("P101_1.DAT", PlanExportFileBytes({TestPlot("101_1", "A0010", "1", "Uguale"),
                                                    TestPlot("101_1", "A0020", "1", "Uguale")}));
  home.pc.console.Type("{Enter}{Enter}{F10} {Esc}");
  EXPECT_EQ(home.pc.Run("IMPORQVT"), 0);
  ASSERT_EQ(home.pages.size(), 1u);
  EXPECT_THAT(home.pages[0], HasSubstr("NESSUNA SCHEDA IMPORTATA"));
  EXPECT_EQ(home.StoredRecords(), BytesOf({kNeighbourBefore}));
}

TEST(PlanExchange, AMissingImportFileIsReportedAndNothingIsStored) {
  ExchangePc home;
  StorePlots(home.pc.machine, {kNeighbourBefore});
  home.pc.console.Type("{Enter}A{F10} {Esc}");  // drive A: has no disk
  EXPECT_EQ(home.pc.Run("IMPORQVT"), 0);
  ASSERT_EQ(home.pages.size(), 1u);
  EXPECT_THAT(home.pages[0], HasSubstr("F I L E    A:/P101_1.DAT   I N E S I S T E N T E"));
  EXPECT_EQ(home.StoredRecords(), BytesOf({kNeighbourBefore}));
}

}  // namespace
}  // namespace qvt

namespace qvt {
namespace {

TEST(PlanExchangeNames, NamesFromAPlanCodeStayInTheirFolder) {
  EXPECT_EQ(PlanExportFileName("012", "B"), "P012_B.DAT");
  EXPECT_EQ(StandFileName("012", "B"), "S3012_B.DPS");
  EXPECT_EQ(TallyFileName("012", "B"), "PL3012_B.DPS");
  EXPECT_THROW(PlanExportFileName("..\\", "1"), FileError);
  EXPECT_THROW(StandFileName("1/2", "1"), FileError);
  EXPECT_THROW(TallyFileName("A:1", "1"), FileError);
}

}  // namespace
}  // namespace qvt
