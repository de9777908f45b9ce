/*
 * Checks the exchange with the outside system at three levels: the fixed columns of its lines, the
 * recoding of unsurveyed stands, and whole runs of the export and import programs. The export
 * tests store plots, run the program with typed keys and look at the files it leaves. The import
 * tests go the other way: they write the outside system's files, run the import and look at the
 * table. The page kept at F10 shows what a run listed or reported. A failed import must store
 * nothing.
 */
#include "exchange/stand_recoding.h"
#include "lib/records/outside_system_records.h"

#include "exchange/exchange_fixture.h"

namespace qvt {
namespace {

using namespace plot;
using testing::ExchangePc;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::StorePlots;
using testing::TestPlot;

// Built by count, because a string made from a plain literal would end at its first NUL. A new
// plot has these bytes in AUFU(1).
const std::string kNul4(4, '\0');

TEST(OutsideSystemRecords, FieldsStandAtTheirPositions) {
  PlotRecord plot = TestPlot("101_1", "A0010", "1", "Valle Scura");
  plot.SetText(SOTB, "0101");
  plot.SetText(UNAM, "2300100");
  plot.SetText(IGM1, "123");
  plot.SetText(PER(1), "055");
  plot.SetText(PER(2), "045");
  plot.SetText(SPOT, "235");
  plot.SetText(NTD(7), "07");
  plot.SetText(STD(7), "123");
  plot.SetText(PROF, "12345");
  plot.SetText(PROU, "678");
  plot.SetText(SFCE, "X");
  const std::string stand = StandExportLine(plot);
  ASSERT_EQ(stand.size(), 492u);
  EXPECT_EQ(stand.substr(0, 4), "0101");
  EXPECT_EQ(stand.substr(4, 7), "2300100");
  EXPECT_EQ(stand.substr(11, 3), "123");
  EXPECT_EQ(stand.substr(17, 10), "101_1A0010");
  EXPECT_EQ(stand.substr(27, 12), "Valle Scura ");
  EXPECT_EQ(stand.substr(146, 1), "1");
  EXPECT_EQ(stand.substr(244, 3), "055");
  EXPECT_EQ(stand.substr(250, 2), "45");  // PER(2) without its leading zero
  EXPECT_EQ(stand.substr(264, 2), "23");  // SPOT in whole units
  EXPECT_EQ(stand.substr(308, 5), "07123");
  EXPECT_EQ(stand.substr(355, 8), "12345678");  // PROF before PROU
  EXPECT_EQ(stand.substr(375, 1), "X");
  EXPECT_EQ(stand.substr(376, 114), std::string(114, ' '));
  EXPECT_EQ(stand.substr(490), "\r\n");

  // The stand line is already taken, so the same plot can now get its tally fields.
  plot.SetText(ANNO, "05");
  plot.SetText(SPE(1), "ABE");
  plot.SetText(SPE(6), "FAG");
  plot.SetText(NA(1, 1), "0012");
  plot.SetText(NA(2, 3), "0007");
  plot.SetText(NA(6, 16), "0099");
  const std::string tally = TallyExportLine(plot);
  // 12 characters of key and year, 6 species of 3, 6 times 16 counts of 4, 86 blanks and the line
  // end: 12 + 18 + 384 + 86 + 2.
  ASSERT_EQ(tally.size(), 502u);
  EXPECT_EQ(tally.substr(0, 12), "101_1A001005");
  EXPECT_EQ(tally.substr(12, 3), "ABE");
  EXPECT_EQ(tally.substr(27, 3), "FAG");
  EXPECT_EQ(tally.substr(30, 4), "0012");
  // The sums count columns from 1, so each offset is one lower: 31 + 64 + 8 = 103 is offset 102.
  EXPECT_EQ(tally.substr(102, 4), "0007");  // species 2, class 3: 31 + 64 + 8
  EXPECT_EQ(tally.substr(410, 4), "0099");  // species 6, class 16: 31 + 320 + 60
  EXPECT_EQ(tally.substr(414, 86), std::string(86, ' '));
  EXPECT_EQ(tally.substr(500), "\r\n");
}

class OutsideExportTest : public ::testing::Test {
 protected:
  ExchangePc home;
};

// Survey methods 1, 3, 5 (coppice), 2, then two sub-plots of one plot number, the second with
// no method: every plot but the coppice goes to the stand file, methods 1, 2 and none to the
// tally file.
TEST_F(OutsideExportTest, EveryNonCoppicePlotOfThePlanIsWrittenPastASubPlotLetter) {
  // A0120 and A012B differ only in the last character of the number. The plot of 102_1 must not
  // appear: it would add a line to both files.
  StorePlots(home.pc.machine, {TestPlot("101_1", "A0010", "1"), TestPlot("101_1", "A0020", "3"),
                               TestPlot("101_1", "A0030", "5"), TestPlot("101_1", "A0040", "2"),
                               TestPlot("101_1", "A0120", "1"), TestPlot("101_1", "A012B", ""),
                               TestPlot("102_1", "A0010", "1")});
  home.pc.console.Type("{Enter}{F10} {Esc}");
  EXPECT_EQ(home.pc.Run("EXSPLQVT"), 0);
  const std::string stand = home.Data("S3101_1.DPS");
  const std::string tally = home.Data("PL3101_1.DPS");
  ASSERT_EQ(stand.size(), 5u * 492);
  ASSERT_EQ(tally.size(), 4u * 502);
  const std::vector<std::string> stand_plots = {"A0010", "A0020", "A0040", "A0120", "A012B"};
  for (std::size_t i = 0; i < stand_plots.size(); ++i) {
    EXPECT_EQ(stand.substr(i * 492 + 17, 10), "101_1" + stand_plots[i]);
  }
  const std::vector<std::string> tally_plots = {"A0010", "A0040", "A0120", "A012B"};
  for (std::size_t i = 0; i < tally_plots.size(); ++i) {
    EXPECT_EQ(tally.substr(i * 502, 10), "101_1" + tally_plots[i]);
  }
  ASSERT_EQ(home.pages.size(), 1u);
  // The running number counts the plots written, so A0040 is third: the coppice A0030 takes no
  // number.
  EXPECT_THAT(home.pages[0], HasSubstr(" 3            101_1         A0040"));
  EXPECT_THAT(home.pages[0], HasSubstr(" 5            101_1         A012B"));
}

TEST_F(OutsideExportTest, BothQuestionsComeBeforeEitherFileIsTouched) {
  StorePlots(home.pc.machine, {TestPlot("101_1", "A0010", "1")});
  home.WriteData("S3101_1.DPS", "old stand");
  home.WriteData("PL3101_1.DPS", "old tally");
  home.pc.console.Type("{Enter}SN{Esc}");  // the stand file yes, the tally file no
  EXPECT_EQ(home.pc.Run("EXSPLQVT"), 0);
  // The yes for the stand file was already given when the tally file was refused. Emptying the
  // file at that first yes would have lost its old text.
  EXPECT_EQ(home.Data("S3101_1.DPS"), "old stand");
  EXPECT_EQ(home.Data("PL3101_1.DPS"), "old tally");
}

struct RecodingCase {
  std::string_view method, survey, function;
  std::string_view expected_method, expected_survey, expected_structure, expected_function;
};

TEST(StandRecoding, UnsurveyedStandsBecomeTheFormsTheMasksKnow) {
  // In these rows a method 4 is rewritten from the survey text: the first row turns 4 with CEDUO A
  // REGIME into 5, with CEDUO as survey and A REGIME as structure. With no survey text it stays 4.
  // The last row has method 2 and passes through unchanged.
  const RecodingCase cases[] = {
      {"4", "CEDUO A REGIME", "", "5", "CEDUO", "A REGIME", ""},
      {"4", "CEDUO INVECCHIATO", "PAESAGGIO", "5", "CEDUO", "IN INVECCHIAMENTO", "AMBIENTALE"},
      {"4", "", "PRATERIA", "4", "NESSUN RILIEVO", "PRATERIA", "AMBIENTALE"},
      {"4", "RIMBOSCHIMENTO", "", "3", "STIMA", "COETANEA", "PRODUTTIVA"},
      {"4", "", "", "4", "NESSUN RILIEVO", "INCOLTO", "INCOLTO"},
      {"2", "CEDUO", "", "2", "CEDUO", "", ""},
  };
  for (const RecodingCase& c : cases) {
    SCOPED_TRACE(std::string(c.survey) + " / " + std::string(c.function));
    PlotRecord plot = TestPlot("101_1", "A0010", c.method);
    plot.SetText(RIL2, c.survey);
    plot.SetText(FRST, "");
    plot.SetText(FUNZ, c.function);
    RecodeUnsurveyedStand(plot);
    // Writing the expected texts into a record pads them to the field widths, so they compare with
    // what Text returns.
    PlotRecord expected;
    expected.SetText(RIL2, c.expected_survey);
    expected.SetText(FRST, c.expected_structure);
    expected.SetText(FUNZ, c.expected_function);
    EXPECT_EQ(plot.Text(RIL1), c.expected_method);
    EXPECT_EQ(plot.Text(RIL2), expected.Text(RIL2));
    EXPECT_EQ(plot.Text(FRST), expected.Text(FRST));
    EXPECT_EQ(plot.Text(FUNZ), expected.Text(FUNZ));
  }
}

// A results line: the key, then numbers at their positions, left-aligned.
std::string ResultsLine(std::string_view key,
                        const std::vector<std::pair<int, std::string_view>>& numbers) {
  std::string line(380, ' ');
  line.replace(0, key.size(), key);
  // Positions count from 1: {31, "7"} puts the 7 at offset 30. A number must end within column
  // 380, or the line grows.
  for (const auto& [position, number] : numbers) line.replace(position - 1, number.size(), number);
  return line + "\r\n";
}

TEST(OutsideImport, StandsTalliesAndResultsReachTheirPlots) {
  ExchangePc home;
  PlotRecord stored = TestPlot("101_1", "A0010", "2", "Vecchia");
  stored.SetText(AN19, "20");
  stored.SetText(ANNO, "05");
  stored.SetText(AUFU(1), "1995");
  StorePlots(home.pc.machine, {stored});

  PlotRecord stand_a10 = TestPlot("101_1", "A0010", "2", "Valle Nuova");
  stand_a10.SetText(ANNO, "99");
  stand_a10.SetText(SPE(1), "ABE");
  PlotRecord stand_a20 = TestPlot("101_1", "A0020", "4", "Costa");
  stand_a20.SetText(RIL2, "CEDUO A REGIME");
  stand_a20.SetText(SPOT, "17");
  stand_a20.SetText(PER(2), "045");
  // A plot number that begins with a digit is neither stored nor listed here, but its line still
  // counts: A0030 after it is listed as number 4.
  const PlotRecord numbered = TestPlot("101_1", "10100", "1", "numero");
  const PlotRecord stand_a30 = TestPlot("101_1", "A0030", "4", "Sassaia");
  home.WriteData("S3NT", StandExportLine(stand_a10) + StandExportLine(stand_a20) +
                             StandExportLine(numbered) + StandExportLine(stand_a30));

  PlotRecord tally_a10 = TestPlot("101_1", "A0010");
  tally_a10.SetText(ANNO, "07");
  tally_a10.SetText(SPE(1), "PIN");
  tally_a10.SetText(SPE(5), "ROV");
  tally_a10.SetText(NA(1, 1), "0012");
  tally_a10.SetText(NA(1, 2), "0003");
  // A0099 has no plot, nor has A0077 of the results below: both are reported and neither is
  // stored, which leaves three records.
  home.WriteData("PL3NT", TallyExportLine(tally_a10) + TallyExportLine(TestPlot("101_1", "A0099")));
  home.WriteData(
      "L5NT",
      ResultsLine(
          "101_1A0010",
          {{31, "7"}, {41, "8.5"}, {61, "23.456"}, {71, "1234.56"}, {201, "23.5"}, {371, "12.5"}}) +
          ResultsLine("101_1A0077", {{11, "3"}}));

  home.pc.console.Type("S{F10} ");
  EXPECT_EQ(home.pc.Run("IMSPLQVT"), 0);
  const std::vector<std::string> records = home.StoredRecords();
  ASSERT_EQ(records.size(), 3u);
  const PlotRecord a10(records[0]);
  const PlotRecord a20(records[1]);
  const PlotRecord a30(records[2]);

  // The stored plot: stand columns from the line, its century, year, prescriptions kept; the
  // tally and the results on top.
  EXPECT_EQ(a10.Text(LOCA).substr(0, 11), "Valle Nuova");
  EXPECT_EQ(a10.Text(AN19), "20");
  EXPECT_EQ(a10.Text(AUFU(1)), "1995");
  // The tally's year wins over the stored 05 and the 99 set on the stand plot. Its species PIN
  // does not replace ABE, while ROV arrives in the fifth place.
  EXPECT_EQ(a10.Text(ANNO), "07");
  EXPECT_EQ(a10.Text(SPE(1)), "ABE");
  EXPECT_EQ(a10.Text(SPE(5)), "ROV");
  EXPECT_EQ(a10.Text(NA(1, 1)), "0012");
  // Species 1 has counts of 12 and 3 in its first two classes, so its total is 15. Each class sum
  // equals that one count, as no other species has any.
  EXPECT_EQ(a10.Text(NATS(1)), "000015");
  EXPECT_EQ(a10.Text(NACD(1)), "00012");
  EXPECT_EQ(a10.Text(NACD(2)), "00003");
  EXPECT_EQ(a10.Text(NACD(3)), "00000");
  EXPECT_EQ(a10.Text(NATP), "000015");
  // Results are stored without a decimal point and filled with zeros: 7 gives 07, 8.5 in tenths
  // 085, 23.456 in hundredths, rounded, 02346. 1234.56 would need the six digits 123456, so its
  // five-character field is filled with asterisks.
  EXPECT_EQ(a10.Text(DMAN), "07");
  EXPECT_EQ(a10.Text(ABUR), "085");
  EXPECT_EQ(a10.Text(MAUR), "02346");
  EXPECT_EQ(a10.Text(MAUN), "*****");
  EXPECT_EQ(a10.Text(SPOT), "235");
  EXPECT_EQ(a10.Text(VACD(16)), "0001250");

  // New plots start blank, in the 1900s; the coppice description is recoded; the stature
  // of the line is stored in tenths.
  EXPECT_EQ(a20.PlotNumber(), "A0020");
  EXPECT_EQ(a20.Text(AUFU(1)), kNul4);
  EXPECT_EQ(a20.Text(AN19), "19");
  EXPECT_EQ(a20.Text(RIL1), "5");
  EXPECT_EQ(a20.Text(FRST), "A REGIME          ");
  EXPECT_EQ(a20.Text(SPOT), "170");
  // The line carries 45, and the import puts the leading zero back.
  EXPECT_EQ(a20.Text(PER(2)), "045");
  EXPECT_EQ(a20.Text(UNDS), "_");
  EXPECT_EQ(a20.Text(CRLF), "\r\n");
  EXPECT_EQ(a30.Text(FUNZ), "INCOLTO     ");

  ASSERT_EQ(home.pages.size(), 1u);
  const std::string& page = home.pages[0];
  EXPECT_THAT(page, HasSubstr(" 1            101_1         A0010         da S3NT - PREESISTENTE"));
  EXPECT_THAT(page,
              HasSubstr(" 4            101_1         A0030         da S3NT - NON PREESISTENTE"));
  EXPECT_THAT(page, Not(HasSubstr("10100")));
  EXPECT_THAT(page, HasSubstr("!!! record non trovato !!! :   --->>>   101_1    A0099"));
  EXPECT_THAT(page,
              HasSubstr(" 2            101_1         A0077         da L5NT - NON PREESISTENTE"));
  EXPECT_THAT(page, HasSubstr("OPERAZIONI TERMINATE"));
}

TEST(OutsideImport, AFailureOfTheStoreIsReportedAndStoresNothing) {
  ExchangePc home;
  const PlotRecord neighbour = TestPlot("102_1", "A0010", "1", "Monte Rado");
  StorePlots(home.pc.machine, {neighbour});
  // A unique index over the locality: the second plot of the same place cannot be stored.
  IndexedTableStore& store = home.pc.machine.store();
  OpenPlotDatabase(home.pc.machine);
  store.CreateIndex(kPlotTableFile, "UNALOCA", true, {"LOCA"});
  store.Close(kPlotTableFile);
  // The index lets at most one of these two plots in, and the check at the end requires that
  // neither stays.
  home.WriteData("S3NT", StandExportLine(TestPlot("101_1", "A0010", "1", "Uguale")) +
                             StandExportLine(TestPlot("101_1", "A0020", "1", "Uguale")));
  // The other two files must exist too, or the run would end at the message about a missing file
  // before it reaches the store.
  home.WriteData("PL3NT", TallyExportLine(TestPlot("101_1", "A0010")));
  home.WriteData("L5NT", ResultsLine("101_1A0010", {}));
  home.pc.console.Type("S{F10} ");
  EXPECT_EQ(home.pc.Run("IMSPLQVT"), 0);
  ASSERT_EQ(home.pages.size(), 1u);
  EXPECT_THAT(home.pages[0], HasSubstr("ERRORE DELL'ARCHIVIO"));
  EXPECT_THAT(home.pages[0], HasSubstr("NESSUNA SCHEDA IMPORTATA"));
  EXPECT_THAT(home.pages[0], Not(HasSubstr("OPERAZIONI TERMINATE")));
  EXPECT_EQ(home.StoredRecords(), std::vector<std::string>{neighbour.Bytes()});
}

TEST(OutsideImport, AMissingFileIsReportedAndNothingIsStored) {
  ExchangePc home;
  home.WriteData("S3NT", StandExportLine(TestPlot("101_1", "A0010")));
  // An empty file is treated like one that is not there.
  home.WriteData("PL3NT", "");
  home.pc.console.Type("{F10} ");
  EXPECT_EQ(home.pc.Run("IMSPLQVT"), 0);
  ASSERT_EQ(home.pages.size(), 1u);
  EXPECT_THAT(home.pages[0], HasSubstr("DATIQVT\\PL3NT:    N O N    T R O V A T O !!!"));
  EXPECT_FALSE(home.HasData("PL3NT"));  // the empty file is gone
  // The files are checked before the database is created.
  EXPECT_FALSE(home.HasData("DATITQVT.MDB"));
}

}  // namespace
}  // namespace qvt
