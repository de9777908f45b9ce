/*
 * Runs the selection run and the summaries on a simulated PC and compares the captured screens,
 * colours, summary file and next program started with figures worked out by hand. A test stores
 * plots and a selection, queues its keys and then calls Run, since the program takes the keys
 * while it runs. In the key scripts a q takes a picture of the screen into screens, and the key
 * after it moves on. The plot set is shared between tests, so one changed plot figure moves many
 * expected sums.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "elab/elab_fixture.h"
#include "lib/summaries/summary_data.h"

namespace qvt {
namespace {

using testing::ElabTest;
using testing::g_starts;
using ::testing::HasSubstr;
using testing::MixedPlots;
using testing::MixedSelection;
using testing::Plot;
using ::testing::StartsWith;
using testing::Trimmed;

// A count of 0 or less gives an empty string. A piece such as ═ takes several bytes in UTF-8, so
// the size of the result need not equal its columns.
std::string Repeat(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// The screens of the mixed set, paged through from the selection run to the print.
class MixedSummaries : public ElabTest {
 protected:
  // The whole run happens here, so the tests of this class hold only expectations on its results.
  // The menu choice must be set before Run, as it sends the selection run on to the summaries.
  MixedSummaries() {
    Store(MixedPlots());
    Select(MixedSelection());
    SetMenuChoice(pc.machine, 6);
    pc.console.Type(Repeat("q ", 11));  // ten screens and the print question
    pc.Run("SERIEQVT");
  }
  // The screen index counts from 0 but the row from 1, so Row(6, 12) reads screens[6][11]. Leading
  // blanks survive the trimming and belong to the expected text. A bad index throws instead of
  // reading past the end.
  std::string Row(int screen, int row) { return Trimmed(screens.at(screen).at(row - 1)); }
};

TEST_F(MixedSummaries, GeneralView) {
  ASSERT_EQ(screens.size(), 11u);
  EXPECT_EQ(Row(0, 1), " REGIONE DEL KORBAL  -  SELVORIA  -  DORMELLO");
  EXPECT_EQ(Row(0, 2), " ARVENISCO FORESTALE :   RIEPILOGO             1ª videata");
  EXPECT_EQ(Row(0, 3), " Ambito territoriale: Regione");
  EXPECT_EQ(Row(0, 4), " Codici:║0000000" + Repeat("║       ", 7) + "║");
  EXPECT_EQ(Row(0, 7), Repeat(" ", 29) + "PROSPETTO GENERALE");
  // Four plots selected: 10 + 6 + 4 + 5 ha in all, 8 + 5 + 5 wooded, 1 + 3 unproductive,
  // 1 + 1 productive but not wooded.
  EXPECT_EQ(Row(0, 10),
            " N. totale  particelle: "
            "    4"
            "   ║  Superficie    totale: ha "
            "       25.0000");
  // Shares are of the total surface: 18 / 25 = 72 %, then 4 / 25 = 16 % and 2 / 25 = 8 % in the
  // next two rows. The three surfaces make 24 of the 25 ha, so none of them can be what the others
  // leave over.
  EXPECT_EQ(Row(0, 11),
            " N. particelle boscate: "
            "    3"
            "   ║  Superficie   boscata: ha "
            "       18.00  "
            " 72.0%");
  EXPECT_EQ(Row(0, 12),
            " N. partic. a prateria: "
            "    0"
            "   ║  Superficie improdut.: ha "
            "        4.00  "
            " 16.0%");
  EXPECT_EQ(Row(0, 13),
            " N. partic. improdutt.: "
            "    1"
            "   ║  Sup. prod. non bosc.: ha "
            "        2.00  "
            "  8.0%");
  // Masses: ABA 2400 + 40 % of 1000, FAS 60 % of 1000, CAS 400 q / 10; 3440 in all.
  EXPECT_EQ(Row(0, 16),
            " rilievo)     "
            " ABA "
            " 81.4%"
            " FAS "
            " 17.4%"
            " CAS "
            "  1.2%");
  // This share counts plots, not hectares: 2 of 4 is 50 %. The tourist pressure in row 22 works
  // the same way, 1 of 4 being 25 %.
  EXPECT_EQ(Row(0, 19),
            " Movim. fran.: n."
            "    2 "
            "  50%"
            "  Valanghe: n."
            "    0 "
            "   0%"
            "  Accident.: n. "
            "    0 "
            "   0%");
  // 2 + 1 km of road over 25 ha.
  EXPECT_EQ(Row(0, 20),
            " Viabilità:    n."
            "    2 "
            "  50%"
            "  Num. Kilom.:"
            "    3.00"
            "      Ind. Viab.: Km./ha "
            "0.120");
  EXPECT_EQ(Row(0, 22),
            " Pressione turist.: Scarsa "
            "    0 "
            "   0%"
            "    Media "
            "    1 "
            "  25%"
            "    Forte "
            "    0 "
            "   0%");
  EXPECT_EQ(Row(0, 25), Repeat(" ", 39) + "Battere un tasto qualsiasi per continuare");

  // Labels, values and percentages in their colours; the title band across the row.
  const Page& page = pages.at(0);
  // The page is one flat run of cells, row after row, while the tests count from 1. With 80
  // columns, row 10 column 29 is cell 9 x 80 + 28 = 748.
  const auto attr = [&](int row, int column) {
    return page[(row - 1) * kColumns + column - 1].attr;
  };
  EXPECT_EQ(attr(10, 1), Attribute(7, 0));
  // Column 29 is the last digit of the plot count, after a label of 24 columns and a value of 5.
  // Column 80 of row 11 is the percent sign.
  EXPECT_EQ(attr(10, 29), Attribute(0, 7));
  EXPECT_EQ(attr(11, 80), Attribute(0, 2));
  EXPECT_EQ(attr(7, 1), Attribute(14, 4));
  EXPECT_EQ(attr(1, 80), Attribute(0, 7));
}

// Two plots take part, 8 ha with 2400 m3 and 5 ha with 1000 m3. Their 13 ha and 3400 m3 are the
// divisors of most figures below.
TEST_F(MixedSummaries, HighForest) {
  ASSERT_EQ(screens.size(), 11u);
  EXPECT_EQ(Row(1, 7),
            " N. Part. tot.: "
            "    2"
            "   Sup.bosc.tot.: ha "
            "     13.00"
            "   Provv.tot.: mc "
            "     3,400");
  // 8 / 13 = 61,5 % of the wooded surface, and 800 trees / 8 ha = 100 in the next row. The
  // statistical survey has 5 / 13 = 38,5 % and 400 / 5 = 80, so a density divides by the surface
  // of its own kind of survey, not by the 13 ha.
  EXPECT_EQ(Row(1, 9),
            " Superficie boscata cavallettata:   ha"
            "      8.00 "
            " 61.5%"
            "  Massa: mc "
            "     2,400.00");
  EXPECT_EQ(Row(1, 10),
            " N. alberi censiti: "
            "       800"
            "                       N. alberi/ha: "
            "100");
  EXPECT_EQ(Row(1, 12),
            " Superficie boscata rilevata stat.: ha"
            "      5.00 "
            " 38.5%"
            "  Massa: mc "
            "     1,000.00");
  EXPECT_EQ(Row(1, 13),
            " N. alberi censiti: "
            "       400"
            "                       N. alberi/ha: "
            " 80");
  EXPECT_EQ(Row(1, 15),
            " Superficie boscata stimata:        ha"
            "      0.00 "
            "  0.0%"
            "  Massa: mc "
            "         0.00");
  // Through (25 x √20 = 111,8034; 300) and (20 x √16 = 80; 200): b = 100 / 31,8034.
  EXPECT_EQ(Row(1, 17),
            " Stima Provvigione unitaria : "
            " -51.545 "
            " + ("
            "  3.144 "
            " *  Area basim. * √Statura )");
  // The mean is total stock over total surface, 3400 / 13 = 261,5, shown as 262; the mean of the
  // two plot values 300 and 200 would be 250.
  EXPECT_EQ(Row(1, 19),
            " Provv. unit. med.: mc "
            "262"
            "  Max:"
            "300"
            " Part.:"
            "AAA_1/A0010"
            "  Min:"
            "200"
            " Part.:"
            "AAA_1/A0020");
  // (25 x 8 + 20 x 5) m2 on 13 ha.
  EXPECT_EQ(Row(1, 20),
            " Area basim. media: mq "
            " 23"
            "  Max:"
            " 25"
            " Part.:"
            "AAA_1/A0010"
            "  Min:"
            " 20"
            " Part.:"
            "AAA_1/A0020");
  // Here the mean is taken over the plots: (21 + 18) / 2 = 19,5, where weighting by surface would
  // give 19,8. In the next row the cultural stature of 0 does count in the mean: (18 + 0) / 2 = 9.
  EXPECT_EQ(Row(1, 22),
            " Statura pot. media mt."
            "19.5"
            " Max:"
            "21.0"
            "Part.:"
            "AAA_1/A0010"
            "  Min:"
            "18.0"
            "Part.:"
            "AAA_1/A0020");
  // A cultural stature of 0 is never the lowest.
  EXPECT_EQ(Row(1, 23),
            " Statura col. media mt."
            " 9"
            "   Max:"
            "18"
            "  Part.:"
            "AAA_1/A0010"
            "  Min:"
            "18"
            "  Part.:"
            "AAA_1/A0010");
  // 68 / 13 = 5,2 m3 a hectare and 68 / 3400 = 2,0 %. The cut in the next row uses the same
  // divisors: 340 / 13 = 26,2 and 340 / 3400 = 10,0 %.
  EXPECT_EQ(Row(2, 9),
            " Incremento corr. tot.: "
            "     68"
            "   Incr. corr. unit.: "
            " 5.2"
            "   Incr. percent.: "
            "2.0%");
  EXPECT_EQ(Row(2, 10),
            " Ripresa totale       : "
            "    340"
            "  Ripresa unitaria : "
            " 26.2"
            "  Saggio di ut. : "
            "10.0%");
  EXPECT_EQ(Row(2, 11),
            " Stato fitosanitario fustaia: OTTIMO n. "
            "    1 "
            "  50%"
            "       Superf.: ha "
            "      8.00");
  EXPECT_EQ(Row(2, 12),
            "                               BUONO n. "
            "    1 "
            "  50%"
            "       Superf.: ha "
            "      5.00");
  EXPECT_EQ(Row(2, 23),
            " Opere di miglioria in part. n.         "
            "    1 "
            "  50%"
            "   Massa ritraib. mc. "
            "     30");
}

TEST_F(MixedSummaries, TallyCoppiceAndList) {
  ASSERT_EQ(screens.size(), 11u);
  // This index is not checked, so the assertion on the number of screens has to come first.
  const auto& tally = screens[3];
  EXPECT_EQ(Row(3, 2), " ARVENISCO FORESTALE :   RIEPILOGO             4ª videata");
  EXPECT_EQ(Row(3, 4), " Cl. diam.    ABA       FAS" + Repeat(" ", 42) + "|   TOTALI");
  // ABA 50 + 10 in 20 cm, 30 in 25 cm; FAS 20 in 30 cm.
  const struct {
    // Rows count from 1. Row 6 is the 20 cm class and each further row adds 5 cm, so row 21 is 95
    // cm; row 23 holds the totals of the columns.
    int row;
    const char* aba;
    const char* fas;
    const char* total;
  } rows[] = {{6, " 60 ", " 0 ", " 60 "},
              {7, " 30 ", " 0 ", " 30 "},
              {8, " 0 ", " 20 ", " 20 "},
              {23, " 90 ", " 20 ", " 110 "}};
  for (const auto& r : rows) {
    const std::string& row = tally[r.row - 1];
    const std::string aba(r.aba), fas(r.fas), total(r.total);
    // Figures are aligned to the right, so the text is cut back from a fixed end: 18 for ABA, 28
    // for FAS, 80 for the total. The blanks around a number are compared too, which keeps a 0 from
    // matching the end of 60. Byte offsets serve as columns because these rows are plain ASCII.
    EXPECT_EQ(row.substr(18 - aba.size(), aba.size()), aba) << r.row;
    EXPECT_EQ(row.substr(28 - fas.size(), fas.size()), fas) << r.row;
    EXPECT_EQ(row.substr(80 - total.size(), total.size()), total) << r.row;
    EXPECT_EQ(row[69], '|');
  }
  EXPECT_THAT(tally[5], StartsWith(" cm. 20 "));
  EXPECT_THAT(tally[20], StartsWith(" cm. 95 "));

  // The coppice has a single plot, so the mean, highest and lowest stock of the next row are all
  // 400 q / 5 ha = 80 and name the same plot.
  EXPECT_EQ(Row(4, 9),
            " N. Part. tot.: "
            "    1"
            "  Sup.bosc.tot.: ha "
            "      5.00"
            "  Provv.tot.: q.li "
            "       400");
  EXPECT_EQ(Row(4, 10),
            " Provv. un. med.: q.li "
            "  80"
            " Max:"
            "  80"
            " Part.:"
            "BBB_1/B0010"
            " Min:"
            " 80"
            " Part.:"
            "BBB_1/B0010");
  // 150 q cut on 3 ha of plan, of 400 q.
  EXPECT_EQ(Row(4, 11),
            " Ripresa totale : q.li "
            "      150"
            "  Ripresa unit.: "
            "   50"
            "   Saggio di util.: "
            " 37.5%");
  EXPECT_EQ(Row(4, 13),
            " Stato fitosanitario ceduo  : OTTIMO n. "
            "    1 "
            " 100%"
            "       Superf.: ha "
            "      5.00");
  // 0,50 ha of works: whole hectares, the half to the even 0.
  EXPECT_EQ(Row(4, 22),
            " Opere di miglioria in part. n.  "
            "    1 "
            " 100%"
            "      Superf. di interv.: ha "
            "      0");

  EXPECT_EQ(Row(5, 6), Repeat(" ", 23) + "LISTA DELLE PARTICELLE SELEZIONATE");
  EXPECT_EQ(Row(5, 8), " Piano di Assestamento : AAA_1 :    A0010 A0020 A0030");
  EXPECT_EQ(Row(5, 9), " Piano di Assestamento : BBB_1 :    B0010");
  EXPECT_EQ(Row(5, 24), Repeat("═", 80));
}

TEST_F(MixedSummaries, PeriodScreensAndTheSummaryFileForThePrint) {
  ASSERT_EQ(screens.size(), 11u);
  // Screens 6 to 9 are the pages 7/1 to 7/4, one for each period table; screen 10 is the print
  // question.
  EXPECT_EQ(Row(6, 2), " ARVENISCO FORESTALE :   RIEPILOGO           7/1ª videata");
  EXPECT_EQ(Row(6, 6),
            "    UTILIZZAZIONI FUSTAIA E CEDUO:   Periodo di riferimento dal 2025 al 2027");
  EXPECT_EQ(Row(6, 8), "                 Piano dei tagli della FUSTAIA  (quantità in mc.)");
  EXPECT_EQ(Row(6, 10), " Piano di Assestamento : AAA_1");
  EXPECT_EQ(Row(6, 11), "part.     2025   2026   2027");
  // 200 m3 in 2026; two fellings of 2025 show their sum.
  EXPECT_EQ(Row(6, 12), "A0010" + Repeat(" ", 13) + "200" + Repeat(" ", 55) + "200");
  // The years end at columns 14, 21 and 28 and the sum of the row at column 79. Here 5 + 6 + 3 =
  // 14 puts 350 under 2025; in the row above, 5 + 13 + 3 = 21 puts 200 under 2026.
  EXPECT_EQ(Row(6, 13), "A0020" + Repeat(" ", 6) + "350" + Repeat(" ", 62) + "350");
  EXPECT_EQ(Row(6, 15), " Piano di Assestamento : BBB_1");
  EXPECT_EQ(Row(6, 17), Repeat("─", 80));
  EXPECT_EQ(Row(6, 18), "Totali:    350    200      0" + Repeat(" ", 48) + "550");
  EXPECT_EQ(Row(6, 24), Repeat("═", 80));

  EXPECT_EQ(Row(7, 16), "Totali:      0      0      0" + Repeat(" ", 50) + "0");  // no cuts
  EXPECT_EQ(Row(8, 12), "A0010" + Repeat(" ", 21) + "30" + Repeat(" ", 49) + "30");

  // The works of the coppice: 0,50 ha in 2026; the year's total is whole hectares.
  EXPECT_EQ(Row(9, 15), "B0010" + Repeat(" ", 12) + "0.50" + Repeat(" ", 12) + "0.50");
  EXPECT_EQ(Row(9, 17), "Totali:   0.00   0.00   0.00" + Repeat(" ", 47) + "0.00");
  EXPECT_EQ(Row(9, 25),
            " Battere un tasto per continuare - PgUp per videata precedente - ESC per uscire");
  EXPECT_EQ(Row(10, 25),
            "  ESC per uscire,  PgUp per videata precedente,  un tasto qualsiasi per STAMPA");

  // The print question over the last screen.
  EXPECT_EQ(pc.CellAt(25, 3).attr, Attribute(0, 7));
  EXPECT_EQ(pc.CellAt(6, 5).attr, Attribute(15, 5));
  EXPECT_EQ(pc.CellAt(8, 1).attr, Attribute(7, 5));
  EXPECT_EQ(pc.CellAt(17, 1).attr, Attribute(12, 0));
  EXPECT_EQ(pc.CellAt(17, 79).attr, Attribute(14, 0));

  ASSERT_EQ(g_starts.size(), 1u);
  EXPECT_EQ(g_starts[0].program, "STRIEQV1");
  const auto data = ReadSummaryData(pc.disks);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->plot_count, 4);
  EXPECT_DOUBLE_EQ(data->total_surface, 25);
  EXPECT_EQ(data->period_year[0], 2025);
  EXPECT_EQ(data->period_year[2], 2027);
  EXPECT_EQ(data->period_year[3], 0);
  // Index 1 is 2026. The file does not carry the 200 m3 felled that year but the totals of the
  // coppice works, where 0,50 ha rounds to 0.
  EXPECT_EQ(data->period_total[1], 0);
}

}  // namespace
}  // namespace qvt

namespace qvt {
namespace {

// The summaries started on a list written by hand.
class SummariesTest : public ElabTest {
 protected:
  // Nothing runs here, so a test can still change the list or the files before it queues its keys
  // and starts a program.
  SummariesTest() {
    Store(MixedPlots());
    SelectionRecord selection = MixedSelection();
    selection.SetText(selection::EEPI, " ");  // no tally
    // With both years empty the period pages drop out, and the list of plots is the last page
    // before the end question.
    selection.SetText(selection::AUMI, "");   // no period
    selection.SetText(selection::AUMA, "");
    Select(selection);
    List({"AAA_1A0010", "AAA_1A0099", "BBB_1B0010"});  // the second is gone
  }
  // Cuts the page number out of the title row, where it starts at byte 47. A period page such as
  // 7/1ª starts two bytes earlier and would lose its 7/, so this suits only runs without a period.
  // substr throws if the row is shorter.
  std::vector<std::string> Numbers() {
    std::vector<std::string> numbers;
    for (const auto& screen : screens) numbers.push_back(Trimmed(screen[1]).substr(47));
    return numbers;
  }
};

TEST_F(SummariesTest, PagesForwardAndBackAndPassesOverAGonePlot) {
  pc.console.Type("q{PgUp}q q q q{PgUp}q q q q{Esc}N");
  pc.Run("CARIEQVT");
  // Without the tally screen 3 leads to 5 and back; the end asks over screen 6.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"1ª videata", "1ª videata", "2ª videata",
                                                 "3ª videata", "5ª videata", "3ª videata",
                                                 "5ª videata", "6ª videata", "6ª videata"}));
  // Three listed, two summed: 10 + 5 ha.
  EXPECT_EQ(Trimmed(screens[0][9]),
            " N. totale  particelle:     3   ║  Superficie    totale: ha        15.0000");
  EXPECT_EQ(Trimmed(screens[7][7]), " Piano di Assestamento : AAA_1 :    A0010 A0099");
  // One regression plot: no estimate.
  EXPECT_EQ(Trimmed(screens[2][16]), " Stima Provvigione unitaria :           NON DEFINIBILE");
  ASSERT_EQ(g_starts.size(), 1u);
  EXPECT_EQ(g_starts[0].program, "STRIEQV1");  // Esc answered N goes on to the print
  const auto data = ReadSummaryData(pc.disks);
  ASSERT_TRUE(data);
  // The count in the file is the number of plots listed, although the surfaces come from the two
  // that were found.
  EXPECT_EQ(data->plot_count, 3);
  EXPECT_EQ(data->period_year[0], 0);
}

TEST_F(SummariesTest, WithoutThePrintProgramTheEndSaysSoAndWritesTheFileAgain) {
  std::filesystem::remove(pc.home.path() / "C/QVT/STRIEQV1.EXE");
  const std::string data_file = "C/QVT/DATIQVT/RIEPDATA.DAT";
  // The key d deletes the summary file while the end message waits. Otherwise the file of the
  // first pass would still be there, and the check below could not tell whether the next key
  // writes it again.
  pc.machine.ArmTrap("d", [&] { std::filesystem::remove(pc.home.path() / data_file); });
  // Five blanks pass the pages 1, 2, 3, 5 and 6. The blank after d brings up the message again.
  pc.console.Type(Repeat(" ", 5) + "qd q{PgUp}" + " {Esc}S");
  pc.Run("CARIEQVT");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(Trimmed(screens[0][11]), "                          Stampa su printer non attivata");
  EXPECT_EQ(Trimmed(screens[0][13]),
            "                   ESC per uscire, PgUp per videata precedente");
  EXPECT_EQ(screens[1], screens[0]);  // any other key: the same message, after the file
  EXPECT_TRUE(pc.home.Exists(data_file));
  ASSERT_EQ(g_starts.size(), 1u);
  EXPECT_EQ(g_starts[0].program, "MENU0QVT");  // after PgUp to the list, Esc and S
  EXPECT_EQ(Trimmed(pc.Row(12)), std::string(24, ' ') + " Conferma abbandono ? (S/N)");
}

TEST_F(SummariesTest, EscPausesTheSummingAndEndLeavesForTheMenu) {
  // Keys typed ahead are found while the program is summing, those given to Type when it waits for
  // an answer. So Esc interrupts the sums before the first page, and End is read in the pause.
  pc.console.TypeAhead("{Esc}");
  pc.console.Type("q{End}");
  pc.Run("CARIEQVT");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(Trimmed(screens[0][24]),
            " pausa: un tasto qualsiasi (tranne ESC) per ripartire  /  END-FINE per finire");
  EXPECT_EQ(pages[0][24 * kColumns].attr, Attribute(0, 7));
  ASSERT_EQ(g_starts.size(), 1u);
  EXPECT_EQ(g_starts[0].program, "MENU0QVT");
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/RIEPDATA.DAT"));
}

TEST_F(SummariesTest, TheProgressLineNamesEachPlotSummed) {
  pc.console.TypeAhead("qq");
  pc.console.Type(Repeat(" ", 5) + "{Esc}S");
  pc.Run("CARIEQVT");
  ASSERT_GE(screens.size(), 2u);
  // The row is compared untrimmed, 63 characters and 17 blanks, so a remnant of a longer text
  // would show. The second plot is the one that is gone from the database, yet it is numbered and
  // named like any other.
  EXPECT_EQ(screens[1][24], "     Particella n.     2:       AAA_1     A0099 (in sommatoria)" +
                                std::string(17, ' '));
}

TEST_F(SummariesTest, AListTooLongForThePageGoesOnAfterAKeyAndAPlanStartsAPage) {
  // 7 plots on the plan's first row and 13 on each of rows 9 to 23 fill the page; one more
  // runs on to row 24, and the next plan starts a new page.
  std::vector<std::string> keys;
  for (int i = 1; i <= 7 + 13 * 15 + 1; ++i) keys.push_back("AAA_1A" + std::to_string(1000 + i));
  keys.push_back("BBB_1B0010");
  List(keys);
  pc.console.Type(Repeat(" ", 4) + "q q  ");
  pc.Run("CARIEQVT");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(Trimmed(screens[0][23]), "A1203");
  EXPECT_EQ(
      Trimmed(screens[0][22]), Repeat(" ", 0) + [] {
        // The list runs from A1001 to A1203, and row 23 holds numbers 190 to 202, A1190 to A1202.
        // The blank added after the last one is trimmed away again.
        std::string row;
        for (int i = 7 + 13 * 14 + 1; i <= 7 + 13 * 15; ++i)
          row += "A" + std::to_string(1000 + i) + " ";
        return Trimmed(row);
      }());
  EXPECT_EQ(Trimmed(screens[0][24]),
            "La lista delle particelle continua ancora - un tasto qualsiasi per continuare");
  EXPECT_EQ(Trimmed(screens[1][0]), " Piano di Assestamento : BBB_1 :    B0010");
  // The closing rule belongs to the end of the whole list; row 24 of the page before held a plot
  // instead.
  EXPECT_EQ(screens[1][23], Repeat("═", 80));
}

TEST_F(SummariesTest, MissingOrShortWorkFilesGiveTheirMessageAndTheMenu) {
  const struct {
    const char* program;
    const char* file;
    const char* content;  // nullptr: removed
    int row;
    const char* text;
  } cases[] = {
      {"CARIEQVT", "DATIRIEP.DAT", nullptr, 14, "MANCA IL FILE DATIQVT\\DATIRIEP.DAT"},
      {"CARIEQVT", "DATIRIEP.DAT", "Reg.0000000", 14, "MANCA IL FILE DATIQVT\\DATIRIEP.DAT"},
      {"CARIEQVT", "LISTAPAR.DAT", nullptr, 14, "MANCA IL FILE DATIQVT\\LISTAPAR.DAT"},
      {"CARIEQVT", "LISTAPAR.DAT", "", 14, "MANCA IL FILE DATIQVT\\LISTAPAR.DAT"},
      {"CARIEQVT", "LISTAPAR.DAT", "AAA_1A00", 14, "MANCA IL FILE DATIQVT\\LISTAPAR.DAT"},
      {"SERIEQVT", "DATIRIEP.DAT", nullptr, 14, "MANCA IL FILE DATIQVT\\DATIRIEP.DAT"},
      {"CARIEQVT", "DATITQVT.MDB", nullptr, 1, "il database DATIQVT/DATITQVT.MDB non esiste:"},
      {"SERIEQVT", "DATITQVT.MDB", "", 1, "il database DATIQVT/DATITQVT.MDB non esiste:"},
  };
  const std::filesystem::path data = pc.home.path() / "C/QVT/DATIQVT";
  const std::string database = pc.home.Read("C/QVT/DATIQVT/DATITQVT.MDB");
  const std::string selection = pc.home.Read("C/QVT/DATIQVT/DATIRIEP.DAT");
  const std::string list = pc.home.Read("C/QVT/DATIQVT/LISTAPAR.DAT");
  for (const auto& c : cases) {
    // The three files are put back before each case, so that the damage of one case cannot cause
    // the message of the next.
    pc.home.Write("C/QVT/DATIQVT/DATITQVT.MDB", database);
    pc.home.Write("C/QVT/DATIQVT/DATIRIEP.DAT", selection);
    pc.home.Write("C/QVT/DATIQVT/LISTAPAR.DAT", list);
    // An empty string is not a null pointer: it writes a file of 0 bytes instead of removing it.
    if (c.content) {
      pc.home.Write(std::string("C/QVT/DATIQVT/") + c.file, c.content);
    } else {
      std::filesystem::remove(data / c.file);
    }
    // The starts add up over the runs; clearing them makes the count of 1 below stand for this
    // case alone.
    g_starts.clear();
    const bool database_missing = std::string(c.file) == "DATITQVT.MDB";
    // The database message waits for a key, while the work file messages go on to the menu without
    // one.
    if (database_missing) pc.console.Type("x");
    pc.Run(c.program);
    ASSERT_EQ(g_starts.size(), 1u) << c.program << " " << c.file;
    EXPECT_EQ(g_starts[0].program, "MENU0QVT");
    EXPECT_EQ(Trimmed(g_starts[0].rows[c.row - 1]),
              (c.row == 14 ? std::string(24, ' ') : std::string()) + c.text)
        << c.program << " " << c.file;
    if (!database_missing) {
      EXPECT_EQ(Trimmed(g_starts[0].rows[11]),
                std::string(19, ' ') + "NON HO INFORMAZIONI PER ESEGUIRE LE SELEZIONI:");
    } else {
      EXPECT_EQ(Trimmed(g_starts[0].rows[1]), "l'elaborazione di dati inesistenti non è possibile");
      EXPECT_EQ(pc.console.Tones().back(), (ToneRecord{300, 10}));
    }
  }
}

// Ten coppice plots of 1 ha, each with 0,40 ha of works and 1 km of road.
TEST_F(ElabTest, WorksOfManySmallSurfacesAreSummedExactlyAndRoadsNeedNoHighForest) {
  // Rounded plot by plot, 0,40 ha would give 0 ten times over. Added as doubles, 0.4 ten times
  // gives 3.9999999999999996, which cut to whole hectares would be 3. The expected 4 rules out
  // both.
  std::vector<PlotRecord> plots;
  std::vector<std::string> keys;
  for (int i = 0; i < 10; ++i) {
    const std::string number = "B00" + std::to_string(10 + i);
    plots.push_back(Plot("BBB_1", number,
                         {{plot::RIL1, "5"},
                          {plot::STOT, "0010000"},
                          {plot::SBOS, "00100"},
                          {plot::VIA1, "2"},
                          {plot::KIL1, "100"},
                          {plot::SOPM, "00040"},
                          {plot::AOPM, "2026"}}));
    keys.push_back("BBB_1" + number);
  }
  Store(plots);
  SelectionRecord selection = testing::BlankSelection();
  selection.SetText(selection::AUMI, "2026");
  selection.SetText(selection::AUMA, "2026");
  Select(selection);
  List(keys);
  pc.console.Type("q   q      q  ");  // screen 1, 5, on to 7/4 and its second page, the print
  pc.Run("CARIEQVT");
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(Trimmed(screens[0][19]),
            " Viabilità:    n."
            "   10 "
            " 100%"
            "  Num. Kilom.:"
            "   10.00"
            "      Ind. Viab.: Km./ha "
            "1.000");
  // With the first picture gone, index 0 is page 5 and index 1 the second page of 7/4.
  screens.erase(screens.begin());
  EXPECT_EQ(Trimmed(screens[0][21]),
            " Opere di miglioria in part. n.  "
            "   10 "
            " 100%"
            "      Superf. di interv.: ha "
            "      4");
  // The totals are looked for in any row, as their place depends on how the ten plots fill the
  // pages. Contains compares whole elements, hence the trailing blank.
  EXPECT_THAT(screens[1], ::testing::Contains("Totali:   4.00" + Repeat(" ", 61) + "4.00 "));
  const auto data = ReadSummaryData(pc.disks);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->period_total[0], 4);
  EXPECT_DOUBLE_EQ(data->coppice_improvement_surface, 4);
}

// Two plots of calliper count with 40 trees each, of two species groups.
TEST_F(ElabTest, GroupsWithEqualTalliesEachHaveAColumn) {
  using namespace plot;
  // NA(1, 1) is the 20 cm class and NA(1, 2) the 25 cm class. FAS is stored first but ABA has the
  // first column, so the order of the plots does not settle a tie. Were the groups keyed by their
  // count of 40, one column would be lost.
  Store(
      {Plot("AAA_1", "A0010", {{RIL1, "1"}, {SPE(1), "FAS"}, {PER(1), "100"}, {NA(1, 1), "0040"}}),
       Plot("AAA_1", "A0020",
            {{RIL1, "1"}, {SPE(1), "ABA"}, {PER(1), "100"}, {NA(1, 2), "0040"}})});
  SelectionRecord selection = testing::BlankSelection();
  selection.SetText(selection::EEPI, "P");
  Select(selection);
  List({"AAA_1A0010", "AAA_1A0020"});
  pc.console.Type("   q   {Esc}S");
  pc.Run("CARIEQVT");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(Trimmed(screens[0][3]), " Cl. diam.    ABA       FAS" + Repeat(" ", 42) + "|   TOTALI");
  // ABA 40 trees in 25 cm, FAS 40 in 20 cm: last digits at columns 17 and 27.
  EXPECT_EQ(Trimmed(screens[0][5]), " cm. 20" + Repeat(" ", 9) + "0" + Repeat(" ", 8) + "40" +
                                        Repeat(" ", 42) + "|" + Repeat(" ", 7) + "40");
  EXPECT_EQ(Trimmed(screens[0][22]), " TOTALI" + Repeat(" ", 8) + "40" + Repeat(" ", 8) + "40" +
                                         Repeat(" ", 42) + "|" + Repeat(" ", 7) + "80");
}

// A viewer that notes its command tail.
std::string g_viewer_tail;
Next Viewer(Machine&, std::string_view tail) {
  // The tail is only a view, so it is copied into a string that outlives the call.
  g_viewer_tail = std::string(tail);
  return Next::End();
}
constexpr std::array kWithViewer = {
    ProgramInfo{"SERIEQVT", RunSelectionRun, 2}, ProgramInfo{"CARIEQVT", RunSummaries, 0},
    ProgramInfo{"MENU0QVT", testing::StandIn<0>, 2},
    ProgramInfo{"STRIEQV1", testing::StandIn<3>, 0}, ProgramInfo{"TOMOVIS", Viewer, 0}};

TEST_F(SummariesTest, HelpAndShellOnTheScreensLeaveThemAsTheyWere) {
  pc.UsePrograms(kWithViewer);
  // The second and third pictures are taken after the viewer and the shell have come back, so
  // equal pictures mean that the page was restored in full.
  pc.console.Type("q{F1}q{F10}q" + Repeat(" ", 5) + "{Esc}S");
  pc.Run("CARIEQVT");
  EXPECT_EQ(g_viewer_tail, "DATIQVT\\DOCQVT x");
  EXPECT_EQ(pc.console.Shells(), 1);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[1], screens[0]);
  EXPECT_EQ(screens[2], screens[0]);

  // Cleared so that the last check cannot pass on the tail of the first run. In the selection run
  // F1 gives the viewer no x after the file name.
  g_viewer_tail.clear();
  SetMenuChoice(pc.machine, 6);
  pc.console.TypeAhead("{F1}");
  pc.console.Type(Repeat(" ", 5) + "{Esc}S");
  pc.Run("SERIEQVT");
  EXPECT_EQ(g_viewer_tail, "DATIQVT\\DOCQVT");
}

}  // namespace
}  // namespace qvt
