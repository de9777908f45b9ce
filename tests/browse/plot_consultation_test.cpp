#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "browse/browse_programs.h"
#include "lib/lists/plot_fixture.h"
#include "lib/qvtlib/adapter_file.h"
#include "platform/cp437.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using namespace plot;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::StorePlots;
using testing::TestPc;
using testing::TestPlot;

constexpr std::array kConsultationPrograms = {
    ProgramInfo{"CONSPQVT", RunPlotConsultation, 0},
    ProgramInfo{"MENU0QVT", testing::MenuStub, 0},
};

// A calliper-count plot of one hectare with ten firs of 40 cm.
PlotRecord TalliedPlot() {
  PlotRecord plot = TestPlot("101_1", "10010", "1", "Valle Scura");
  plot.SetText(STOT(1), "0035510");  // 3.5510 ha
  plot.SetText(SBOS(1), "00100");    // 1.00 ha wooded; SIMP never filled
  plot.SetText(AN19(1), "19");
  plot.SetText(ANNO(1), "93");
  plot.SetText(FRST(1), "DISETANEA");
  plot.SetText(SPE(1), "ABE");
  plot.SetText(STAT(1), "25");
  plot.SetText(SPOT(1), "285");
  plot.SetText(SCOL(1), "00");
  plot.SetText(METO(1), "2");
  plot.SetText(NA(1, 5), "0010");
  plot.SetText(NACD(5), "00010");
  plot.SetText(VATP(1), "00012345");
  return plot;
}

// A coppice to convert, whose ageing fields hold an old value that no mask shows for it.
PlotRecord CoppicePlot() {
  PlotRecord plot = TestPlot("101_1", "10020", "5", "Costa del Faggio");
  plot.SetText(FRST(1), "DA CONVERTIRE");
  plot.SetText(CIDP(1), "2");
  plot.SetText(STP(1), "0012500");
  plot.SetText(DECI(1), "45");
  plot.SetText(AIC(1), "1995");
  return plot;
}

// What page 0 and the pixels held at each press of the shell key.
struct Snapshot {
  std::vector<std::string> rows;  // code page 437, rows 1..25 at [0..24]
  std::vector<std::uint8_t> pixels;
  int width = 0;
  // `length` characters from row, column.
  std::string At(int row, int column, int length) const {
    return rows[row - 1].substr(column - 1, length);
  }
  int Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class PlotConsultationTest : public ::testing::Test {
 protected:
  PlotConsultationTest() {
    pc.UsePrograms(kConsultationPrograms);
    testing::WritePlans(pc.machine, {{"100_1", "Piano Cento"}, {"101_1", "Bosco delle Lame"}});
    pc.home.Write("C/QVT/DATIQVT/AMBIEQVT.DAT", testing::EnvironmentNaming("101_1"));
    pc.console.OnShell([this] {
      Snapshot shot;
      for (int row = 1; row <= 25; ++row) shot.rows.push_back(pc.machine.screen().RowText(0, row));
      shot.pixels = pc.machine.graphics().Pixels();
      shot.width = pc.machine.graphics().Mode().width;
      shots.push_back(shot);
      if (on_shell) on_shell();
    });
  }
  std::vector<std::string> StoredRecords() {
    OpenPlotDatabase(pc.machine);
    IndexedTableStore& store = pc.machine.store();
    std::vector<std::string> records;
    for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1))
      records.push_back(store.Retrieve(1));
    store.Close(1);
    return records;
  }
  int TonesOf(int hertz, double ticks) {
    int count = 0;
    for (const ToneRecord& tone : pc.console.Tones()) {
      count += tone.hertz == hertz && tone.ticks == ticks;
    }
    return count;
  }
  TestPc pc;
  std::vector<Snapshot> shots;
  std::function<void()> on_shell;
};

TEST_F(PlotConsultationTest, PagesThroughTheMasksOfATalliedAndACoppicePlot) {
  StorePlots(pc.machine, {TalliedPlot(), CoppicePlot(), TestPlot("102_1", "10010")});
  const std::vector<std::string> before = StoredRecords();
  pc.console.Type("{Enter}{Enter}{F10}");  // the configured plan, its first plot: mask F1
  pc.console.Type("{PgDn}{F10}");          // F2
  pc.console.Type("{PgDn}{F10}");          // F3
  pc.console.Type("{PgDn}x");              // F4, past its wait for the histograms
  pc.console.Type("{PgDn}{F10}");          // F5
  pc.console.Type("{End}{End}{Home}");     // F6, the tone, F1
  pc.console.Type("{PgDn}{PgDn}{PgDn}x{PgDn}{Down}{F10}");  // from F5 to the coppice plot: C1
  pc.console.Type("{PgDn}{F10}{PgDn}{F10}{PgDn}");          // C3, C5, the tone
  pc.console.Type("{Esc}{F10}{Esc}{F10}{Esc}");             // list, plans, menu
  EXPECT_EQ(pc.Run("CONSPQVT"), 0);
  ASSERT_EQ(shots.size(), 9u);

  const Snapshot& f1 = shots[0];
  EXPECT_EQ(f1.At(7, 12, 11), "Valle Scura");
  EXPECT_EQ(f1.At(8, 25, 44), std::string(44, ' '));  // RCAT never filled: blanks, not zeros
  EXPECT_EQ(f1.At(10, 24, 8), "003,5510");            // STOT: 7 digits, 4 of them decimals
  EXPECT_EQ(f1.At(10, 49, 6), "___,__");              // SIMP, never filled
  EXPECT_EQ(f1.At(10, 73, 6), "001,00");              // SBOS
  EXPECT_EQ(f1.At(12, 24, 4), "1993");                // AN19 and ANNO as one year
  EXPECT_EQ(f1.At(20, 15, 3), "ABE");
  EXPECT_THAT(f1.rows[24], HasSubstr("PgUp PgDn per camb. maschera"));

  const Snapshot& f2 = shots[1];
  EXPECT_EQ(f2.At(2, 50, 4), "1993");
  EXPECT_EQ(f2.At(3, 24, 2), "25");
  EXPECT_EQ(f2.At(3, 52, 4), "28,5");  // SPOT in tenths
  EXPECT_EQ(f2.At(3, 73, 2), "00");    // a stored zero is shown, not underscores

  EXPECT_EQ(shots[2].At(10, 17, 4), "0010");   // NA(1, 5)
  EXPECT_EQ(shots[2].At(10, 71, 5), "00010");  // NACD(5)

  const Snapshot& f5 = shots[3];
  EXPECT_EQ(f5.At(9, 44, 2), "25");
  EXPECT_EQ(f5.At(9, 70, 2), "25");  // STAN: no cultural stature, so the present one
  EXPECT_EQ(f5.At(16, 44, 9), "000123,45");
  EXPECT_EQ(f5.At(20, 44, 12), "2  Schneider");  // METO, then its name

  const Snapshot& c1 = shots[4];
  std::string c1_screen;
  for (const std::string& row : c1.rows) c1_screen += row;
  EXPECT_THAT(c1_screen, HasSubstr("maschera C1"));
  EXPECT_EQ(c1.At(7, 12, 16), "Costa del Faggio");
  EXPECT_EQ(c1.At(12, 49, 1), "5");

  const Snapshot& c3 = shots[5];
  EXPECT_EQ(c3.At(3, 24, 1), "2");
  EXPECT_EQ(c3.At(5, 24, 8), "001,2500");
  EXPECT_EQ(c3.At(15, 24, 2), "__");  // DECI belongs to an ageing coppice only
  EXPECT_EQ(shots[6].At(8, 24, 4), "1995");

  EXPECT_THAT(ToUtf8(shots[7].rows[5]),
              HasSubstr("2    101_1  10020  CEDUO   5  Costa del Faggio"));
  EXPECT_THAT(ToUtf8(shots[8].rows[0]), HasSubstr("SCELTA DEL PIANO DI ASSESTAMENTO"));
  EXPECT_EQ(TonesOf(300, 1), 1);  // End on F6
  EXPECT_EQ(TonesOf(300, 2), 1);  // PgDn on C5
  EXPECT_EQ(StoredRecords(), before);
}

TEST_F(PlotConsultationTest, TheHistogramsOfATallyStandWhereItsTreesAre) {
  PlotRecord estimate = TestPlot("101_1", "10015", "3", "Pian del Lupo");
  estimate.SetText(SBOS(1), "00200");
  StorePlots(pc.machine, {TalliedPlot(), estimate, CoppicePlot()});
  pc.console.Type("{Enter}{Enter}{PgDn}{PgDn}{PgDn}");  // F4 waits after its last value
  pc.console.Type("{PgDn}{F10}x{F10}x{F10}");           // page 1, page 2, any key: F5
  pc.console.Type("{Down}{Home}{PgDn}{PgDn}{F10}");     // the estimate plot: F2 waits; page 2
  pc.console.Type("{PgUp}{PgDn}{F10}{Esc}{Esc}{Esc}");  // back on F2, whose wait opens nothing
  EXPECT_EQ(pc.Run("CONSPQVT"), 0);
  ASSERT_EQ(shots.size(), 5u);

  // Page 1 on 640 x 350 over 0..1800 by 0..44: ten trees of 40 cm on 1 ha are 1.2566 m2/ha,
  // 6.28 units above the floor at 4; the bar of rank 1 in class 5 spans x 495..525.
  // In pixels: x 176..186, y 267..317.
  const Snapshot& page1 = shots[0];
  ASSERT_EQ(page1.width, 640);
  EXPECT_EQ(page1.Pixel(177, 300), 10);
  EXPECT_EQ(page1.Pixel(185, 269), 10);
  EXPECT_NE(page1.Pixel(181, 264), 10);
  EXPECT_NE(page1.Pixel(174, 300), 10);
  EXPECT_NE(page1.Pixel(188, 300), 10);
  EXPECT_THAT(page1.rows[0], HasSubstr("ISTOGRAMMA DI DISTRIBUZIONE"));
  EXPECT_EQ(page1.At(2, 27, 11), "Specie: ABE");
  EXPECT_EQ(page1.At(25, 47, 34), "Piano 101_1 Part. 10010 anno: 1993");

  // Page 2 over 0..110: ten trees per ha reach y = 20; class 5 spans x 490..538.
  // In pixels: x 174..191, y 286..317.
  const Snapshot& page2 = shots[1];
  EXPECT_EQ(page2.Pixel(175, 315), 10);
  EXPECT_EQ(page2.Pixel(190, 288), 10);
  EXPECT_NE(page2.Pixel(182, 283), 10);
  EXPECT_NE(page2.Pixel(172, 300), 10);
  EXPECT_NE(page2.Pixel(193, 300), 10);
  EXPECT_THAT(page2.rows[0], HasSubstr("ISTOGRAMMA CUMULATIVO (n.a. / ha. s.b.)  e curva BOSCO"));
  EXPECT_EQ(page2.At(2, 24, 11), "Specie: ABE");

  EXPECT_TRUE(shots[2].pixels.empty());  // the text screen again, on F5
  EXPECT_EQ(shots[2].At(16, 44, 9), "000123,45");

  EXPECT_THAT(shots[3].rows[0], HasSubstr("Particella stimata: BOSCO NORMALE"));
  EXPECT_TRUE(shots[4].pixels.empty());
  EXPECT_EQ(shots[4].At(2, 34, 3), "001");  // F2 of plot 10015
}

TEST_F(PlotConsultationTest, TheViewWalksTheTableAndAPlotThatIsGoneIsNotShown) {
  StorePlots(pc.machine, {TestPlot("101_1", "10010", "4"), TestPlot("101_1", "10020", "4"),
                          TestPlot("102_1", "10010", "4")});
  pc.console.Type("{Enter}{Enter}{Up}{F10}");  // before the first plot of the table
  pc.console.Type("{Down}{F10}{Down}{F10}x");  // the last of the plan, then the next plan's
  pc.console.Type("{Esc}{F10}");               // the list, where plot 10010 is then removed
  pc.console.Type("{Up}{Enter}{F10}x{F10}");   // the gone plot: said so, then the list
  pc.console.Type("{Down}{Enter}{F10}{Esc}");  // the key that answered the end: a prompt first
  pc.console.Type("{Enter}{Enter}{F10}{Esc}{Esc}{Esc}");
  on_shell = [this] {
    if (shots.size() != 4) return;
    IndexedTableStore& store = pc.machine.store();
    store.SeekEqual(1, {"101", "1", "1", "001", "0"});
    if (!store.AtEnd(1)) store.Delete(1);
  };
  EXPECT_EQ(pc.Run("CONSPQVT"), 0);
  ASSERT_EQ(shots.size(), 8u);
  EXPECT_EQ(shots[0].At(1, 66, 14), " PRIMO RECORD ");
  EXPECT_EQ(shots[0].At(4, 74, 5), "10010");
  EXPECT_NE(shots[1].At(1, 66, 14), " PRIMO RECORD ");
  EXPECT_EQ(shots[1].At(4, 74, 5), "10020");
  EXPECT_EQ(shots[2].At(1, 66, 15), " ULTIMO RECORD ");
  EXPECT_EQ(shots[2].At(4, 31, 3), "102");  // Down went on into the next plan
  // The list's cursor stopped on its last row, while the view went on.
  EXPECT_THAT(shots[3].rows[5], HasSubstr("2    101_1  10020  INCOLTO 4"));
  EXPECT_EQ(shots[3].At(6, 3, 1), "\x18");  // the arrow of the last row, on the cursor line

  EXPECT_EQ(shots[4].At(25, 2, 78),
            " CONSULTAZIONE:        PIANO VUOTO           /   ESC per tornare alla SCELTA  ");
  EXPECT_THAT(shots[5].rows[0], HasSubstr("CONSULTAZIONE DI PARTICELLE PER PIANO"));
  EXPECT_EQ(shots[5].At(25, 2, 78), std::string(78, '\xC4'));
  EXPECT_THAT(shots[6].rows[24], HasSubstr("CONSULTAZIONE:   Un tasto  per continuare"));
  EXPECT_EQ(shots[7].At(4, 74, 5), "10020");
}

TEST_F(PlotConsultationTest, AnyKeyAtThePromptShowsTheChosenPlot) {
  StorePlots(pc.machine, {TestPlot("101_1", "10010", "4", "Valle Scura")});
  pc.console.Type("{Enter}{Enter}x{Esc}");  // the one plot is the last: " ULTIMO RECORD "
  pc.console.Type("{Enter}x{F10}");  // the prompt first, answered with a key that is no Enter
  pc.console.Type("x{Esc}{Esc}{Esc}");
  EXPECT_EQ(pc.Run("CONSPQVT"), 0);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].At(4, 74, 5), "10010");
  EXPECT_EQ(shots[0].At(7, 12, 11), "Valle Scura");
  EXPECT_EQ(shots[0].At(1, 66, 15), " ULTIMO RECORD ");
}

TEST_F(PlotConsultationTest, KeysTypedDuringTheStartAreDroppedAndTheMenuFindsTheTablesOpen) {
  StorePlots(pc.machine, {TestPlot("101_1", "10010", "1", "Valle Scura")});
  std::string ahead;
  for (int i = 0; i < 12; ++i) ahead += "{Up}";  // within the fifteen this plan window drops
  pc.console.TypeAhead(ahead);
  pc.console.Type("{Enter}{F10}{Esc}{Esc}");
  EXPECT_EQ(pc.Run("CONSPQVT"), 0);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_THAT(ToUtf8(shots[0].rows[23]), HasSubstr("101_1 (Bosco delle Lame)"));
  EXPECT_TRUE(pc.machine.store().IsOpen(kPlotTableFile));
  EXPECT_TRUE(pc.machine.store().IsOpen(kCodeTableFile));
}

TEST_F(PlotConsultationTest, AnAdapterWithoutTheseGraphicsSaysSoOnceAndShowsNoPages) {
  pc.console.SetAdapter(kMcgaAdapter);
  StorePlots(pc.machine, {TalliedPlot(), CoppicePlot()});
  pc.console.Type("{Enter}{Enter}{PgDn}{PgDn}{PgDn}");  // F4 waits after its last value
  pc.console.Type("{PgDn}{F10}x");                      // the message and its key
  pc.console.Type("{PgUp}{PgDn}{PgDn}{F10}");           // the wait again: no pages, no message
  pc.console.Type("x{Esc}{Esc}{Esc}");
  EXPECT_EQ(pc.Run("CONSPQVT"), 0);
  ASSERT_EQ(shots.size(), 2u);
  std::string message;
  for (const std::string& row : shots[0].rows) message += ToUtf8(row) + "\n";
  // From the cursor on, behind the last value of F4.
  EXPECT_THAT(message, HasSubstr("scheda video diversa da CGA, EGA o VGA"));
  EXPECT_THAT(message, HasSubstr("(o PgUp per tornare al Piedilista cubato)"));
  EXPECT_TRUE(shots[0].pixels.empty());
  std::string again;
  for (const std::string& row : shots[1].rows) again += ToUtf8(row) + "\n";
  EXPECT_THAT(again, Not(HasSubstr("scheda video")));
  EXPECT_EQ(shots[1].At(23, 69, 9), "000123,45");  // still F4, waiting
}

}  // namespace
}  // namespace qvt
