#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entry/entry_test_support.h"
#include "lib/stand/stand_facts.h"

namespace qvt::testing {
namespace {

using namespace plot;
using ::testing::HasSubstr;

// Mask F1 of plot 10230 of plan 001_1 up to the species, for a survey method and structure.
std::string PlotMask(std::string_view method, std::string_view structure) {
  return std::string("{Enter}{Enter}") +  // plan 001, revision 1: as configured
         "1023" + "0" +                   // plot 1 023, sub-plot 0
         "0101"
         "2300100"
         "101"
         "102"
         "Bosco delle Rane{Enter}"
         "F 12 MAPP 4{Enter}" +
         "{Enter}{Enter}{Enter}{Enter}" +  // no reference plots
         "35,5{Enter}"
         "10{Enter}"
         "20{Enter}"
         "5{Enter}"
         "PA" +  // surfaces
         "1995" +
         std::string(method) + std::string(structure) + "{Enter}" + "P{Enter}" +
         "FAGETUM{Enter}"
         "FAG"
         "{Enter}" +  // belt, forest types
         "1200"
         "1000"
         "1400"
         "+"
         "90{Enter}" +  // altitudes, aspect
         "3"
         "3"
         "3"
         "2"
         "3"
         "4"
         "2"
         "3"
         "2"
         "2"
         "1";  // site classes
}

class HighForestEntry : public EntryTest {};

TEST_F(HighForestEntry, ACalliperCountIsSavedAndHandedToTheTallySheetAfterMaskF2) {
  Run(PlotMask("1", "D") +
      "FAS"
      "ABA"
      "{Enter}{Enter}{Enter}{Enter}" +  // species
      "~" +
      "25"
      "27"
      "47"
      "120"
      "2"
      "1"
      "2" +  // statures, ages, regeneration
      "02"
      "1,5{Enter}"
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
      "{Enter}{Enter}{Enter}" +  // uneven-aged types
      "2"
      "1"
      "1"
      "2"
      "1,5{Enter}"
      "1"
      "{Enter}"
      "1"
      "{Enter}"
      "1"
      "{Enter}"
      "2" +
      "{Enter}{Enter}"
      "2,5{Enter}"
      "2"
      "1"
      "{Enter}{Enter}{Enter}");
  ASSERT_EQ(Log().tally_blocks.size(), 1u) << pc.Screen();
  EXPECT_EQ(FieldAt(2, 0), "STAT");
  const PlotEntryBlock& block = Log().tally_blocks[0];
  EXPECT_EQ(block.current_mask, 3);
  const auto stored = Stored("10230");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, block.record);
  EXPECT_EQ(stored->Text(STOT), "0355000");
  EXPECT_EQ(stored->Text(SBOS), "02000");
  EXPECT_EQ(stored->Text(AN19), "19");
  EXPECT_EQ(stored->Text(ANNO), "95");
  EXPECT_EQ(stored->Text(RIL2), "CAVALLETTAMENTO TOTALE   ");
  EXPECT_EQ(stored->Text(FRST), "DISETANEA         ");
  EXPECT_EQ(stored->Text(FUNZ), "PRODUTTIVA  ");
  EXPECT_EQ(stored->Text(SPE(1)), "FAS");
  EXPECT_EQ(stored->Text(SPE(2)), "ABA");
  EXPECT_EQ(stored->Text(DMAT), "45");  // 47 cm: the nearest multiple of 5
  EXPECT_EQ(stored->Text(KIL1), "150");
  EXPECT_EQ(stored->Text(INCR), "25");
  EXPECT_EQ(stored->Key(), "001_110230");
  EXPECT_EQ(stored->Bytes().substr(1790), "\r\n");
}

}  // namespace
}  // namespace qvt::testing
