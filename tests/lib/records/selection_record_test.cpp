/*
 * Checks the two files that carry a selection: the record of its criteria and the list of plots.
 * Each is written through its own writer, compared byte by byte with the expected layout, and read
 * back. A missing file must read as no record or as an empty list, not as an error. The plot list
 * is also written by a writer that is never closed by hand.
 */
#include "lib/records/selection_record.h"

#include <gtest/gtest.h>

#include "lib/records/plot_list.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using testing::TestHome;

TEST(SelectionRecord, FieldsTileTheRecordInOrder) {
  int offset = 0;
  for (const SelectionField& field : selection::kFields) {
    EXPECT_EQ(field.offset, offset) << field.name;
    offset += field.width;
  }
  EXPECT_EQ(offset, kSelectionRecordLength);
  EXPECT_EQ(selection::TIPA.width, kScopeSlots * kScopeCodeWidth);
}

TEST(SelectionRecord, RoundTripKeepsEveryByteInItsPlace) {
  TestHome home(false);
  Disks disks(home.path());
  EXPECT_EQ(ReadSelectionRecord(disks), std::nullopt);

  SelectionRecord record;
  record.SetText(selection::ScopeType, "Bac.");
  // Given without padding, this code is filled with blanks to the seven characters of a slot;
  // slots count from 1.
  record.SetScopeCode(1, "0101");
  record.SetScopeCode(9, "0302   ");
  record.SetText(selection::ALMI, "0800");
  record.SetText(selection::ALMA, "1200");
  record.SetText(selection::FRST, "COETANEA");
  record.SetText(selection::EEPI, "P");
  WriteSelectionRecord(disks, record);

  const std::string bytes = home.Read("C/QVT/DATIQVT/DATIRIEP.DAT");
  // Fatal, since the checks below index up to byte 187, the last of the record.
  ASSERT_EQ(bytes.size(), 188u);
  EXPECT_EQ(bytes.substr(0, 11), "Bac.0101   ");
  EXPECT_EQ(bytes.substr(60, 7), "0302   ");  // slot 9 at 4 + 7 x 8
  EXPECT_EQ(bytes.substr(69, 8), "08001200");
  EXPECT_EQ(bytes.substr(142, 12), "COETANEA    ");
  EXPECT_EQ(bytes[187], 'P');
  EXPECT_EQ(bytes[67], '\0');  // never written

  const auto back = ReadSelectionRecord(disks);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, record);
  EXPECT_EQ(back->Number(selection::ALMI), 800);
  // A field that was never set holds zero bytes, and these count as blank just as spaces would.
  EXPECT_TRUE(back->IsBlank(selection::TRMI));  // binary zeros
  EXPECT_TRUE(back->IsBlank(selection::ScopeType) == false);
  EXPECT_EQ(back->ScopeCode(9), "0302   ");
}

TEST(PlotList, RoundTripTwelveBytesALineAndTheEmptyList) {
  TestHome home(false);
  Disks disks(home.path());
  EXPECT_TRUE(ReadPlotList(disks).empty());  // missing
  {
    PlotListWriter writer(disks);
    writer.Add("001_1", "10230");
    writer.Add("002_1", "A0011");
    writer.Add("001_1", "10230");  // a plan listed twice gives its plots twice
    writer.Close();
    EXPECT_EQ(writer.Count(), 3);
  }
  // Five characters of plan, five of plot and CR LF make the twelve bytes; the order of adding is
  // kept.
  EXPECT_EQ(home.Read("C/QVT/DATIQVT/LISTAPAR.DAT"), "001_110230\r\n002_1A0011\r\n001_110230\r\n");
  const std::vector<PlotListEntry> entries = ReadPlotList(disks);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].PIAS(), "002");
  EXPECT_EQ(entries[1].REVP(), "1");
  EXPECT_EQ(entries[1].PAR1(), "A");
  EXPECT_EQ(entries[1].PAR2(), "001");
  EXPECT_EQ(entries[1].SUBP(), "1");
  EXPECT_EQ(entries[1].PlanCode(), "002_1");

  {
    // Even with nothing added, the old lines must go and an empty file must remain.
    PlotListWriter writer(disks);  // a new run starts the list afresh
    writer.Close();
  }
  EXPECT_TRUE(home.Exists("C/QVT/DATIQVT/LISTAPAR.DAT"));
  EXPECT_EQ(home.Read("C/QVT/DATIQVT/LISTAPAR.DAT"), "");
  EXPECT_TRUE(ReadPlotList(disks).empty());
}

TEST(PlotList, LinesAddedBeforeLeavingAProgramReachTheDisk) {
  TestHome home(false);
  Disks disks(home.path());
  try {
    PlotListWriter writer(disks);
    writer.Add("003_1", "20010");
    // Close is skipped, so only the destructor can bring the line to disk. The handler below
    // matters: without one, the language does not promise that the stack is unwound.
    throw 1;  // End in the pause: the writer is destroyed on the way out
  } catch (int) {
  }
  // Read only after the handler, when the writer is already gone.
  EXPECT_EQ(ReadPlotList(disks), std::vector<PlotListEntry>{{"003_120010"}});
}

}  // namespace
}  // namespace qvt
