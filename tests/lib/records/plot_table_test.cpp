/*
 * Exercises the plot database from opening to saving, and the code look-up behind the coded
 * fields. Each test starts from a small code list that the fixture writes and turns into the code
 * table, and plots are built from their ten-character key. Saving works on two records: the one
 * stored, and a blank that is made ready for the next new plot. The plan for that next plot comes
 * from the environment file.
 */
#include "lib/records/plot_table.h"

#include <gtest/gtest.h>

#include "lib/records/code_table.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using namespace plot;
using testing::TestPc;

class PlotTableTest : public ::testing::Test {
 protected:
  // The list must be on disk before the rebuild, which makes the code table from it; the tests
  // look up its one species and one plan.
  PlotTableTest() : pc(637, false) {
    pc.home.Write("C/QVT/DATIQVT/CODQVT.DAT",
                  "S,ABA     ,Abete bianco                                1\r\n"
                  "A,001_1   ,Piano uno\r\n");
    RebuildCodeTable(pc.machine, kQuietRebuild);
  }
  // Cuts a key into its columns: "001_110230" gives 001, 1, 1, 023 and 0. Position 3, the
  // underscore, is skipped and left for the save to fill.
  static PlotRecord Plot(std::string_view key) {
    PlotRecord record;
    record.SetText(PIAS, key.substr(0, 3));
    record.SetText(REVP, key.substr(4, 1));
    record.SetText(PAR1, key.substr(5, 1));
    record.SetText(PAR2, key.substr(6, 3));
    record.SetText(SUBP, key.substr(9, 1));
    return record;
  }
  IndexedTableStore& store() { return pc.machine.store(); }
  TestPc pc;
};

TEST_F(PlotTableTest, OpeningCreatesTheDatabaseWithItsIndexesOnlyWhenMissingOrEmpty) {
  pc.home.Write("C/QVT/DATIQVT/DATITQVT.MDB", "");  // an empty file is no database
  OpenPlotTable(pc.machine);
  ASSERT_TRUE(store().IsOpen(kPlotTableFile));
  ASSERT_TRUE(store().IsOpen(kCodeTableFile));
  EXPECT_TRUE(SeekCode(store(), 'A', "001_1"));  // file 3 with Ind selected
  store().SetIndex(kPlotTableFile, kPlanIndex);
  store().SetIndex(kPlotTableFile, kPlotKeyIndex);
  PlotRecord blank;
  PlotRecord record = Plot("001_110230");
  SavePlotRecord(store(), record, blank);
  OpenPlotTable(pc.machine);  // again: the plots stay
  // A database made anew by the second opening would count 0.
  EXPECT_EQ(store().Count(kPlotTableFile), 1);
}

TEST_F(PlotTableTest, SavingInsertsANewKeyAndReplacesAKnownOne) {
  OpenPlotTable(pc.machine);
  PlotRecord blank;
  PlotRecord record = Plot("002_1A0011");
  record.SetText(LOCA, "Prima versione");
  SavePlotRecord(store(), record, blank);
  PlotRecord other = Plot("002_1A0021");
  SavePlotRecord(store(), other, blank);
  record.SetText(LOCA, "Seconda versione");
  // The third save has the key of the first, so two records remain and the first one carries the
  // new text.
  SavePlotRecord(store(), record, blank);

  EXPECT_EQ(store().Count(kPlotTableFile), 2);
  // The key goes in as five parts without the underscore, in the order plan, revision, then the
  // three plot parts.
  store().SeekEqual(kPlotTableFile, {"002", "1", "A", "001", "1"});
  ASSERT_FALSE(store().AtEnd(kPlotTableFile));
  const PlotRecord stored(store().Retrieve(kPlotTableFile));
  EXPECT_EQ(stored.Text(LOCA).substr(0, 16), "Seconda versione");
  EXPECT_EQ(stored.Text(UNDS), "_");
  EXPECT_EQ(stored.Bytes().substr(1790), "\r\n");
  EXPECT_EQ(blank.PlanCode(), "002_1");  // the next new record starts on the saved plan
  EXPECT_EQ(blank.Text(PAR1), std::string(1, '\0'));
}

TEST_F(PlotTableTest, AfterTheLastMaskTheNextPlotIsOfTheConfiguredPlan) {
  // With two COD3 lines the last one counts, and its value is cut to the five characters of a plan
  // code: 003_1abc gives 003_1.
  pc.home.Write("C/QVT/DATIQVT/AMBIEQVT.DAT", "COD3,001_1   \r\nCOD3,003_1abc\r\n");
  PlotRecord record = Plot("002_1A0011");
  record.SetText(LOCA, "Bosco");
  ASSERT_EQ(ReadConfiguredPlan(pc.disks, record), "003_1");
  EXPECT_EQ(record.Key(), "003_1A0011");  // only the plan part of the key
  record = Plot("002_1A0011");
  record.SetText(LOCA, "Bosco");
  // Unlike ReadConfiguredPlan, this also blanks the five plot characters of the key; the other
  // columns, such as LOCA, carry over to the next plot.
  PrepareNextPlot(record, "003_1");
  EXPECT_EQ(record.Key(), "003_1     ");
  EXPECT_EQ(record.Text(LOCA).substr(0, 5), "Bosco");

  // Without a COD3 line there is no plan to return, and the record must stay as it was.
  pc.home.Write("C/QVT/DATIQVT/AMBIEQVT.DAT", "FLG1,1\r\n");
  PlotRecord untouched;
  EXPECT_EQ(ReadConfiguredPlan(pc.disks, untouched), std::nullopt);
  EXPECT_EQ(untouched, PlotRecord());
}

TEST_F(PlotTableTest, CodedFieldsAndTheirLookUp) {
  struct Case {
    const char* field;
    char type;
  };
  // Field names are right-aligned in nine characters, and a blank type means that the field takes
  // no code. The two parts of a plan code both lead to type A.
  for (const Case& c : {Case{"     PIAS", 'A'}, Case{"     REVP", 'A'}, Case{"     SOTB", 'B'},
                        Case{"     UNAM", 'C'}, Case{"     IGM2", 'I'}, Case{"     TIF1", 'T'},
                        Case{"     CING", 'V'}, Case{"      SPE", 'S'}, Case{"     SDCE", 'L'},
                        Case{"      TAC", 'S'}, Case{"      NTd", ' '}, Case{"     LOCA", ' '}}) {
    EXPECT_EQ(CodeTypeForField(c.field), c.type) << c.field;
  }

  OpenPlotTable(pc.machine);
  bool found = true;
  CodeRecord buffer = CodeRecord::Make(' ', "ABA", "");
  LookupCode(pc.machine, "      SPE", " O", "ABA", true, buffer, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(buffer.TrimmedName(), "Abete bianco                                1");
  EXPECT_TRUE(pc.console.Tones().empty());

  struct Miss {
    const char* mode;
    const char* typed;
    bool accepted;
    bool found_after;
    std::size_t tones;
  };
  // In mode " O" a miss is reported only for accepted input. In mode " F" letters are looked up
  // even when not accepted, while a number such as 123 passes with no tone.
  for (const Miss& m : {Miss{" O", "XYZ", true, false, 1}, Miss{" F", "XYZ", false, false, 1},
                        Miss{" F", "123", true, false, 0},
                        Miss{" O", "XYZ", false, true, 0}}) {  // not accepted: not looked up
    // Set to true each time, so that a false afterwards can only come from the call.
    found = true;
    buffer = CodeRecord::Make(' ', m.typed, "");
    // Tones pile up over the loop, so each case counts only those added since this point.
    const std::size_t before = pc.console.Tones().size();
    LookupCode(pc.machine, "      SPE", m.mode, m.typed, m.accepted, buffer, found);
    EXPECT_EQ(found, m.found_after) << m.mode << m.typed;
    EXPECT_EQ(pc.console.Tones().size() - before, m.tones) << m.mode << m.typed;
    if (m.tones) {
      EXPECT_EQ(pc.console.Tones().back(), (ToneRecord{300, 1}));
    }
  }
}

}  // namespace
}  // namespace qvt
