#include "lib/stand/coppice_totals.h"

#include <gtest/gtest.h>

#include "lib/numbers/digit_text.h"
#include "stand_fixture.h"

namespace qvt {
namespace {

using namespace plot;
using testing::PlotWith;

// Two conversion cuts at the widest their columns allow: 9999,99 q/ha and 999,99 m3/ha of
// conifers over 999,99 + 999,99 ha each. The products (about 2 x 10^11) are far beyond 32 bits.
PlotRecord HugeConversion() {
  return PlotWith({{FRST, "DA CONVERTIRE"},
                   {PTP(1), "999999"},
                   {PTP(2), "999999"},
                   {COC(1), "99999"},
                   {COC(2), "99999"},
                   {SBP(1), "99999"},
                   {SPP(1), "99999"},
                   {SBP(2), "99999"},
                   {SPP(2), "99999"}});
}

TEST(CoppiceTotals, ConversionMassesAreFormedWithoutOverflowAndTooLongOnesStoredAsAsterisks) {
  const PlotRecord plot = HugeConversion();
  ASSERT_EQ(CoppiceFormOf(plot), coppice::kToConvert);
  // 2 x 999999 x 199998 / 10000 = 39999560,0004 q; 2 x 99999 x 199998 / 10000 = 3999920,0004.
  EXPECT_EQ(CoppiceMass(plot, coppice::kToConvert), 39999560);
  EXPECT_EQ(ConversionConiferMass(plot), 3999920);
  EXPECT_EQ(DigitText(double(CoppiceMass(plot, coppice::kToConvert)), 6), "******");
  // (1000 + 1000) ha x 10000 q/ha; the half hectares and quintals round to even.
  EXPECT_EQ(ConversionCutLimit(plot, PTP, 1), 20000000);
  const PlotRecord halves = PlotWith({{SBP(1), "00450"}, {SPP(1), "00050"}, {COC(1), "01250"}});
  EXPECT_EQ(ConversionCutLimit(halves, COC, 1), (4 + 0) * 12);
}

TEST(CoppiceTotals, FormsAndPlanTotals) {
  struct Case {
    std::string_view frst;
    int form;
  };
  for (const Case& c : {Case{"A REGIME", 1}, Case{"DA CONVERTIRE", 2}, Case{"EVOLUZIONE NAT.", 3},
                        Case{"IN INVECCHIAMENTO", 4}, Case{"", 0}}) {
    EXPECT_EQ(CoppiceFormOf(PlotWith({{FRST, c.frst}})), c.form) << c.frst;
  }
  // Blank cuts count 0; a regular coppice sums its four cuts, a conversion its two.
  const PlotRecord plot = PlotWith({{PTP(1), "001200"},
                                    {PTP(4), "000300"},
                                    {SCP(1), "00450"},
                                    {SCP(3), "00100"},
                                    {MRP(2), "01500"},
                                    {MCP(4), "030"},
                                    {SCC(1), "00400"},
                                    {SCC(2), "00600"},
                                    {PUC(2), "00360"},
                                    {MCC(1), "020"},
                                    {NCP(2), "005"},
                                    {NCP(3), "010"}});
  EXPECT_EQ(CoppiceMass(plot, coppice::kRegular), 1500);
  EXPECT_EQ(RegularConiferCount(plot), 15);
  EXPECT_EQ(RegularPlanTotals(plot), (CoppicePlanTotals{550, 1500, 30}));
  EXPECT_EQ(ConversionPlanTotals(plot), (CoppicePlanTotals{1000, 360, 20}));
  EXPECT_EQ(CoppiceMass(plot, coppice::kAgeing), -1);  // entered, not computed
}

}  // namespace
}  // namespace qvt
