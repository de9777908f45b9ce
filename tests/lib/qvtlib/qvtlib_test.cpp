/*
 * Checks small screen and file helpers on a simulated PC. Boxes are read back from screen memory
 * as raw character codes, while the file helpers are judged by their result and by what is left on
 * the disk. The video adapter is probed in one test, and its code is stored and read through a
 * small text file in another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/file_test.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using testing::TestPc;

// Reads page 0, both end columns included, as unconverted code page bytes, so that the expected
// borders can be written as hex escapes.
std::string RowChars(TestPc& pc, int row, int from, int to) {
  std::string text;
  for (int c = from; c <= to; ++c) text += static_cast<char>(pc.machine.screen().At(0, row, c).ch);
  return text;
}

TEST(DrawBox, DrawsCornersEdgesAndSidesAndLeavesTheInside) {
  TestPc pc(637, false);
  pc.machine.screen().Put(3, 5, "x", 0x07);
  // Halves round to even, so the left edge is column 2; rounding up would put it in column 3.
  DrawBox(pc.machine, 15, 1, 0, kDoubleLineBox, 2.5, 2, 6, 4);  // 2.5 rounds to 2
  EXPECT_EQ(RowChars(pc, 2, 2, 6), "\xC9\xCD\xCD\xCD\xBB");
  EXPECT_EQ(RowChars(pc, 3, 2, 6), "\xBA  x\xBA");
  EXPECT_EQ(RowChars(pc, 4, 2, 6), "\xC8\xCD\xCD\xCD\xBC");
  EXPECT_EQ(pc.machine.screen().At(0, 2, 2).attr, Attribute(15, 1));
  EXPECT_EQ(pc.machine.screen().CurrentAttribute(), Attribute(15, 1));  // colours stay set
}

// The three calls use separate rows, so one drawing cannot hide a mistake in another.
TEST(DrawBox, DegenerateBoxesAndStyles) {
  TestPc pc(637, false);
  DrawBox(pc.machine, 7, 0, 0, kHalfBlockBox, 1, 5, 4, 5);  // top = bottom: bottom row wins
  EXPECT_EQ(RowChars(pc, 5, 1, 4), "\xDB\xDC\xDC\xDB");
  DrawBox(pc.machine, 7, 0, 0, kSingleLineBox, 10, 7, 11, 9);  // no edge characters
  EXPECT_EQ(RowChars(pc, 7, 10, 12), "\xDA\xBF ");
  EXPECT_EQ(RowChars(pc, 8, 10, 11), "\xB3\xB3");
  DrawBox(pc.machine, 7, 0, 0, 5, 20, 10, 30, 12);  // no such style
  EXPECT_EQ(RowChars(pc, 10, 20, 30), std::string(11, ' '));
}

// A file of length zero counts as missing and is deleted by the check, while one with content is
// left unchanged. Names match in either case.
TEST(FileExists, EmptyFilesGoMissingOnesAreNotCreated) {
  TestPc pc(637, false);
  pc.home.Write("C/QVT/EMPTY.DAT", "");
  pc.home.Write("C/QVT/ONE.DAT", "x");
  EXPECT_EQ(FileExists(pc.machine, "empty.dat"), 0);
  EXPECT_FALSE(pc.home.Exists("C/QVT/EMPTY.DAT"));
  EXPECT_EQ(FileExists(pc.machine, "MISSING.DAT"), 0);
  EXPECT_FALSE(pc.home.Exists("C/QVT/MISSING.DAT"));
  EXPECT_EQ(FileExists(pc.machine, "NOFOLDER\\X.DAT"), 0);
  EXPECT_FALSE(pc.home.Exists("C/QVT/NOFOLDER"));
  EXPECT_EQ(FileExists(pc.machine, "One.Dat"), 1);
  EXPECT_EQ(pc.home.Read("C/QVT/ONE.DAT"), "x");
}

TEST(ProbeVideoAdapter, EachAdapterGivesItsCode) {
  for (int code : {637, 701, 634, 3, 4, 2, 1}) {
    TestPc pc(code, false);
    EXPECT_EQ(ProbeVideoAdapter(pc.machine), code);
    // The probe has to leave the screen in text mode on each of these adapters.
    EXPECT_FALSE(pc.machine.graphics().InGraphics());
  }
}

TEST(AdapterFile, ReadsTheFirstItemAndFallsBackToMonochrome) {
  struct Case {
    const char* content;  // nullptr: no file
    int code;
  };
  // Code 1 stands in for a missing or empty file. Text that is not a number gives 0 instead, and
  // reading stops at a comma.
  const Case cases[] = {{nullptr, 1},       {"", 1},        {"637\r\n", 637},
                        {"634,x\r\n", 634}, {"abc\r\n", 0}, {" 3\r\n", 3}};
  for (const auto& c : cases) {
    TestPc pc(637, false);
    if (c.content) pc.home.Write("C/QVT/MODO-ADP.TMP", c.content);
    EXPECT_EQ(ReadAdapterCode(pc.machine), c.code) << (c.content ? c.content : "(none)");
  }
  TestPc pc(637, false);
  WriteAdapterCode(pc.machine, 637);
  EXPECT_EQ(pc.home.Read("C/QVT/MODO-ADP.TMP"), "637\r\n");
}

}  // namespace
}  // namespace qvt
