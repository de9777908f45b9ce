#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entry/entry_test_support.h"
#include "lib/records/code_table.h"
#include "lib/records/plot_table.h"

namespace qvt::testing {
namespace {

using namespace plot;
using ::testing::HasSubstr;

constexpr int kC1 = 7, kC2 = 8, kC3 = 9, kC4 = 10, kC5 = 11;

std::string Enters(int count) {
  std::string keys;
  for (int k = 0; k < count; ++k) keys += "{Enter}";
  return keys;
}

// Row `row` (1 to 25) of a screen taken at a "~".
std::string RowOf(const std::string& screen, int row) {
  std::size_t at = 0;
  for (int r = 1; r < row; ++r) at = screen.find('\n', at) + 1;
  return screen.substr(at, screen.find('\n', at) - at);
}

// Mask C1 of plot 10300 of plan 001_1, surveyed in 1995: 12 ha of which 1 unproductive,
// 10 wooded and 1 productive non-wooded; chestnut 70 % on row A and black locust 30 % on
// row B (or the `species` given); `form` is the letter of the coppice form.
std::string CoppicePlotMask(std::string_view form, std::string_view species = "",
                            std::string_view surfaces = "12{Enter}1{Enter}10{Enter}1{Enter}",
                            std::string_view site =
                                "0800"
                                "0700"
                                "0950"
                                "+"
                                "90{Enter}") {
  std::string keys = "{Enter}{Enter}10300";
  keys +=
      "0101"
      "2300100"
      "101"
      "102";  // sub-basin, municipality, map sheets
  keys +=
      "Ceduo del Rio{Enter}"
      "F 7 MAPP 12{Enter}" +
      Enters(4);
  keys += std::string(surfaces) + "PA1995";
  keys += std::string(form) + "{Enter}" + "P{Enter}" + "CASTANETUM{Enter}" + "CAS" + "{Enter}";
  keys += site;           // altitudes, aspect
  keys += "33323423221";  // site classes
  if (!species.empty()) return keys + std::string(species);
  return keys + "CAS70{Enter}A" + "RPS30{Enter}B" + Enters(12);
}

class CoppiceEntry : public EntryTest {};

// Cut 1 of mask C2: 5 ha (0,5 unproductive, 4 wooded, 0,5 non-wooded); density 12, 15
// years, 80 standards of 20 cm and 10 conifers of 18 cm a hectare, 1200 q.
constexpr std::string_view kFirstRegularCut =
    "5{Enter}0,5{Enter}4{Enter}0,5{Enter}"
    "12"
    "15"
    "2,5{Enter}"
    "080"
    "20"
    "010"
    "18"
    "1200{Enter}";

// Mask C2 of two cuts: the first above, and 7 ha (0,5, 6, 0,5) of 1800 q whose conifers are
// given (none: no diameter).
std::string TwoRegularCuts(std::string_view conifers = "000{Enter}") {
  return "2" + std::string(kFirstRegularCut) + "7{Enter}0,5{Enter}6{Enter}0,5{Enter}" +
         "10"
         "12"
         "3{Enter}"
         "090"
         "22" +
         std::string(conifers) + "1800{Enter}";
}

// Mask C3 from the special information: roads of class 3 (1,5 km) and 2 (0,8 km), no
// infrastructures, some tourism; then `masses`: the coppice mass when it is entered, the state
// of the coppice, the conifer mass and the state of the conifers.
std::string SpecialInformation(std::string_view masses) {
  return "1"
         "1"
         "1"
         "3"
         "1,5{Enter}"
         "2"
         "0,8{Enter}"
         "1"
         "{Enter}"
         "2"
         "2" +
         std::string(masses);
}

// Masks C1 to C3 of a regular coppice of the two cuts above, with 40 m3 of conifers: the
// cursor is then on mask C4.
std::string RegularCoppiceUpToItsPlan() {
  return CoppicePlotMask("A") + TwoRegularCuts() + "{Enter}" +
         SpecialInformation(
             "2"
             "40{Enter}"
             "2") +
         "{Enter}";
}

// Mask C4 of the two cuts: 1998 on 4,5 balanced and 4 effective ha, 1000 q, 80 standards,
// `first` m3 of conifers; 2005 on 6 and 5,5 ha, 1500 q, 90 standards, `second` m3 of conifers
// (typed for a cut that has none, by default).
std::string RegularPlan(std::string_view first = "30{Enter}",
                        std::string_view second = "5{Enter}") {
  return "1998"
         "4,5{Enter}"
         "4{Enter}"
         "1000{Enter}"
         "080" +
         std::string(first) +
         "2005"
         "6{Enter}"
         "5,5{Enter}"
         "1500{Enter}"
         "090" +
         std::string(second);
}

// Mask C5 from the improvement works: 2000, 2 ha, 100 q; then the plot is saved.
constexpr std::string_view kWorksAndSave =
    "2000"
    "2{Enter}"
    "100{Enter}"
    "S";

TEST_F(CoppiceEntry, ARegularCoppiceWithTwoCutsIsStoredWithItsMassesAndPlanTotals) {
  RunCoppice(CoppicePlotMask("R") + "~" + TwoRegularCuts() + "{Enter}~" +
             SpecialInformation("2"
                                "40{Enter}"
                                "2") +
             "{Enter}" + "~" + RegularPlan() + "~{Enter}" + "~" + std::string(kWorksAndSave) +
             "~{Esc}S");
  EXPECT_EQ(FieldAt(kC2, 0), "CIDP");
  EXPECT_EQ(FieldAt(kC3, 1), "ACCI");  // a regular coppice has its cuts on mask C2
  EXPECT_EQ(FieldAt(kC4, 2), "AUP(1)");
  EXPECT_THAT(screens[3], HasSubstr("FINE MASCHERA:   battere  RETURN  per proseguire"));
  EXPECT_EQ(FieldAt(kC5, 4), "AOPM");
  EXPECT_EQ(FieldAt(kC1, 5), "PIAS");  // saved: a new plot begins
  const auto stored = Stored("10300");
  ASSERT_TRUE(stored) << screens.back();
  const PlotRecord& p = *stored;
  // Mask C1.
  EXPECT_EQ(p.Text(STOT), "0120000");
  EXPECT_EQ(p.Text(SBOS), "01000");
  EXPECT_EQ(p.Text(RIL1), "5");
  EXPECT_EQ(p.Text(RIL2), "CEDUO                    ");
  EXPECT_EQ(p.Text(FRST), "A REGIME          ");  // "R" is a regular coppice too
  EXPECT_EQ(p.Text(SPE(1)), "CAS");
  EXPECT_EQ(p.Text(TAC(1)), "A3");  // chestnut: volume table 3
  EXPECT_EQ(p.Text(TAC(2)), "B4");  // black locust: table 4
  // Mask C2.
  EXPECT_EQ(p.Text(CIDP), "2");
  EXPECT_EQ(p.Text(STP(1)), "0050000");
  EXPECT_EQ(p.Text(STP(2)), "0070000");
  EXPECT_EQ(p.Text(SBP(2)), "00600");
  EXPECT_EQ(p.Text(FPP(1)), "0025");
  EXPECT_EQ(p.Text(DCP(2)), "00");  // no conifers, no diameter
  EXPECT_EQ(p.Text(PTP(1)), "001200");
  EXPECT_EQ(p.Text(STP(3)), "       ");
  // Mask C3: the coppice mass is the cuts' 1200 + 1800 q; 10 conifers a hectare ask for theirs.
  EXPECT_EQ(p.Text(MCEQ), "003000");
  EXPECT_EQ(p.Text(PROF), "00040");
  EXPECT_EQ(p.Text(SFFU), "2");
  EXPECT_EQ(p.Text(KIL1), "150");
  EXPECT_EQ(p.Text(TIPO), "0");  // no infrastructures, no kind
  EXPECT_EQ(p.Text(DECI), "  ");
  // Mask C4: 4,5 + 6 ha, 1000 + 1500 q, 30 + 0 m3 (the second cut has no conifers).
  EXPECT_EQ(p.Text(AUP(1)), "1998");
  EXPECT_EQ(p.Text(SCP(1)), "00450");
  EXPECT_EQ(p.Text(SEP(2)), "00550");
  EXPECT_EQ(p.Text(MCP(1)), "030");
  EXPECT_EQ(p.Text(MCP(2)), "000");
  EXPECT_EQ(p.Text(AUP(3)), "    ");
  EXPECT_EQ(p.Text(STCO), "01050");
  EXPECT_EQ(p.Text(RTPA), "002500");
  EXPECT_EQ(p.Text(RCOT), "0030");
  // Mask C5.
  EXPECT_EQ(p.Text(AOPM), "2000");
  EXPECT_EQ(p.Text(SOPM), "00200");
  EXPECT_EQ(p.Text(ROPM), "00100");
  EXPECT_EQ(p.Text(AIC(1)), "    ");
  EXPECT_EQ(p.Key(), "001_110300");
}

// Mask C3 of a coppice to convert with two cuts: 5 ha (4 wooded, 0,5 non-wooded) of 150 q/ha
// with 12,5 m3/ha of conifers, and 7 ha (6 and 0,5) of 120 q/ha without conifers.
std::string TwoConversionCuts() {
  return "2"
         "5{Enter}"
         "0,5{Enter}"
         "4{Enter}"
         "0,5{Enter}"
         "14"
         "25"
         "18,5{Enter}"
         "150{Enter}"
         "12,5{Enter}"
         "080"
         "20"
         "030"
         "18"
         "7{Enter}"
         "0,5{Enter}"
         "6{Enter}"
         "0,5{Enter}"
         "12"
         "22"
         "20{Enter}"
         "120{Enter}"
         "0{Enter}"
         "100"
         "18"
         "{Enter}"
         "{Enter}";
}

TEST_F(CoppiceEntry, ACoppiceToConvertGetsItsMassesFromItsCutsAndItsTotalsFromMaskC5) {
  RunCoppice(CoppicePlotMask("D") + "~" + TwoConversionCuts() + "~" +
             SpecialInformation("2"
                                "{Enter}"
                                "2") +
             "{Enter}" + "~" +
             "1999"
             "4{Enter}"
             "60{Enter}"
             "80{Enter}"
             "320{Enter}"
             "03"
             "20{Enter}"
             "2006"
             "6{Enter}"
             "50{Enter}"
             "60{Enter}"
             "360{Enter}"
             "04"
             "{Enter}" +
             "~" + "0{Enter}{Enter}{Enter}" + "N~" +
             "{Enter}S{Esc}S");        // saved at the second asking
  EXPECT_EQ(FieldAt(kC3, 0), "CIDP");  // C1, then C3: no mask C2
  EXPECT_EQ(FieldAt(kC3, 1), "ACCI");
  EXPECT_EQ(FieldAt(kC5, 2), "AIC(1)");  // no mask C4
  EXPECT_EQ(FieldAt(kC5, 3), "AOPM");
  EXPECT_EQ(FieldAt(kC5, 4), "ROPM");
  const auto stored = Stored("10300");
  ASSERT_TRUE(stored) << screens.back();
  const PlotRecord& p = *stored;
  EXPECT_EQ(p.Text(FRST), "DA CONVERTIRE     ");
  EXPECT_EQ(p.Text(FPP(1)), "1850");
  EXPECT_EQ(p.Text(PTP(1)), "015000");
  EXPECT_EQ(p.Text(COC(1)), "01250");
  EXPECT_EQ(p.Text(NCP(2)), "000");  // no conifer mass, no conifers
  // (15000 x (400 + 50) + 12000 x (600 + 50)) / 10000 = 1455 q of coppice;
  // 1250 x 450 / 10000 = 56,25: 56 m3 of conifers.
  EXPECT_EQ(p.Text(MCEQ), "001455");
  EXPECT_EQ(p.Text(PROF), "00056");
  EXPECT_EQ(p.Text(AIC(2)), "2006");
  EXPECT_EQ(p.Text(SCC(1)), "00400");
  EXPECT_EQ(p.Text(MUC(2)), "0060");
  EXPECT_EQ(p.Text(PUC(2)), "00360");
  EXPECT_EQ(p.Text(MCC(1)), "020");
  EXPECT_EQ(p.Text(MCC(2)), "000");  // a cut without conifers can give none
  EXPECT_EQ(p.Text(STCO), "01000");
  EXPECT_EQ(p.Text(RTPA), "000680");
  EXPECT_EQ(p.Text(RCOT), "0020");
  EXPECT_EQ(p.Text(AOPM), "0000");
  EXPECT_EQ(p.Text(ROPM), "00000");
}

TEST_F(CoppiceEntry, ACoppiceMassTooLargeForItsColumnIsStoredAsAsterisks) {
  // 200 wooded ha converted in one cut of 9999,99 q/ha: 999999 x 20000 / 10000 = 1999998 q,
  // seven digits for a column of six (and a product beyond 32 bits).
  RunCoppice(CoppicePlotMask("D", "", "201{Enter}1{Enter}200{Enter}0{Enter}") + "1" +
             "14"
             "25"
             "18,5{Enter}"
             "9999,99{Enter}"
             "0{Enter}"
             "080"
             "20"
             "{Enter}"
             "{Enter}" +
             SpecialInformation("~2"
                                "{Enter}"
                                "2") +
             "{Enter}" + "0{Enter}" + Enters(6) + "0{Enter}{Enter}{Enter}" + "S{Esc}S");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_THAT(RowOf(screens[0], 21), HasSubstr("massa ceduo q ******"));
  const auto stored = Stored("10300");
  ASSERT_TRUE(stored) << screens.back();
  EXPECT_EQ(stored->Text(SBP(1)), "20000");  // one cut: the plot's own surfaces
  EXPECT_EQ(stored->Text(PTP(1)), "999999");
  EXPECT_EQ(stored->Text(MCEQ), "******");
}

// The masks of a stored regular coppice in the browse follow its form; showing them changes
// nothing, whatever the rules of the fields would do when typed.
TEST_F(CoppiceEntry, BrowsingShowsAStoredCoppiceMaskByMaskWithoutChangingIt) {
  RunCoppice(RegularCoppiceUpToItsPlan() + RegularPlan() + "{Enter}" + std::string(kWorksAndSave) +
             "{Esc}S");
  const auto stored = Stored("10300");
  ASSERT_TRUE(stored);
  screens.clear();
  cursors.clear();
  RunCoppice("{Enter}{Enter}{Enter}~{PgDn}~{PgDn}~{PgDn}~{End}~{Esc}{Esc}S");
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_THAT(screens[0], HasSubstr("CEDUO DEL RIO"));
  EXPECT_THAT(screens[0], HasSubstr("      CEDUO       "));
  EXPECT_THAT(screens[1], HasSubstr("maschera C2"));
  EXPECT_THAT(screens[1], HasSubstr("massa totale q 001800"));
  EXPECT_THAT(screens[2], HasSubstr("massa ceduo q 003000"));
  EXPECT_THAT(screens[3], HasSubstr("conifere mc 0030"));  // mask C4: the plan's total
  EXPECT_THAT(screens[4], HasSubstr("massa q 00100"));     // mask C5: the works
  EXPECT_EQ(Stored("10300"), stored);
}

TEST_F(CoppiceEntry, TheCodeListOfTheDominantSpeciesIsThatOfTheCoppiceSpecies) {
  RunCoppice(CoppicePlotMask("A", "{F2}CAS70{Enter}A{F2}") + "{Esc}S");
  ASSERT_EQ(Log().children.size(), 2u);
  EXPECT_THAT(Log().children[0], HasSubstr("DATIQVT\\CODQVT L "));
  EXPECT_THAT(Log().children[1], HasSubstr("DATIQVT\\CODQVT S "));  // the second species
}

// Masks C3 and C5 of a coppice left to itself, then saved: density 8, 35 years, 60 standards
// of 24 cm and no conifers a hectare, 2500 q of coppice in state 3; works in 2003 on 3 ha
// giving 400 q. `leaving_c3` is the key that leaves mask C3.
std::string AgeingToSave(std::string_view leaving_c3, std::string_view after_save = "{Esc}S") {
  return "08"
         "35"
         "060"
         "24"
         "000"
         "{Enter}" +
         SpecialInformation(
             "2500{Enter}"
             "3"
             "{Enter}{Enter}") +
         std::string(leaving_c3) +
         "2003"
         "3{Enter}"
         "400{Enter}"
         "S" +
         std::string(after_save);
}

TEST_F(CoppiceEntry, AnAgeingCoppiceHasNoCutsButItsAgeingDataAndAnEnteredMass) {
  RunCoppice(CoppicePlotMask("I") + "~" + AgeingToSave("{Enter}~"));
  EXPECT_EQ(FieldAt(kC3, 0), "DECI");
  EXPECT_EQ(FieldAt(kC5, 1), "AOPM");
  const auto stored = Stored("10300");
  ASSERT_TRUE(stored) << screens.back();
  const PlotRecord& p = *stored;
  EXPECT_EQ(p.Text(FRST), "IN INVECCHIAMENTO ");
  EXPECT_EQ(p.Text(CIDP), " ");
  EXPECT_EQ(p.Text(ETCI), "35");
  EXPECT_EQ(p.Text(DMCI), "24");
  EXPECT_EQ(p.Text(DCCI), "00");  // no conifers, no diameter
  EXPECT_EQ(p.Text(MCEQ), "002500");
  EXPECT_EQ(p.Text(PROF), "00000");
  EXPECT_EQ(p.Text(SFFU), "0");
  EXPECT_EQ(p.Text(ROPM), "00400");
}

// Three cuts of 5, 4 and 3 ha: unproductive 0,5 + 0,5 + 0, wooded 4 + 3 + 3, non-wooded
// 0,5 + 0,5 + 0, which make the plot's 1, 10 and 1 ha.
std::string ThreeRegularCuts() {
  return "3" + std::string(kFirstRegularCut) +
         "4{Enter}0,5{Enter}3{Enter}0,5{Enter}"
         "10"
         "12"
         "3{Enter}"
         "090"
         "22"
         "000{Enter}"
         "1800{Enter}"
         "3{Enter}0{Enter}3{Enter}0{Enter}"
         "08"
         "10"
         "2{Enter}"
         "070"
         "16"
         "000{Enter}"
         "900{Enter}";
}

TEST_F(CoppiceEntry, ASmallerCutCountShowsTheMaskAgainWithoutTheCutsItRemoved) {
  // Back from mask C3 to the cuts, and 2 cuts instead of 3. PgUp leaves a mask from a field
  // that holds an accepted value: the second road's class, 1 as the first's.
  RunCoppice(CoppicePlotMask("A") + ThreeRegularCuts() + "~{Enter}" +
             "1111"
             "{Enter}{PgUp}" +
             "~2~" + "{Esc}S");
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_THAT(screens[0], HasSubstr("FINE MASCHERA:   un tasto qualsiasi per proseguire"));
  EXPECT_THAT(RowOf(screens[0], 18), HasSubstr("massa totale q 000900"));
  EXPECT_EQ(FieldAt(kC2, 1), "CIDP");
  EXPECT_THAT(RowOf(screens[1], 15), HasSubstr("Superficie totale ha 003,0000"));
  // On the first cut's surface the third cut's rows are empty again; the first two stay.
  EXPECT_EQ(FieldAt(kC2, 2), "STP(1)");
  EXPECT_THAT(RowOf(screens[2], 3), HasSubstr("Numero di prese 2"));
  // The third cut's fields are empty: underscores for their digits.
  EXPECT_THAT(RowOf(screens[2], 15), HasSubstr("Superficie totale ha ___,____"));
  EXPECT_THAT(RowOf(screens[2], 16), HasSubstr("Prod. non boscata ha ___,__"));
  EXPECT_THAT(RowOf(screens[2], 17), HasSubstr("matricine n./ha ___"));
  EXPECT_THAT(RowOf(screens[2], 18), HasSubstr("massa totale q ______"));
  EXPECT_THAT(RowOf(screens[2], 10), HasSubstr("Superficie totale ha 004,0000"));
  EXPECT_THAT(RowOf(screens[2], 13), HasSubstr("massa totale q 001800"));
  EXPECT_FALSE(Stored("10300"));
}

TEST_F(CoppiceEntry, AThirdCutCountsInTheMassesAndThePlanTotals) {
  // Mask C4: the first cut as in RegularPlan; 2005 on 3,5 and 3 ha of the second cut's 4,
  // 1500 q, 90 standards; 2010 on 3 and 2,5 ha of the third's 3, 700 q, 70 standards; the
  // second and third have no conifers to cut, whatever is typed.
  RunCoppice(CoppicePlotMask("A") + ThreeRegularCuts() + "{Enter}" +
             SpecialInformation("2"
                                "40{Enter}"
                                "2") +
             "{Enter}" +
             "1998"
             "4,5{Enter}"
             "4{Enter}"
             "1000{Enter}"
             "080"
             "30{Enter}"
             "2005"
             "3,5{Enter}"
             "3{Enter}"
             "1500{Enter}"
             "090"
             "5{Enter}"
             "2010"
             "3{Enter}"
             "2,5{Enter}"
             "700{Enter}"
             "070"
             "5{Enter}" +
             "{Enter}" + std::string(kWorksAndSave) + "{Esc}S");
  const auto stored = Stored("10300");
  ASSERT_TRUE(stored) << screens.back();
  const PlotRecord& p = *stored;
  EXPECT_EQ(p.Text(CIDP), "3");
  EXPECT_EQ(p.Text(STP(3)), "0030000");
  EXPECT_EQ(p.Text(SIP(3)), "00000");
  EXPECT_EQ(p.Text(FPP(3)), "0020");
  EXPECT_EQ(p.Text(DCP(3)), "00");  // no conifers, no diameter
  EXPECT_EQ(p.Text(PTP(3)), "000900");
  EXPECT_EQ(p.Text(STP(4)), "       ");
  EXPECT_EQ(p.Text(MCEQ), "003900");  // 1200 + 1800 + 900 q
  EXPECT_EQ(p.Text(AUP(3)), "2010");
  EXPECT_EQ(p.Text(SEP(3)), "00250");
  EXPECT_EQ(p.Text(MRP(3)), "00700");
  EXPECT_EQ(p.Text(MCP(3)), "000");
  EXPECT_EQ(p.Text(AUP(4)), "    ");
  EXPECT_EQ(p.Text(SCP(2)), "00350");
  EXPECT_EQ(p.Text(STCO), "01100");   // 4,5 + 3,5 + 3 ha
  EXPECT_EQ(p.Text(RTPA), "003200");  // 1000 + 1500 + 700 q
  EXPECT_EQ(p.Text(RCOT), "0030");    // 30 + 0 + 0 m3
}

TEST_F(CoppiceEntry, APlanYearBeforeTheSurveyMeansNoCutAndNothingToCut) {
  // 1990 for the first cut of a plot surveyed in 1995; what is then typed for it is not taken.
  RunCoppice(RegularCoppiceUpToItsPlan() +
             "1990"
             "4{Enter}"
             "4{Enter}"
             "1000{Enter}"
             "080"
             "30{Enter}"
             "2005"
             "6{Enter}"
             "5,5{Enter}"
             "1500{Enter}"
             "090"
             "5{Enter}" +
             "{Enter}" + std::string(kWorksAndSave) + "{Esc}S");
  const auto stored = Stored("10300");
  ASSERT_TRUE(stored) << screens.back();
  const PlotRecord& p = *stored;
  EXPECT_EQ(p.Text(AUP(1)), "0000");
  EXPECT_EQ(p.Text(SCP(1)), "00000");
  EXPECT_EQ(p.Text(SEP(1)), "00000");
  EXPECT_EQ(p.Text(MRP(1)), "00000");
  EXPECT_EQ(p.Text(RMP(1)), "000");
  EXPECT_EQ(p.Text(MCP(1)), "000");
  EXPECT_EQ(p.Text(STCO), "00600");  // the second cut's 6 ha only
  EXPECT_EQ(p.Text(RTPA), "001500");
  EXPECT_EQ(p.Text(RCOT), "0000");
}

TEST_F(CoppiceEntry, PlotSurfacesMayDifferFromTheTotalByHalfAHectareAndNoMore) {
  // 1 + 10 + 0,4 ha = 11,4 ha of parts: 12 ha is 0,6 too many, 11,9 ha only 0,5.
  RunCoppice(CoppicePlotMask("A", "{Esc}S",
                             "12{Enter}1{Enter}10{Enter}0,4{Enter}~"
                             "11,9{Enter}{Enter}{Enter}{Enter}~"));
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_THAT(RowOf(screens[0], 25), HasSubstr("I dati delle superfici sono incongruenti"));
  EXPECT_EQ(FieldAt(kC1, 0), "STOT");
  EXPECT_THAT(RowOf(screens[1], 25), ::testing::Not(HasSubstr("incongruenti")));
  EXPECT_EQ(FieldAt(kC1, 1), "SPEC");
}

TEST_F(CoppiceEntry, AltitudesAspectAndSpeciesSharesOfMaskC1AreChecked) {
  const std::string site =
      "1100"
      "1200"
      "1300~"  // the plot's altitude below its lowest
      "1250"
      "1200"
      "1300"
      "{Enter}"
      "90{Enter}~";  // no sign: only 0 or 180 degrees
  const std::string species =
      "CAS60{Enter}A"
      "RPS30{Enter}B"
      "OSC5{Enter}B" +
      Enters(8) + "~" +  // 95 % at the sixth share
      "50{Enter}{Enter}"
      "{Enter}55{Enter}~"  // above the first species' 50 %
      "45{Enter}{Enter}"
      "{Enter}5{Enter}{Enter}" +
      Enters(9) + "~";
  RunCoppice(CoppicePlotMask("D", species, "12{Enter}1{Enter}10{Enter}1{Enter}", site) + "{Esc}S");
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_THAT(RowOf(screens[0], 25), HasSubstr("I dati delle altezze sono incongruenti"));
  EXPECT_EQ(FieldAt(kC1, 0), "ALTI");
  EXPECT_THAT(RowOf(screens[1], 16), HasSubstr("Esposizione  000"));
  EXPECT_EQ(FieldAt(kC1, 1), "ASSO");
  EXPECT_THAT(RowOf(screens[2], 25), HasSubstr("I dati delle percentuali sono incongruenti"));
  EXPECT_EQ(FieldAt(kC1, 2), "PER(1)");
  EXPECT_EQ(FieldAt(kC1, 3), "PER(2)");
  EXPECT_EQ(FieldAt(kC3, 4), "CIDP");  // 50 + 45 + 5 %: on to the cuts
}

TEST_F(CoppiceEntry, WithoutImprovementWorksTheirYearShowsZerosAndSurfaceAndMassAreNone) {
  // The regular coppice of two cuts, its works in year 0: a surface typed for them is not
  // taken.
  RunCoppice(RegularCoppiceUpToItsPlan() + RegularPlan() + "{Enter}" +
             "0{Enter}~5{Enter}~{Enter}~S~{Esc}S");
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(FieldAt(kC5, 0), "SOPM");
  EXPECT_THAT(RowOf(screens[0], 22), HasSubstr("Anno delle opere 0000"));
  EXPECT_EQ(FieldAt(kC5, 1), "ROPM");
  EXPECT_THAT(RowOf(screens[1], 22), HasSubstr("superficie ha 000,00"));
  EXPECT_THAT(RowOf(screens[2], 24), HasSubstr("SALVATAGGIO DATI ?     (S/N)"));
  EXPECT_THAT(RowOf(screens[2], 22), HasSubstr("massa q 00000"));
  const auto stored = Stored("10300");
  ASSERT_TRUE(stored) << screens.back();
  EXPECT_EQ(stored->Text(AOPM), "0000");
  EXPECT_EQ(stored->Text(SOPM), "00000");
  EXPECT_EQ(stored->Text(ROPM), "00000");
  // Shown again from the table, mask C5 reads the same.
  screens.clear();
  cursors.clear();
  RunCoppice("{Enter}{Enter}{Enter}~{End}~{Esc}{Esc}S");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_THAT(RowOf(screens[1], 22), HasSubstr("Anno delle opere 0000"));
  EXPECT_THAT(RowOf(screens[1], 22), HasSubstr("superficie ha 000,00"));
  EXPECT_THAT(RowOf(screens[1], 22), HasSubstr("massa q 00000"));
}

TEST_F(CoppiceEntry, PgUpOnTheLastMaskGoesBackAlongTheRouteOfTheForm) {
  // PgUp as the first key on the first field that mask C5 offers the form.
  struct Case {
    const char* form;
    std::string up_to_c5;
    int mask;
    const char* field;
  };
  const Case kCases[] = {
      {"regular", RegularCoppiceUpToItsPlan() + RegularPlan() + "{Enter}", kC4, "AUP(1)"},
      {"to convert",
       CoppicePlotMask("D") + TwoConversionCuts() +
           SpecialInformation("2"
                              "{Enter}"
                              "2") +
           "{Enter}",
       kC3, "CIDP"},
      {"ageing",
       CoppicePlotMask("I") +
           "08"
           "35"
           "060"
           "24"
           "000"
           "{Enter}" +
           SpecialInformation("2500{Enter}"
                              "3"
                              "{Enter}{Enter}") +
           "{Enter}",
       kC3, "DECI"},
  };
  for (const Case& c : kCases) {  // each case enters the plot anew and leaves it unsaved
    screens.clear();
    cursors.clear();
    RunCoppice(c.up_to_c5 + "~{PgUp}~{Esc}S");
    ASSERT_EQ(screens.size(), 2u) << c.form;
    EXPECT_THAT(screens[0], HasSubstr("maschera  C5")) << c.form;
    EXPECT_EQ(FieldAt(c.mask, 1), c.field) << c.form;
  }
}

TEST_F(CoppiceEntry, CutSurfacesThatDoNotAddUpSendTheCursorBackWithTheSurfacesMessage) {
  RunCoppice(CoppicePlotMask("A") + "2" + "5{Enter}1{Enter}4,5{Enter}0,5{Enter}" +
             "~" +                                               // 6 ha of parts in 5 ha
             std::string(kFirstRegularCut) + "6{Enter}" + "~" +  // 5 + 6 ha of 12
             "{Esc}S");
  ASSERT_EQ(screens.size(), 2u);
  for (const std::string& screen : screens) {
    EXPECT_THAT(screen, HasSubstr("I dati delle superfici sono incongruenti"));
  }
  EXPECT_EQ(FieldAt(kC2, 0), "STP(1)");
  EXPECT_EQ(FieldAt(kC2, 1), "STP(1)");
  EXPECT_FALSE(Stored("10300"));
}

TEST_F(CoppiceEntry, ConifersToCutAboveTheConiferMassSendTheCursorBackWithTheMassesMessage) {
  RunCoppice(CoppicePlotMask("A") +
             TwoRegularCuts("005"
                            "15") +
             "{Enter}" +
             SpecialInformation("2"
                                "40{Enter}"
                                "2") +
             "{Enter}" + RegularPlan("30{Enter}", "20{Enter}") +
             "~" +                                  // 30 + 20 m3 of the plot's 40
             "{Enter}" + "10{Enter}" + Enters(6) +  // the second cut as it was
             "~" + "{Enter}" + std::string(kWorksAndSave) + "{Esc}S");
  EXPECT_THAT(screens[0], HasSubstr("I dati delle masse sono incongruenti"));
  EXPECT_EQ(FieldAt(kC4, 0), "RMP(1)");  // back into the first cut, just before its conifers
  EXPECT_THAT(screens[1], HasSubstr("FINE MASCHERA:   battere  RETURN  per proseguire"));
  EXPECT_EQ(StoredText("10300", MCP(1)), "010");
  EXPECT_EQ(StoredText("10300", RCOT), "0030");
}

TEST_F(CoppiceEntry, AHighForestPlotKeyIsRefusedAndACoppiceOneLoadsItsPlot) {
  StorePlot(StoredPlot("10240", "333234232", "1", "001", "BOSCO ALTO"));
  StorePlot(StoredPlot("10250", "333234232", "5", "001", "CEDUO DEL RIO"));
  const auto high_forest = Stored("10240");
  pc.console.Type("{Enter}{Enter}10240");
  pc.console.TypeAhead("~");  // seen during the message's pause
  RunCoppice("~10250~{Esc}S");
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_THAT(screens[0], HasSubstr("Particella già esistente di tipo FUSTAIA o INCOLTO"));
  EXPECT_THAT(screens[1], ::testing::Not(HasSubstr("BOSCO ALTO")));
  EXPECT_EQ(FieldAt(kC1, 1), "PAR1");  // the plot number is asked again
  EXPECT_THAT(screens[2], HasSubstr("CEDUO DEL RIO"));
  EXPECT_EQ(FieldAt(kC1, 2), "SOTB");
  EXPECT_EQ(Stored("10240"), high_forest);
}

TEST_F(CoppiceEntry, BrowsingAPlanWithoutCoppicePlotsSaysSoAndShowsNoOtherPlot) {
  StorePlot(StoredPlot("10240", "333234232", "1", "001", "BOSCO ALTO"));
  StorePlot(StoredPlot("10010", "333234232", "5", "002", "ALTRO PIANO"));
  pc.console.Type("{Enter}{Enter}{Enter}");
  pc.console.TypeAhead("~");  // seen during the message's pause
  RunCoppice("~{Esc}S");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_THAT(screens[0], HasSubstr("PIANO di ASS. senza CEDUO"));
  for (const std::string& screen : screens) {
    EXPECT_THAT(screen, ::testing::Not(HasSubstr("ALTRO PIANO")));
    EXPECT_THAT(screen, ::testing::Not(HasSubstr("BOSCO ALTO")));
  }
  EXPECT_EQ(FieldAt(kC1, 1), "PAR1");
}

// After a save a new plot begins with the values of the one saved: they are there to be
// taken field by field.
TEST_F(CoppiceEntry, ANewPlotAfterASaveStartsFromTheSavedPlotsValues) {
  RunCoppice(CoppicePlotMask("I") + AgeingToSave("{Enter}", "~{Enter}{Enter}10310~{Enter}~{Esc}S"));
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(FieldAt(kC1, 0), "PIAS");
  EXPECT_THAT(RowOf(screens[1], 6), ::testing::Not(HasSubstr("0101")));  // a blank mask
  EXPECT_EQ(FieldAt(kC1, 1), "SOTB");
  EXPECT_THAT(RowOf(screens[2], 6), HasSubstr("Sottobacino 0101"));
  EXPECT_TRUE(Stored("10300"));
  EXPECT_FALSE(Stored("10310"));  // leaving never saves
}

// A coppice species that is not among the species of the volume tables has no table digit,
// whatever was looked up before it (here its own coppice code, whose name ends in a digit).
TEST_F(CoppiceEntry, ACoppiceSpeciesWithoutVolumeTableGetsNoTableDigit) {
  IndexedTableStore& store = pc.machine.store();
  OpenCodeTable(store);
  store.Insert(kCodeTableFile, CodeRecord::Make('L', "QQQ", "Quercia del Korbal 2").Bytes());
  store.Close(kCodeTableFile);
  RunCoppice(CoppicePlotMask("E", "QQQ100{Enter}A" + Enters(15)) + "~" + AgeingToSave("{Enter}"));
  EXPECT_EQ(FieldAt(kC3, 0), "DECI");  // natural evolution: the ageing data
  EXPECT_EQ(StoredText("10300", SPE(1)), "QQQ");
  EXPECT_EQ(StoredText("10300", TAC(1)), "A ");
  EXPECT_EQ(StoredText("10300", FRST), "EVOLUZIONE NAT.   ");
}

}  // namespace
}  // namespace qvt::testing
