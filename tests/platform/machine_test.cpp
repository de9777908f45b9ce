/*
 * Runs a Machine with a scripted console: keys given to Type are taken only by a wait, while those
 * given to TypeAhead are there at once for Inkey, pauses and trap checks. The first tests cover
 * keys, traps, pauses and the printer. The HandOver tests install small programs, each ending in a
 * Next that names a successor or an exit code, and check what crosses from one to the other:
 * shared words do, traps do not.
 */
#include "platform/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/errors.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::TestPc;

TEST(Machine, KeysComeOnlyAtWaitsUnlessTypedAhead) {
  TestPc pc(637, false);
  pc.console.Type("ab");
  pc.machine.DiscardKeys();  // the script is not eaten by a discard
  EXPECT_EQ(pc.machine.Inkey(), "");
  EXPECT_EQ(pc.machine.WaitKey(), "a");
  EXPECT_EQ(pc.machine.WaitKey(), "b");
  pc.console.TypeAhead("x");
  EXPECT_EQ(pc.machine.Inkey(), "x");
  // With the script used up, a wait throws instead of hanging the test.
  EXPECT_THROW(pc.machine.WaitKey(), ScriptExhausted);
}

TEST(Machine, TrapsRunAtWaitsPausesAndChecksButNotInsideThemselves) {
  TestPc pc(637, false);
  int runs = 0;
  pc.machine.ArmTrap(key::kF10, [&] {
    // Only the first run types another F10. It stays pending through the CheckTraps inside the
    // handler and the rest of the wait, so runs is still 1 when z arrives.
    if (++runs == 1) pc.console.TypeAhead("{F10}");
    pc.machine.CheckTraps();  // its own key does not fire inside it
  });
  pc.console.Type("{F10}z");
  EXPECT_EQ(pc.machine.WaitKey(), "z");
  EXPECT_EQ(runs, 1);
  pc.machine.CheckTraps();  // the key left typed ahead inside the handler
  EXPECT_EQ(runs, 2);
  pc.console.TypeAhead("{F10}");
  const double before = pc.machine.Timer();
  pc.machine.Pause(5);
  EXPECT_EQ(runs, 3);
  EXPECT_NEAR(pc.machine.Timer() - before, 5, 0.5);  // the trap did not end the pause
}

TEST(Machine, AnyOtherKeyEndsAPauseAndStaysTyped) {
  TestPc pc(637, false);
  pc.console.TypeAhead("k");
  const double before = pc.machine.Timer();
  pc.machine.Pause(11);
  EXPECT_LT(pc.machine.Timer() - before, 1);
  EXPECT_EQ(pc.machine.Inkey(), "k");
}

TEST(Machine, PrintOutputReportsAFailedWrite) {
  TestPc pc(637, false);
  PrintOutput& printer = pc.machine.OpenPrinter("LPT1", false);
  printer.Write("riga\r\n");
  pc.machine.ClosePrinter();
  EXPECT_EQ(pc.home.Read("LPT1"), "riga\r\n");
  // Opening, writing and closing share one block, so the test accepts the error from whichever
  // step reports it.
  EXPECT_THROW(
      {
        pc.machine.OpenPrinter("NOFOLDER\\PRINTQVT.TXT", false).Write("x");
        pc.machine.ClosePrinter();
      },
      FileError);
}

// Programs for the hand-over tests.
Next SetsWord(Machine& machine, std::string_view tail) {
  // Were this trap still armed in READER, the typed t would fail the test instead of ending the
  // wait there.
  machine.ArmTrap("t", [] { FAIL() << "a trap outlived its program"; });
  if (tail == "key") return Next::Program("READER", "key");
  machine.SetSharedWord(0, 6);
  machine.SetSharedWord(1, 99);
  return Next::Program("READER");
}
int g_words[2];
Next ReadsWords(Machine& machine, std::string_view tail) {
  g_words[0] = machine.SharedWord(0);
  g_words[1] = machine.SharedWord(1);
  if (tail == "fail") throw FileError("DATIQVT\\DEFQVT.TAB", "record 14 danneggiato");
  // Leave must not return: falling through would end with 3 instead of 7.
  if (tail == "deep") machine.Leave(Next::End(7));
  if (tail == "key") return Next::End(machine.WaitKey() == "t" ? 4 : 5);
  return Next::End(3);
}
Next Menu(Machine& machine, std::string_view) {
  machine.WaitKey();
  return Next::End();
}
// The last number is the size of the shared block in bytes. WRITER's 2 hold word 0 alone, so word
// 1 reads as 0 in READER although READER declares 64.
constexpr std::array kChain = {ProgramInfo{"WRITER", SetsWord, 2},
                               ProgramInfo{"READER", ReadsWords, 64},
                               ProgramInfo{"MENU0QVT", Menu, 2}};

class HandOver : public ::testing::Test {
 protected:
  HandOver() {
    pc.UsePrograms(kChain);
    // Being in the table is not enough to run: a program's EXE file must exist too.
    for (const char* name : {"WRITER", "READER", "MENU0QVT"}) {
      pc.home.Write(std::string("C/QVT/") + name + ".EXE", "x");
    }
  }
  TestPc pc{637, false};
};

TEST_F(HandOver, TheSharedBlockPassesAsFarAsBothDeclareIt) {
  EXPECT_EQ(pc.Run("WRITER"), 3);
  EXPECT_EQ(g_words[0], 6);
  EXPECT_EQ(g_words[1], 0);  // beyond what the writer declares
}

TEST_F(HandOver, TrapsDoNotOutliveTheirProgram) {
  pc.console.Type("t");
  EXPECT_EQ(pc.Run("WRITER key"), 4);
}

TEST_F(HandOver, LeavingFromDeepInsideEndsWhereTheProgramSays) {
  EXPECT_EQ(pc.Run("reader deep"), 7);
}

TEST_F(HandOver, AFailureIsShownAndLeadsBackToTheMenuOrEndsAProgramStartedByHand) {
  std::string seen;
  // Armed by the test and not by a program, this trap still works while the failure message waits,
  // and copies the row before the menu runs.
  pc.machine.ArmTrap("q", [&] { seen = pc.Row(24); });
  pc.console.Type("q  ");  // the key after the message, then one for the menu
  // The 0 comes from the menu, which runs after the message; started by hand, the same failure
  // ends with 1 and takes only one key.
  EXPECT_EQ(pc.Run("READER fail"), 0);
  EXPECT_THAT(seen, HasSubstr("Errore sul file DATIQVT\\DEFQVT.TAB: record 14 danneggiato"));
  pc.console.Type(" ");
  EXPECT_EQ(pc.RunByHand("READER fail"), 1);
}

}  // namespace
}  // namespace qvt
