#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace qvt {
namespace {

std::vector<Key> Decode(std::string_view bytes) {
  TerminalKeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.Settle();
  return {decoder.keys().begin(), decoder.keys().end()};
}

TEST(TerminalKeys, SequencesOfTheCommonTerminalsBecomePcKeys) {
  struct Case {
    std::string bytes;
    std::vector<Key> keys;
  };
  const std::vector<Case> kCases = {
      {"\x1b[A", {key::kUp}},                                      // xterm, normal cursor keys
      {"\x1bOA", {key::kUp}},                                      // xterm, application cursor keys
      {"\x1b[1;5D", {ExtendedKey(115)}},                           // Ctrl+Left
      {"\x1b[1;5C", {ExtendedKey(116)}},                           // Ctrl+Right
      {"\x1b[1;5H", {ExtendedKey(119)}},                           // Ctrl+Home
      {"\x1b[1;5F", {ExtendedKey(117)}},                           // Ctrl+End
      {"\x1b[5;5~", {ExtendedKey(132)}},                           // Ctrl+PgUp
      {"\x1b[6;5~", {ExtendedKey(118)}},                           // Ctrl+PgDn
      {"\x1b[5^", {ExtendedKey(132)}},                             // rxvt Ctrl+PgUp
      {"\x1b[8^", {ExtendedKey(117)}},                             // rxvt Ctrl+End
      {"\x1bOd", {ExtendedKey(115)}},                              // rxvt Ctrl+Left
      {"\x1b[7~\x1b[8~", {key::kHome, key::kEnd}},                 // rxvt Home, End
      {"\x1b[1~\x1b[4~", {key::kHome, key::kEnd}},                 // Linux console Home, End
      {"\x1b[[A\x1b[[E", {ExtendedKey(59), ExtendedKey(63)}},      // Linux console F1, F5
      {"\x1bOP\x1bOS", {ExtendedKey(59), ExtendedKey(62)}},        // F1, F4
      {"\x1b[15~\x1b[21~", {ExtendedKey(63), ExtendedKey(68)}},    // F5, F10
      {"\x1b[23~\x1b[24~", {ExtendedKey(133), ExtendedKey(134)}},  // F11, F12
      {"\x1b[2~\x1b[3~", {ExtendedKey(82), ExtendedKey(83)}},      // Ins, Del
      {"\x1b[5~\x1b[6~", {ExtendedKey(73), ExtendedKey(81)}},      // PgUp, PgDn
      {"\x1b[Z", {ExtendedKey(15)}},                               // Shift+Tab
      {"\x1b"
       "1\x1b"
       "0",
       {ExtendedKey(59), ExtendedKey(68)}},  // Alt+1, Alt+0: F1, F10
      {"\r\n", {"\r", "\r"}},
      {"\x7f\x08", {"\b", "\b"}},
      {"\t\x02", {"\t", "\x02"}},
      {"\xc3\xa8\xc3\xb9", {"\x8a", "\x97"}},  // è ù typed as UTF-8
      {"\xe8", {"\x8a"}},                      // è from a terminal that sends Latin-1
      {"\xe2\x82\xac", {}},                    // € has no code page 437 form
      {"\x1b[?63;4c\x1b[6;13;6t", {}},         // the terminal's replies
      {"\x1b"
       "a",
       {}},  // Alt+a: nothing the programs know
      {"\x1b\x1b[A", {key::kEsc, key::kUp}},
      {"\x1b", {key::kEsc}},
      {"ab", {"a", "b"}},
      {std::string("\0x", 2), {"x"}},  // Ctrl+Space is no key
  };
  for (const auto& c : kCases) EXPECT_EQ(Decode(c.bytes), c.keys) << KeyName(c.bytes);
}

TEST(TerminalKeys, ALoneEscWaitsForTheRestOfASequenceOnlyUntilSettled) {
  TerminalKeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Incomplete());
  EXPECT_TRUE(decoder.keys().empty());
  decoder.Feed("[");
  decoder.Feed("B");  // the rest came: one key, no Esc
  EXPECT_FALSE(decoder.Incomplete());
  ASSERT_EQ(decoder.keys().size(), 1u);
  EXPECT_EQ(decoder.keys().front(), key::kDown);
  decoder.keys().clear();
  decoder.Feed("\xc3");  // half a letter
  EXPECT_TRUE(decoder.Incomplete());
  decoder.Feed("\xa1");
  ASSERT_EQ(decoder.keys().size(), 1u);
  EXPECT_EQ(decoder.keys().front(), "\xa0");  // á
  decoder.keys().clear();
  decoder.Feed("\x1b");
  decoder.Settle();
  ASSERT_EQ(decoder.keys().size(), 1u);
  EXPECT_EQ(decoder.keys().front(), key::kEsc);
}

TEST(TerminalKeys, MouseReportsMoveThePointerAndHoldTheButtons) {
  TerminalKeyDecoder decoder;
  struct Step {
    std::string bytes;
    int row, column, buttons;
  };
  const Step kSteps[] = {
      {"\x1b[<0;10;5M", 5, 10, 1},            // left pressed at row 5, column 10
      {"\x1b[<32;20;6M", 6, 20, 1},           // dragged, still held
      {"\x1b[<2;20;6M", 6, 20, 1 + 2},        // right pressed too
      {"\x1b[<0;20;6m", 6, 20, 2},            // left released
      {"\x1b[<64;1;1M", 6, 20, 2},            // the wheel is no button and no move
      {"\x1b[<2;1;1m\x1b[<1;3;4M", 4, 3, 4},  // middle
      {"\x1b[<1;3;4m", 4, 3, 0},
      {"\x1b[M\x20\x27\x23", 3, 7, 1},  // X10 report: left at column 7, row 3
      {"\x1b[M\x23\x27\x23", 3, 7, 0},  // X10 release
      // A quick click, both reports in one read, outside the 80 x 25 screen: held for one poll.
      {"\x1b[<0;200;90M\x1b[<0;200;90m", 25, 80, 1},
      {"", 25, 80, 0},
      {"\x1b[<0;5;5M\x1b[<0;5;5m\x1b[<0;6;5M", 5, 6, 1},  // clicked, then pressed again
      {"", 5, 6, 1},
  };
  for (const auto& step : kSteps) {
    decoder.Feed(step.bytes);
    const MouseState mouse = decoder.ReadMouse();
    EXPECT_EQ(mouse.row, step.row) << KeyName(step.bytes);
    EXPECT_EQ(mouse.column, step.column) << KeyName(step.bytes);
    EXPECT_EQ(mouse.buttons, step.buttons) << KeyName(step.bytes);
  }
  EXPECT_TRUE(decoder.keys().empty());
  EXPECT_TRUE(decoder.ReadMouse().present);
}

}  // namespace
}  // namespace qvt
