#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/archive_fixture.h"
#include "programs.h"

namespace qvt {
namespace {

using testing::ArchivePc;
using testing::CompletePlot;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::StandInRuns;
using testing::TestPlot;

using namespace plot;

constexpr char kData[] = "C/QVT/DATIQVT/";

// The records as the file should hold them: the plots in key order, under the new revision.
std::string Revised(const std::vector<PlotRecord>& in_key_order, char revision) {
  std::string bytes;
  for (const PlotRecord& plot : in_key_order) {
    std::string record = plot.Bytes();
    record[4] = revision;
    bytes += record;
  }
  return bytes;
}

class RevisionExtractionTest : public ::testing::Test {
 protected:
  std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys;
    OpenPlotDatabase(pc.machine);
    IndexedTableStore& store = pc.machine.store();
    for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
      keys.push_back(std::string(PlotRecord(store.Retrieve(1)).Key()));
    }
    store.Close(1);
    return keys;
  }
  ArchivePc pc;
};

// The plan window, the proposed revision, a key after the listing, no floppy copy, out.
TEST_F(RevisionExtractionTest, EveryPlotOfThePlanGoesToTheFileOfTheNextRevision) {
  testing::WritePlans(pc.machine, {{"012_3", "Bosco di Prova"}, {"013_3", "Vicino"}});
  const std::vector<PlotRecord> plots = {CompletePlot("012_3", "10010", "Valle"),
                                         CompletePlot("012_3", "10020", "Costa"),
                                         CompletePlot("012_3", "20010", "Piano")};
  testing::StorePlots(pc.machine,
                      {plots[2], CompletePlot("013_3", "10010", "Altro"), plots[0], plots[1]});
  pc.console.Type("{Enter}{F10}{Enter} {F10}{Esc}{Esc}{Esc}");
  EXPECT_EQ(pc.Run("CAMBIQVT"), 0);
  EXPECT_THAT(pc.Page(0), HasSubstr("contraddistinguere la REVISIONE : 012_4"));
  EXPECT_THAT(pc.Page(0), HasSubstr("Il codice-piano dei dati da estrarre è: 012_3;"));
  EXPECT_THAT(pc.Page(1), HasSubstr("COPIATURA DEL FILE"));
  EXPECT_EQ(pc.home.Read(std::string(kData) + "P012_4.DAT"), Revised(plots, '4'));
  EXPECT_EQ(StoredKeys(),
            (std::vector<std::string>{"012_310010", "012_310020", "012_320010", "013_310010"}));
  EXPECT_EQ(StandInRuns(), std::vector<std::string>{"MENU0QVT"});
}

TEST_F(RevisionExtractionTest, ARevisionMustBeALaterDigitOrCapital) {
  testing::WritePlans(pc.machine, {{"020_9", "Piano alla nona"}, {"021_Z", "Piano all'ultima"}});
  const PlotRecord plot = CompletePlot("020_9", "10010", "Valle");
  testing::StorePlots(pc.machine, {plot, CompletePlot("021_Z", "10010", "Costa")});
  // 020_9: Enter proposes ":", refused; "5" comes before "9"; "a" gives "A".
  // 021_Z: no key gives a later revision, and Esc goes back to the window.
  pc.console.Type("{Enter}{F10}{Enter}5a {Esc}{Down}{Enter}{Enter}Z9{Esc}{Esc}{Esc}");
  EXPECT_EQ(pc.Run("CAMBIQVT"), 0);
  EXPECT_THAT(pc.Page(0), HasSubstr("contraddistinguere la REVISIONE : 020_:"));
  EXPECT_EQ(pc.home.Read(std::string(kData) + "P020_A.DAT"), Revised({plot}, 'A'));
  int plan_files = 0;
  for (const auto& entry : fs::directory_iterator(pc.home.path() / kData)) {
    plan_files += entry.path().filename().string().starts_with("P0");
  }
  EXPECT_EQ(plan_files, 1);
}

TEST_F(RevisionExtractionTest, AnEmptyPlanOrARefusedOverwriteWritesNothing) {
  testing::WritePlans(pc.machine, {{"012_3", "Bosco di Prova"}, {"014_1", "Senza particelle"}});
  testing::StorePlots(pc.machine, {CompletePlot("012_3", "10010", "Valle")});
  const std::string older(3 * 1792, 'x');
  pc.home.Write(std::string(kData) + "P012_4.DAT", older);
  // The overwrite refused; then the empty plan.
  pc.console.Type("{Enter}{Enter}{F10}n{Down}{Enter}{Enter}{F10} {Esc}{Esc}");
  EXPECT_EQ(pc.Run("CAMBIQVT"), 0);
  EXPECT_THAT(pc.Page(0), HasSubstr("DATIQVT\\P012_4.DAT  già esistente !!!"));
  EXPECT_THAT(pc.Page(1), HasSubstr("P I A N O   D I   A S S E S T A M E N T O   V U O T O"));
  EXPECT_EQ(pc.home.Read(std::string(kData) + "P012_4.DAT"), older);
  EXPECT_FALSE(pc.home.Exists(std::string(kData) + "P014_2.DAT"));
}

// Row `row` (from 1) of a page kept at the shell key.
std::string RowOf(const std::string& page, int row) {
  std::size_t begin = 0;
  for (int r = 1; r < row && begin != std::string::npos; ++r) {
    begin = page.find('\n', begin);
    if (begin != std::string::npos) ++begin;
  }
  if (begin == std::string::npos) return "";
  return page.substr(begin, page.find('\n', begin) - begin);
}

// A revision the whole way, from the archive menu: the new plan code in the plan list, the
// extraction under it, the import of the file, the plots of the new plan walked by the database
// check; then, from the main menu, the consultation of the new plan's plots, and F2 in the
// high-forest entry showing the new plan among the plans of the code list.
TEST_F(RevisionExtractionTest, ARevisionGoesTheWholeWay) {
  const std::vector<PlotRecord> plots = {CompletePlot("001_1", "10010", "Valle Scura"),
                                         CompletePlot("001_1", "10020", "Costa del Faggio")};
  testing::StorePlots(pc.machine, plots);
  std::string script;
  script += "{Up}{Enter}S{Down}{Ins}0012Faggeto Alto, revisione{Enter}";  // refused: a comma
  script += "Faggeto Alto seconda revisione{Enter}{Esc}S";                // saved
  script += "{Down}{Down}{Down}{Down}{Enter}S{Enter}{Enter} {Esc}{Esc}";  // extracted as 001_2
  script += "{Enter}S{Down}{Enter}{Enter} {Esc}";                         // imported into 001_2
  script += "{Down}{Down}{Down}{Down}{Down}{Down}{Enter}Sx";              // the database check
  pc.console.Type(script);
  pc.console.TypeAhead("{F2}");  // during the walk: the code list of the plans
  pc.console.Type("{F12}{Esc}{F10}x{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(StandInRuns(), std::vector<std::string>{"MENU0QVT"});

  EXPECT_EQ(pc.home.Read(std::string(kData) + "P001_2.DAT"), Revised(plots, '2'));
  EXPECT_EQ(StoredKeys(),
            (std::vector<std::string>{"001_110010", "001_110020", "001_210010", "001_210020"}));
  ASSERT_EQ(pc.pages.size(), 2u);
  EXPECT_THAT(pc.Page(0), HasSubstr("001_2     Faggeto Alto seconda revisione"));  // F2
  EXPECT_THAT(pc.Page(1),
              HasSubstr("001_2" + std::string(9, ' ') + "10020"));  // walked without a complaint
  EXPECT_THAT(pc.Page(1), Not(HasSubstr("INESISTENTE")));
  EXPECT_THAT(pc.Page(1), HasSubstr("Fine database: controllo esaurito"));

  // The main menu, as the system has it: entry 4, the consultation; the plan window opens on
  // the configured 001_1, and the new plan follows it.
  pc.UsePrograms(AllPrograms());
  pc.console.Type("{Down}{Down}{Down}{Enter}S");
  pc.console.Type("{Down}{Enter}{F10}");  // the plots of 001_2
  pc.console.Type("{Enter}{F10}");        // the first one on mask F1
  pc.console.Type("{Esc}{Esc}{Esc}");     // list, plans, menu
  // Entry 2, the high-forest entry: F2 on the plan code, the viewer's shell key, out again.
  pc.console.Type("{Down}{Enter}S{F2}{F12}{Esc}{Esc}S");
  pc.console.Type("{Esc}S");  // the main menu ends
  EXPECT_EQ(pc.Run("MENU0QVT"), 0);
  ASSERT_EQ(pc.pages.size(), 5u);
  const std::string& list = pc.pages[2];
  EXPECT_THAT(list, HasSubstr("001_2  10010"));
  EXPECT_THAT(list, HasSubstr("001_2  10020"));
  EXPECT_THAT(list, Not(HasSubstr("001_1  ")));
  const std::string& f1 = pc.pages[3];
  EXPECT_THAT(RowOf(f1, 4), HasSubstr("Piano di assestamento n. 001_2"));
  EXPECT_THAT(RowOf(f1, 4), HasSubstr("Particella n. 10010"));
  EXPECT_THAT(RowOf(f1, 7), HasSubstr("Località Valle Scura"));
  EXPECT_THAT(RowOf(f1, 13), HasSubstr("Struttura DISETANEO"));
  EXPECT_THAT(RowOf(f1, 24), HasSubstr("maschera F1"));
  EXPECT_THAT(pc.pages[4], HasSubstr("001_2     Faggeto Alto seconda revisione"));
}

}  // namespace
}  // namespace qvt
