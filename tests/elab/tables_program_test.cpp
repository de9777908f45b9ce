// TABPAQVT on four stored plots of every kind and a listed plot that is gone. Every expected
// figure is worked out by hand in the comments next to the plots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "elab/elab_fixture.h"
#include "elab/elab_programs.h"
#include "lib/records/plot_list.h"
#include "lib/records/plot_table.h"
#include "lib/stand/stand_fixture.h"
#include "lib/summaries/summaries_fixture.h"
#include "platform/cp437.h"
#include "platform/disks.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using namespace plot;
using ::testing::ElementsAre;
using testing::FieldText;
using ::testing::HasSubstr;
using testing::ReadCsv;
using testing::TestPc;

std::string g_screen_at_menu;
// Stands in for the menu and copies what the tables program left on the screen, because its last
// message can be read only at this change of program. The text is cleared first, so it belongs to
// the latest run alone.
Next Menu(Machine& machine, std::string_view) {
  g_screen_at_menu.clear();
  for (int row = 1; row <= kRows; ++row) {
    g_screen_at_menu += ToUtf8(machine.screen().RowText(0, row)) + "\n";
  }
  return Next::End();
}

constexpr std::array kPrograms = {ProgramInfo{"TABPAQVT", RunTables, 0},
                                  ProgramInfo{"MENU0QVT", Menu, 2}};

constexpr const char* kData = "C/QVT/DATIQVT/";

// Fields that are not named keep what KeyedPlot gave them, so the blanks or zeros written for
// unset fields are tested as well.
PlotRecord Plot(std::string_view plan, std::string_view number,
                const std::vector<FieldText>& fields) {
  PlotRecord plot = testing::KeyedPlot(plan, number);
  testing::SetTexts(plot, fields);
  return plot;
}

// A: calliper count. Surfaces 15,25 / 12 / 1 / 2,25 ha; stock VATP 3606 m3; increment 72 m3
// and 2,5 %; cut 360 m3, 360 / 3606 = 9,98 % which rounds to 10,0; coppice beneath 50 q with a
// cut of 20 q. Exposure "+" 45 gives 225. Utilisation 150 / 360600 x 100000 = 41,6 -> 42.
// Two cuts and two coppice prescriptions in 1998: 120 + 30 m3, 2,5 + 1,0 ha, 100 + 40 q.
PlotRecord HighForest() {
  // The texts carry no decimal point, each field having its own fixed place for it: STOT 0152500
  // is 15,25 ha, SBOS 01200 is 12,00 ha, INCR 25 is 2,5 %. The comma in LOCA forces quotes in the
  // CSV file, and UNAM 2300104 comes out there as two columns, 23001 and 04.
  return Plot("ABC_1", "A0010",
              {{RIL1, "1"},
               {LOCA, "Bosco Nero, alto"},
               {UNAM, "2300104"},
               {STOT, "0152500"},
               {SIMP, "00100"},
               {SBOS, "01200"},
               {SPNB, "00225"},
               {SPEC, "00"},
               {RIL2, "CAVALLETTAMENTO TOTALE"},
               {FRST, "COETANEA"},
               {FUNZ, "PRODUTTIVA"},
               {CING, "FAGUS"},
               {TIF1, "F01"},
               {ALTI, "1200"},
               {SESP, "+"},
               {GESP, "045"},
               {ASSO, "3"},
               {INCL, "2"},
               {TSUO, "4"},
               {RINR, "2"},
               {SPE(1), "ABA"},
               {PER(1), "060"},
               {TAC(1), "03"},
               {SPE(2), "FAS"},
               {PER(2), "040"},
               {TAC(2), "05"},
               {STAT, "20"},
               {STAN, "22"},
               {ETAR, "080"},
               {NAUR, "450"},
               {DMAT, "45"},
               {DMER, "325"},
               {ABUR, "285"},
               {MAUR, "30050"},
               {INCR, "25"},
               {SPOT, "220"},
               {SCOL, "18"},
               {KIL1, "150"},
               {KIL2, "025"},
               {PRTU, "2"},
               {SFFU, "1"},
               {VATP, "00360600"},
               {ICTR, "07200"},
               {RITP, "00360"},
               {RTFU, "00150"},
               {CEDU, "1"},
               {SDCE, "CAS"},
               {MSCE, "00050"},
               {TMCE, "00020"},
               {SFCE, "2"},
               {AUFU(1), "1998"},
               {RAFU(1), "0120"},
               {AUFU(2), "1998"},
               {RAFU(2), "0030"},
               {AUFU(3), "2001"},
               {RAFU(3), "0200"},
               {AUCE(1), "1998"},
               {SUCE(1), "0025"},
               {MUCE(1), "00100"},
               {AUCE(2), "1998"},
               {SUCE(2), "0010"},
               {MUCE(2), "00040"},
               {ANOM(1), "2003"},
               {MAOM(1), "0040"}});
}

// B: coppice record: stock PROF 450 m3, cut RCOT 35 m3, coppice MCEQ 1200 q, cut RTPA 300 +
// ROPM 50 = 350 q; its stand figures of 0 are written as zeros; its planned year gives no row.
PlotRecord Coppice() {
  // SPE(1) and SDCE differ, so the CSV check can tell which of them is written as the species of a
  // coppice plot. The hexadecimal escape in LOCA ends at the blank; a digit or a letter from a to
  // f right after it would be read as part of the number.
  return Plot("ABC_1", "A0020",
              {{RIL1, "5"},
               {LOCA, "Prat\x95 Lungo"},  // ò in code page 437
               {FRST, "A REGIME"},
               {FUNZ, "PROTETTIVA"},
               {STOT, "0080000"},
               {SBOS, "00800"},
               {SPNB, "00000"},
               {PROF, "00450"},
               {RCOT, "0035"},
               {MCEQ, "001200"},
               {RTPA, "000300"},
               {ROPM, "00050"},
               {SPE(1), "FAG"},
               {SDCE, "QUR"},
               {AUFU(1), "1999"},
               {RAFU(1), "0100"}});
}

// C: no survey: no stock, cut or increment; coppice beneath 100 q, cut 10 q; a locality of
// exactly 12 characters; a survey text with quotes; a blank MAUR; no exposure sign and 0
// degrees give 180.
PlotRecord Unsurveyed() {
  // VATP and TAC(1) hold values that must not come out: with RIL1 at 4 the table shows a stock of
  // 0 and the CSV file a blank tariff.
  return Plot("XYZ_2", "B0010",
              {{RIL1, "4"},
               {LOCA, "Rio del Lupo"},
               {RIL2, "SENZA \"RILIEVO\""},
               {FRST, "INCOLTO"},
               {FUNZ, "INCOLTO"},
               {STOT, "1234567"},
               {GESP, "000"},
               {MAUR, "     "},
               {VATP, "00500000"},
               {TAC(1), "07"},
               {MSCE, "00100"},
               {TMCE, "00010"},
               {ANOM(1), "2005"},
               {MAOM(1), "0010"}});
}

// D: estimate, every other field never written (bytes of value 0): stock PROF 10 m3, cut 150
// m3, so the rate 1500 % does not fit its cell; increment 1,2 % and 0,5 m3, which rounds to 0.
// Utilisation 200 / 100 x 100000 = 200000, far wider than its picture.
PlotRecord Estimate() {
  // The two stock fields serve different figures: PROF gives the 10 m3 of the table and the rate
  // 150 / 10, VATP the divisor of the utilisation.
  return Plot("XYZ_2", "B0020",
              {{RIL1, "3"},
               {STOT, "0010000"},
               {SBOS, "00100"},
               {PROF, "00010"},
               {RITP, "00150"},
               {INCR, "12"},
               {ICTR, "00050"},
               {RTFU, "00200"},
               {VATP, "00000100"}});
}

std::vector<std::string> Lines(std::string_view text) { return SplitTextLines(text); }

class TablesProgramTest : public ::testing::Test {
 protected:
  // The two EXE files hold a dummy text, for the code that runs comes from kPrograms. The setup
  // closes the database files it opened before a test starts the program, which then finds the
  // plots, the selection and the list on the disk.
  TablesProgramTest() : pc(637, false) {
    pc.UsePrograms(kPrograms);
    pc.home.Write("C/QVT/TABPAQVT.EXE", "program");
    pc.home.Write("C/QVT/MENU0QVT.EXE", "program");
    OpenPlotDatabase(pc.machine);
    // The loop takes a copy because the elements of a braced list are const, and the record is
    // prepared in place before its bytes are stored.
    for (PlotRecord plot : {HighForest(), Coppice(), Unsurveyed(), Estimate()}) {
      plot.PrepareForSave();
      pc.machine.store().Insert(kPlotTableFile, plot.Bytes());
    }
    pc.machine.CloseAllFiles();
    SelectionRecord selection = testing::BlankSelection();
    selection.SetText(selection::SPMI, "240");
    selection.SetText(selection::SPMA, "310");
    selection.SetText(selection::ESMI, "-");
    selection.SetText(selection::EGMI, "045");
    // Both fields are set to 0, but the selection page shows a placeholder for INCL and the 0
    // itself for ACCI. A 0 is thus no limit in one field and a real value in the other.
    selection.SetText(selection::INCL, "0");
    selection.SetText(selection::ACCI, "0");
    selection.SetText(selection::AUMI, "1998");
    WriteSelectionRecord(pc.disks, selection);
    PlotListWriter list(pc.disks);
    // A0015 is listed but not stored. It gets a row with only its key in the printed table and
    // counts among the 5 plots of the heading, but has no row in the spreadsheet files.
    for (std::string_view number : {"A0010", "A0015", "A0020"}) list.Add("ABC_1", number);
    for (std::string_view number : {"B0010", "B0020"}) list.Add("XYZ_2", number);
    list.Close();
  }
  std::string Data(std::string_view name) const {
    return pc.home.Read(std::string(kData) + std::string(name));
  }
  TestPc pc;
};

// Neighbouring literals join, so an entry is a pair of lines ended by a comma. A locality over 12
// characters keeps 9 and gets three dots, while the 12 of Rio del Lupo fit. In the last row the
// rate 1500 is printed whole behind a !, which makes its cell one column wider.
constexpr const char* kTableRows[] = {
    "ABC_1 A0010|Bosco Ner...|PROD|COETA| 1 |    15,2500|    12,00|    1,00|    2,25|    3606|"
    "2,5|    72|    360|10,0|      50|     20|",
    "ABC_1 A0015|                 |    |     |   |           |         |        |        |       "
    " |   |      |       |    |        |       |",
    "ABC_1 A0020|Pratò Lungo |PROT|A REG| 5 |     8,0000|     8,00|    0,00|    0,00|     450|"
    "0,0|     0|     35| 0,0|    1200|    350|",
    "XYZ_2 B0010|Rio del Lupo|INCO|INCOL| 4 |   123,4567|     0,00|    0,00|    0,00|       0|"
    "0,0|     0|      0| 0,0|     100|     10|",
    "XYZ_2 B0020|            |    |     | 3 |     1,0000|     1,00|    0,00|    0,00|      10|"
    "1,2|     0|    150|!1500|       0|      0|",
};
// 147,7067 ha in all; 21 wooded; stock 4066 m3; increment 72,5 m3 (72, half to even), 1,78 %;
// cuts 545 m3, 13,40 % of the stock; coppice 1350 q, cut 380 q.
constexpr const char* kTotalsRow =
    " T O T A L I                           |   147,7067|    21,00|    1,00|    2,25|    4066|"
    "1,8|    72|    545|13,4|    1350|    380|";

// The print file is in code page 437 and this source in UTF-8, so expected texts with characters
// outside ASCII pass through FromUtf8 or _pc before they are compared.
TEST_F(TablesProgramTest, PrintRunOnTheTextFilePrintsThePageTheTableAndFillsThePage) {
  pc.console.Type("s");        // a print run
  pc.console.Type("a");        // the text file
  pc.console.Type("{Enter}");  // the selection page too
  pc.console.Type("x");        // on to the table
  pc.console.Type("x");        // the end screen
  EXPECT_EQ(pc.Run("TABPAQVT"), 0);
  EXPECT_THAT(g_screen_at_menu, HasSubstr("sono contenuti nel file DATIQVT\\TAB-PARZ.QVT."));

  const std::vector<std::string> lines = Lines(Data("PRINTQVT.TXT"));
  // Gives the index of the first line equal to the text, or -1. The result is signed so that a
  // missing line fails the checks against 0 instead of turning into a large index.
  auto at = [&](std::string_view text) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == text) return static_cast<int>(i);
    }
    return -1;
  };
  // The selection page: no printer codes, tenths with a comma, placeholders for the rest.
  ASSERT_EQ(lines[0], " REGIONE DEL KORBAL             SELVORIA             DORMELLO ");
  // SPMI 240 and SPMA 310 are printed as 24,0 and 31,0; limits that were left unset show
  // underscores.
  EXPECT_GE(at(" Statura potenziale:       min.   24,0     max.   31,0      |      Statura "
               "colturale:        min.     __     max.     __"),
            0);
  EXPECT_GE(at(" Esposizione prevalente:   min.-    45     max.    ___      |      Statura "
               "attuale:          min.   ____     max.   ____"),
            0);
  EXPECT_GE(at(" Tipo forestale:     ___       |       Inclinazione:                            "
               "_       |       Tipo di suolo:           _"),
            0);
  EXPECT_GE(at(" Rinnovazione reale:   _       |       Accidentalità:                           "
               "0       |       Movim. franosi:          _"_pc),
            0);
  EXPECT_GE(at(" Anno di utilizzazione:    min.   1998     max.   ____"), 0);
  const int page_end = at("\f");
  ASSERT_GT(page_end, 0);

  // The table: its heading on the next page, a row for each listed plot, the totals.
  EXPECT_EQ(lines[page_end + 1], lines[0]);
  EXPECT_GE(at(" Numero totale  particelle :     5"), 0);
  const int first_row = at(FromUtf8(kTableRows[0]));
  // Asserted, because the loop below uses first_row as an index and -1 would reach outside the
  // vector.
  ASSERT_GT(first_row, page_end);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[first_row + i], FromUtf8(kTableRows[i]));
  // One line stands between the five plots and the totals, hence + 6 and not + 5.
  EXPECT_EQ(lines[first_row + 6], kTotalsRow);
  // Five rows and three lines of totals: blank lines 8 to 66 fill the page.
  EXPECT_EQ(static_cast<int>(lines.size()), first_row + 8 + 59);
  EXPECT_EQ(lines.back(), " ");
}

// After the summary print, which prints above the stop hint of row 25, the first question
// stands on a screen cleared to its last row.
TEST_F(TablesProgramTest, TheFirstQuestionClearsTheWholeScreenAfterThePrint) {
  // The zone ends one row above the bottom, so a clear that kept to it would leave the stop hint
  // standing.
  pc.machine.screen().SetPrintZone(1, kRows - 1);
  pc.machine.screen().Put(kRows, 1, "BATTERE ESC PER FERMARE LA STAMPA", Attribute(0, 7));
  std::string last_row;
  // The trap reads the row when q is taken, at the first question and before v answers it; after
  // the run a later screen would be there.
  pc.machine.ArmTrap("q", [&] { last_row = pc.Row(kRows); });
  pc.console.Type("qvx");
  EXPECT_EQ(pc.Run("TABPAQVT"), 0);
  EXPECT_EQ(last_row, std::string(kColumns, ' '));
}

TEST_F(TablesProgramTest, TheSpreadsheetFilesHoldEveryFoundPlot) {
  pc.console.Type("vx");  // a screen-only run, then the end screen
  // A run on the screen only leaves no print file but still writes the spreadsheet files.
  EXPECT_EQ(pc.Run("TABPAQVT"), 0);
  EXPECT_FALSE(pc.home.Exists(std::string(kData) + "PRINTQVT.TXT"));

  // KIL adds both road lengths, 1,50 + 0,25 = 1,75 km. The exposure starts from 180, so + with 45
  // gives 225 and an unset one 180. Cells are padded to a width, but a figure too wide for it,
  // such as 200000.0, is written whole.
  EXPECT_THAT(
      Lines(Data("TAB-PARZ.QVT")),
      ElementsAre(
          "PIANO,PARTIC,RIL,ALTI,ESPO,ASSO,INCL,TSUO, KIL,PRTU,SFFU,STAT,SPOT,SCOL,ETAR,RINR,"
          "  MAUR,INCR, SAU",
          "ABC_1,A0010,  1,1200, 225,   3,   2,   4,1.75,   2,   1,  20,22.0,  18, 080,   2,"
          "300.50,  25,42.0",
          "ABC_1,A0020,  5,    , 180,    ,    ,    ,0.00,    ,    ,    , 0.0,    ,    ,    ,"
          "  0.00,    , 0.0",
          "XYZ_2,B0010,  4,    , 180,    ,    ,    ,0.00,    ,    ,    , 0.0,    ,    ,    ,"
          "  0.00,    , 0.0",
          "XYZ_2,B0020,  3,    , 180,    ,    ,    ,0.00,    ,    ,    , 0.0,    ,    ,    ,"
          "  0.00,  12,200000.0"));

  const std::string table = Data("TAB-PART.CSV");
  EXPECT_EQ(table.rfind("Piano,Particella,Localita',Comune,Com Mont ,Sup Tot ha,", 0), 0u);
  const auto records = ReadCsv(table);
  ASSERT_EQ(records.size(), 5u);
  // An unquoted comma in a text would show up as an extra column, so this count guards the quoting
  // too.
  for (const auto& record : records) EXPECT_EQ(record.size(), 73u) << record[0];
  EXPECT_EQ(records[0][2], "Localita'");
  // The titles pin down the numbering, counted from 0, that the column checks below rely on.
  EXPECT_EQ(records[0][17], "Esposiz Prev (0=nord)");
  EXPECT_EQ(records[0][72], "Stato Fitosanitario Ceduo");

  // Copied texts keep the full width of their field, so an unset field is a run of blanks and the
  // locality is padded to 16 + 19 = 35. Exposure and increment are written as numbers between
  // blanks, while a copied figure such as 300.50 only gets its point. The list has an entry for
  // each of the 73 columns, so a new column shifts all the indices after it.
  const std::vector<std::string> high_forest = {"ABC_1",
                                                "A0010",
                                                "Bosco Nero, alto" + std::string(19, ' '),
                                                "23001",
                                                "04",
                                                "  15.25",
                                                "   1.00",
                                                "  12.00",
                                                "   2.25",
                                                "  ",
                                                "CAVALLETTAMENTO TOTALE   ",
                                                "COETANEA" + std::string(10, ' '),
                                                "PRODUTTIVA  ",
                                                "FAGUS",
                                                "F01",
                                                "   ",
                                                "1200",
                                                " 225 ",
                                                "3",
                                                "2",
                                                " ",
                                                "4",
                                                " ",
                                                " ",
                                                " ",
                                                " ",
                                                " ",
                                                " ",
                                                "2",
                                                " ",
                                                " ",
                                                " ",
                                                "ABA",
                                                "060",
                                                "03",
                                                "FAS",
                                                "040",
                                                "05",
                                                "   ",
                                                "   ",
                                                "  ",
                                                "   ",
                                                "   ",
                                                "  ",
                                                "   ",
                                                "   ",
                                                "  ",
                                                "   ",
                                                "   ",
                                                "  ",
                                                "20",
                                                "22",
                                                "080",
                                                "450",
                                                "45",
                                                "32.5",
                                                "28.5",
                                                "300.50",
                                                " 2.5 ",
                                                "22.0",
                                                " ",
                                                " ",
                                                " ",
                                                "1.50",
                                                " ",
                                                "2",
                                                " ",
                                                "1",
                                                "003606.00",
                                                "1",
                                                "CAS",
                                                "00050",
                                                "2"};
  EXPECT_EQ(records[1], high_forest);

  // This is A0020: row 0 is the header and the missing A0015 has no row.
  const auto& coppice = records[2];
  EXPECT_EQ(coppice[2], "Pratò Lungo" + std::string(24, ' '));  // UTF-8
  EXPECT_EQ(coppice[55], "00.0");
  EXPECT_EQ(coppice[56], "00.0");
  EXPECT_EQ(coppice[57], "000.00");
  EXPECT_EQ(coppice[58], " 0 ");
  EXPECT_EQ(coppice[59], "00.0");
  // The stock comes from PROF and stands between blanks, where that of the high forest, from VATP,
  // keeps its leading zeros: 003606.00.
  EXPECT_EQ(coppice[68], " 450 ");
  // This is SPE(1), not the QUR of SDCE, and the mass in the next column is MCEQ.
  EXPECT_EQ(coppice[70], "FAG");
  EXPECT_EQ(coppice[71], "001200");

  const auto& unsurveyed = records[3];
  // 123,4567 ha is rounded to two decimals here, while the printed table keeps all four.
  EXPECT_EQ(unsurveyed[5], " 123.46");
  EXPECT_EQ(unsurveyed[10], "SENZA \"RILIEVO\"          ");
  EXPECT_EQ(unsurveyed[17], " 180 ");
  EXPECT_EQ(unsurveyed[34], "  ");  // no survey: no tariff
  // MAUR was set to five blanks, which leaves just the point; the coppice plot, whose MAUR was
  // never set, has 000.00.
  EXPECT_EQ(unsurveyed[57], ".");
  EXPECT_EQ(unsurveyed[68], "000000.00");

  // Only the fields with a comma or a quote are quoted; the file has no byte-order mark.
  const std::vector<std::string> raw = Lines(table);
  // Checked on the raw lines, since ReadCsv takes the quotes away.
  EXPECT_THAT(raw[1], HasSubstr(",\"Bosco Nero, alto                   \",23001,"));
  EXPECT_THAT(raw[3], HasSubstr(",\"SENZA \"\"RILIEVO\"\"          \",INCOLTO"));
  EXPECT_THAT(raw[2], HasSubstr(",Pratò Lungo                        ,"));
  // Two quotes around the locality, two around the survey text and four for the pair doubled
  // inside it make 8.
  EXPECT_EQ(std::count(table.begin(), table.end(), '"'), 8);

  // One row a planned year of the high forest; the prescriptions of one year summed.
  EXPECT_THAT(Lines(Data("TAB-FUST.CSV")),
              ElementsAre("Piano,Particella,Anno,Piano Tagli Fust - Ripresa tot,Prescriz Ceduo "
                          "Sottop - Sup ha,Prescriz Ceduo Sottop - Massa,Opere migl a carico "
                          "fust - Massa Ritraib",
                          "ABC_1,A0010, 1998 ,0150,003.5,00140, ", "ABC_1,A0010, 2001 ,0200,,, ",
                          "ABC_1,A0010, 2003 ,,,,0040", "XYZ_2,B0010, 2005 ,,,,0010"));
}

TEST_F(TablesProgramTest, PrinterCodesAndPageEndsFollowThePrinterType) {
  struct Case {
    // Type e is followed by a width, 132 and Enter; type h goes straight on to the output.
    const char* keys;  // type, width, output; then no selection page, the table, the end
    std::string first_line_start;
    std::vector<std::string> last_lines;
  };
  // A hexadecimal escape takes in every hexadecimal digit that follows, so the literals are broken
  // before 2 and E; before P or a bracket they can run on. The run for e ends with a form feed
  // after the table, the one for h with two lines of printer codes.
  const Case cases[] = {
      {"e132{Enter}fnxx",
       "\x1b"
       "2"
       "\x1bP REGIONE DEL KORBAL",
       {kTotalsRow,
        std::string(
            "=======================================|===========|=========|========|========|"
            "========|===|======|=======|====|========|=======|"),
        "\f"}},
      {"hfnxx",
       "\x1b"
       "E"
       "\x1b(10U"
       "\x1b(s1Q"
       "\x1b&l7C"
       "\x1b&l2E"
       "\x1b&l76P"
       "\x1b&a5L"
       "\x1b(s18H REGIONE",
       {"\x1b&l0H",
        "\x1b"
        "E"}},
  };
  // Both runs write the same PRINTQVT.SPL, so the second has to start the file afresh for its
  // first line to match.
  for (const Case& c : cases) {
    pc.console.Type("s");
    pc.console.Type(c.keys);
    EXPECT_EQ(pc.Run("TABPAQVT"), 0);
    const std::vector<std::string> lines = Lines(Data("PRINTQVT.SPL"));
    // This bound also keeps the step back from the end of the vector below inside it.
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0].rfind(c.first_line_start, 0), 0u) << c.keys;
    const std::vector<std::string> tail(lines.end() - c.last_lines.size(), lines.end());
    EXPECT_EQ(tail, c.last_lines) << c.keys;
  }
}

TEST_F(TablesProgramTest, EndInThePauseLeavesTheFilesWithThePlotsAlreadyPassed) {
  pc.console.Type("v");
  pc.console.TypeAhead("{Esc}");  // seen between the first and the second plot
  pc.console.Type("{End}");
  EXPECT_EQ(pc.Run("TABPAQVT"), 0);
  EXPECT_THAT(g_screen_at_menu,
              HasSubstr("  pausa: un tasto qualsiasi (tranne ESC) per ripartire  /  END-FINE per "
                        "finire  "));
  // The plot passed before the pause keeps its row under the header. In TAB-FUST.CSV it has three
  // rows, for 1998, 2001 and 2003, which with the header make 4 lines.
  EXPECT_EQ(Lines(Data("TAB-PART.CSV")).size(), 2u);
  EXPECT_EQ(Lines(Data("TAB-PARZ.QVT")).size(), 2u);
  EXPECT_EQ(Lines(Data("TAB-FUST.CSV")).size(), 4u);
}

TEST_F(TablesProgramTest, AMissingOrShortWorkFileGivesItsMessageAndTheMenu) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* message;
  };
  // Each file is tried empty and cut short: 100 blanks for the selection, 8 bytes for a list whose
  // keys take 10. Both bring the message for a file that is not there.
  const Case cases[] = {
      {"DATIRIEP.DAT", "", "MANCA IL FILE DATIQVT\\DATIRIEP.DAT"},
      {"DATIRIEP.DAT", std::string(100, ' '), "MANCA IL FILE DATIQVT\\DATIRIEP.DAT"},
      {"LISTAPAR.DAT", "", "MANCA IL FILE DATIQVT\\LISTAPAR.DAT"},
      {"LISTAPAR.DAT", "ABC_1A00", "MANCA IL FILE DATIQVT\\LISTAPAR.DAT"},
  };
  for (const Case& c : cases) {
    // The bytes are saved and put back in each pass, as the cases after it need the other file
    // whole.
    const std::string saved = Data(c.file);
    pc.home.Write(std::string(kData) + c.file, c.bytes);
    EXPECT_EQ(pc.Run("TABPAQVT"), 0);
    EXPECT_THAT(g_screen_at_menu, HasSubstr("NON HO INFORMAZIONI PER ESEGUIRE LE SELEZIONI:"));
    EXPECT_THAT(g_screen_at_menu, HasSubstr(c.message)) << c.file << " of " << c.bytes.size();
    pc.home.Write(std::string(kData) + c.file, saved);
  }
  // In none of the four runs was the table created, so the work files are checked before it is
  // opened.
  EXPECT_FALSE(pc.home.Exists(std::string(kData) + "TAB-PART.CSV"));
}

// From the selection run: the tables program takes the plots that the run listed.
class SelectionToTablesTest : public testing::ElabTest {};

TEST_F(SelectionToTablesTest, TheTablesOfTheListedPlotsFollowTheSelectionRun) {
  constexpr std::array kChain = {ProgramInfo{"SERIEQVT", RunSelectionRun, 2},
                                 ProgramInfo{"TABPAQVT", RunTables, 0},
                                 ProgramInfo{"MENU0QVT", testing::StandIn<0>, 2}};
  pc.UsePrograms(kChain);
  Store(testing::MixedPlots());
  Select(testing::MixedSelection());
  // Choice 8 sends the selection run on to TABPAQVT, which then reads the list just written.
  SetMenuChoice(pc.machine, 8);
  pc.console.Type("vx");
  pc.Run("SERIEQVT");
  ASSERT_EQ(testing::g_starts.size(), 1u);
  EXPECT_EQ(testing::g_starts[0].program, "MENU0QVT");

  const auto records = ReadCsv(pc.home.Read("C/QVT/DATIQVT/TAB-PART.CSV"));
  ASSERT_EQ(records.size(), 5u);  // the header and the four plots that passed
  for (const auto& record : records) EXPECT_EQ(record.size(), 73u);
  EXPECT_EQ(records[1][0] + " " + records[1][1], "AAA_1 A0010");
  EXPECT_EQ(records[1][5], "  10.00");  // STOT 0100000: 10 ha
  EXPECT_EQ(records[4][0] + " " + records[4][1], "BBB_1 B0010");
}

}  // namespace
}  // namespace qvt
