#include "platform/driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::TestPc;

TEST(Driver, AMissingProgramFileIsReportedAndEndsAProgramStartedByHand) {
  TestPc pc;
  pc.home.Write("C/QVT/MENU0QVT.EXE", "");  // present in the table, but not installed
  std::filesystem::remove(pc.home.path() / "C/QVT/MENU0QVT.EXE");
  pc.console.Type("x");
  EXPECT_EQ(pc.RunByHand("menu0qvt"), 1);
  EXPECT_THAT(pc.Row(24), HasSubstr("MENU0QVT.EXE: programma non trovato"));
}

TEST(Driver, BatchFilesRunTheirProgramsAndSkipRemarks) {
  TestPc pc;
  pc.home.Write(
      "C/QVT/PROVA.BAT",
      "@ECHO OFF\r\nREM nothing\r\nCOPY QVT.BAT COPIA.BAT\r\nREN COPIA.BAT ALTRA.BAT\r\n");
  EXPECT_EQ(pc.Run("PROVA"), 0);
  EXPECT_TRUE(pc.home.Exists("C/QVT/ALTRA.BAT"));
  EXPECT_FALSE(pc.home.Exists("C/QVT/COPIA.BAT"));
}

}  // namespace
}  // namespace qvt
