#include "platform/driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/errors.h"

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

// A program that arms a key over an object of its own and then fails.
bool g_trap_ran = false;
Next FailsWithATrap(Machine& machine, std::string_view) {
  machine.ArmTrap(key::kF2, [] { g_trap_ran = true; });
  throw FileError("DATIQVT\\MASC-C1.MAS", "maschera video danneggiata");
}
constexpr std::array kFailing = {ProgramInfo{"FAILING", FailsWithATrap, 0}};

// The key of a program that failed no longer runs its handler at the failure message: the
// handler's objects are gone with the program.
TEST(Driver, TheFailureMessageRunsNoHandlerOfTheFailedProgram) {
  TestPc pc;
  pc.UsePrograms(kFailing);
  pc.home.Write("C/QVT/FAILING.EXE", "");
  g_trap_ran = false;
  pc.console.Type("{F2}");
  EXPECT_EQ(pc.RunByHand("FAILING"), 1);
  EXPECT_FALSE(g_trap_ran);
  EXPECT_THAT(pc.Row(24), HasSubstr("MASC-C1.MAS: maschera video danneggiata"));
}

}  // namespace
}  // namespace qvt
