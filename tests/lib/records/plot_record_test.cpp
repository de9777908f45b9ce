/*
 * Checks the byte layout of the plot record and the way values go in and out of it. The column
 * table must cover the record without gap or overlap, because array elements, the key and the
 * closing CR LF are all found by offset. Numbers are stored as digits without a decimal point, so
 * writing and reading must agree on each column's scale.
 */
#include "lib/records/plot_record.h"

#include <gtest/gtest.h>

namespace qvt {
namespace {

using namespace plot;

TEST(PlotRecord, ColumnsTileTheRecordAndElementsFollowTheirRule) {
  int offset = 0;
  for (const auto& column : kPlotColumns) {
    EXPECT_EQ(column.offset, offset) << column.name;
    EXPECT_EQ(column.elements * column.element_width, column.width) << column.name;
    offset += column.width;
  }
  EXPECT_EQ(offset, kPlotRecordLength);
  EXPECT_EQ(NA(2, 1).Offset(), 423);  // species vary fastest
  EXPECT_EQ(NA(1, 2).Offset(), 443);
  // Six elements of 4 bytes make 24 bytes per step of the second subscript: 419 + 5 x 4 + 15 x 24
  // = 799, and the last element ends at 803.
  EXPECT_EQ(NA(6, 16).Offset() + 4, 419 + 384);
  EXPECT_EQ(SPE(3).Offset(), 251 + 6);
  EXPECT_EQ(PlotColumnNumber("     NTd"), NTD.number);
}

TEST(PlotRecord, KeyPartsAndSaveTail) {
  PlotRecord record;
  record.SetText(PIAS, "001");
  record.SetText(REVP, "A");
  record.SetText(PAR1, "1");
  record.SetText(PAR2, "023");
  record.SetText(SUBP, "0");
  // The test sets neither the underscore of the plan code nor the CR LF at the end, yet both must
  // be there after this call.
  record.PrepareForSave();
  EXPECT_EQ(record.PlanCode(), "001_A");
  EXPECT_EQ(record.Key(), "001_A10230");
  EXPECT_EQ(record.Bytes().substr(1790), "\r\n");
  EXPECT_EQ(record.Bytes()[500], '\0');  // columns no step fills keep their zero bytes
}

TEST(PlotRecord, DigitsAreScaledRoundedAndNeverCut) {
  struct Case {
    Field field;
    double value;
    const char* stored;
  };
  const Case cases[] = {
      {STOT, 35.51, "0355100"},   // 4 decimals
      {SBOS, 0.29, "00029"},      // 0,29 stores 29 hundredths exactly
      {SPOT, 30.85, "308"},       // half to even: 308.5 -> 308
      {SPOT, 30.75, "308"},       // 307.5 -> 308
      {NATP, 1234567, "******"},  // too long for its column
      {VATS(2), 12.345, "0001234"},
  };
  for (const auto& c : cases) {
    PlotRecord record;
    record.SetDigits(c.field, c.value);
    EXPECT_EQ(record.Text(c.field), c.stored) << c.field.column.info().name;
  }
  PlotRecord record;
  record.SetText(SBOS, "00029");
  EXPECT_DOUBLE_EQ(record.Value(SBOS), 0.29);
  EXPECT_DOUBLE_EQ(record.Value(SIMP), 0);  // zero bytes count as zero
}

}  // namespace
}  // namespace qvt
