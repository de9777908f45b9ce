#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "browse/browse_programs.h"
#include "lib/lists/plot_fixture.h"
#include "platform/cp437.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::StorePlots;
using testing::TestPc;
using testing::TestPlot;

constexpr std::array kDeletionPrograms = {
    ProgramInfo{"CANCPQVT", RunPlotDeletion, 0},
    ProgramInfo{"MENU0QVT", testing::MenuStub, 0},
};

// Page 0 as it stood when the test's shell key was pressed.
class PlotDeletionTest : public ::testing::Test {
 protected:
  PlotDeletionTest() {
    pc.UsePrograms(kDeletionPrograms);
    testing::WritePlans(pc.machine, {{"100_1", "Piano Cento"}, {"101_1", "Bosco delle Lame"}});
    pc.home.Write("C/QVT/DATIQVT/AMBIEQVT.DAT", testing::EnvironmentNaming("101_1"));
    pc.console.OnShell([this] {
      pages.push_back(testing::PageText(pc.machine.screen(), 0));
      if (on_shell) on_shell();
    });
  }
  std::vector<std::string> StoredPlots() {
    OpenPlotDatabase(pc.machine);
    IndexedTableStore& store = pc.machine.store();
    std::vector<std::string> numbers;
    for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
      numbers.push_back(PlotRecord(store.Retrieve(1)).PlotNumber());
    }
    store.Close(1);
    return numbers;
  }
  int TonesOf(int hertz) {
    int count = 0;
    for (const ToneRecord& tone : pc.console.Tones()) count += tone.hertz == hertz;
    return count;
  }
  TestPc pc;
  std::vector<std::string> pages;
  std::function<void()> on_shell;
};

TEST_F(PlotDeletionTest, ShowsThePlotOnItsFirstMaskAndDeletesOnlyAfterS) {
  StorePlots(pc.machine,
             {TestPlot("101_1", "10010", "1", "Valle Scura"),
              TestPlot("101_1", "10020", "5", "Costa del Faggio"), TestPlot("100_1", "10010")});
  pc.console.Type("{Enter}");              // the configured plan
  pc.console.Type("{Down}{Enter}{F10}N");  // the coppice plot; not deleted
  pc.console.Type("{Enter}");              // again, with a second Enter typed at once
  pc.console.TypeAhead("{Enter}");
  pc.console.Type("s{F10}{Esc}");
  EXPECT_EQ(pc.Run("CANCPQVT"), 0);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_THAT(pages[0], HasSubstr("maschera C1"));
  EXPECT_THAT(pages[0], HasSubstr("Costa del Faggio"));
  EXPECT_THAT(pages[0], HasSubstr("SI VUOLE CANCELLARE LA PARTICELLA VISUALIZZATA? (S/N)"));
  EXPECT_THAT(pages[1], HasSubstr("101_1  *****  CEDUO   5  Costa del Faggio"));
  EXPECT_EQ(StoredPlots(), (std::vector<std::string>{"10010", "10010"}));
  EXPECT_TRUE(pc.machine.TakeTraps().empty());  // its keys do not outlive the program
}

TEST_F(PlotDeletionTest, APlotThatIsGoneOnlySoundsTheTone) {
  StorePlots(pc.machine, {TestPlot("101_1", "10010", "1", "Valle Scura"),
                          TestPlot("101_1", "10020", "1", "Passo Lungo")});
  // Another program removes plot 10020 while the list is shown.
  on_shell = [this] {
    IndexedTableStore& store = pc.machine.store();
    store.SeekEqual(1, {"101", "1", "1", "002", "0"});
    if (!store.AtEnd(1)) store.Delete(1);
  };
  pc.console.Type("{Enter}{Down}{F10}{Enter}s{Up}{Enter}S{Down}{Enter}s{Esc}");
  EXPECT_EQ(pc.Run("CANCPQVT"), 0);
  // Plot 10020 was never shown nor reported: "s" went to the window, not to a question.
  EXPECT_EQ(TonesOf(900), 2 + 1 + 2);
  EXPECT_EQ(StoredPlots(), std::vector<std::string>{});  // 10010 deleted after its S
  EXPECT_THAT(pc.Row(5), HasSubstr("*****  FUSTAIA 1  Valle Scura"));
  EXPECT_THAT(pc.Row(6), HasSubstr("10020  FUSTAIA 1  Passo Lungo"));
}

}  // namespace
}  // namespace qvt
