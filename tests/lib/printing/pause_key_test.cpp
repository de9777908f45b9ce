/*
 * Runs the print pause on a simulated PC, where queued keys stand for the user and one CheckTraps
 * call both enters the pause and reads keys until it ends.
 */
#include "lib/printing/pause_key.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using testing::TestPc;

TEST(PauseKey, EscPausesAnyOtherKeyGoesOnAndOtherTrapsStillRun) {
  TestPc pc(637, false);
  ArmPauseKey(pc.machine, kPrintPause);
  int shells = 0;
  pc.machine.ArmTrap(key::kF10, [&] { ++shells; });
  std::string row_during;
  pc.machine.ArmTrap("?", [&] { row_during = pc.Row(5); });
  pc.machine.screen().Locate(5, 1);
  pc.console.TypeAhead("{Esc}");
  // Read in this order inside the pause: ? runs its trap while the text is still on row 5, Esc
  // keeps the pause going, F10 runs its trap, and x ends it.
  pc.console.Type("?{Esc}{F10}x");
  pc.machine.CheckTraps();  // a step of the print loop
  EXPECT_EQ(row_during, ToUtf8(kPrintPauseText));
  EXPECT_EQ(shells, 1);
  EXPECT_EQ(pc.Row(5), std::string(80, ' '));
  EXPECT_EQ(pc.machine.screen().CursorColumn(), 1);
  EXPECT_EQ(pc.console.KeysLeft(), 0u);
}

TEST(PauseKey, EndClosesTheFilesAndLeavesForTheReturnProgram) {
  TestPc pc(637, false);
  ArmPauseKey(pc.machine, {.text = "pausa", .return_program = "MENUFQVT"});
  pc.machine.OpenPrinter("DATIQVT\\PRINTQVT.SPL", true).Write("first sheet\r\n");
  pc.console.TypeAhead("{Esc}");
  pc.console.Type("{End}");
  try {
    pc.machine.CheckTraps();
    FAIL() << "End did not leave the run";
  } catch (const LeaveProgram& leave) {
    EXPECT_EQ(leave.next.program, "MENUFQVT");
  }
  // The printer is closed before LeaveProgram gets here, so the sheet is already on disk.
  EXPECT_EQ(pc.machine.Printer(), nullptr);
  EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/PRINTQVT.SPL"), "first sheet\r\n");
}

}  // namespace
}  // namespace qvt
