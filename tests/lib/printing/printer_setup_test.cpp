/*
 * Answers the printer dialog with queued keys and checks what it leaves behind: the settings in
 * the returned channel, the printer opened on the machine, the screen texts and the warning tones.
 * The dialog asks for type, width and mode in that order, and the type decides which of the later
 * questions appear. The last test needs no machine: it checks the control codes and closing lines
 * that follow from type and width.
 */
#include "lib/printing/printer_setup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::TestPc;

TEST(PrinterSetup, RepeatsEachQuestionUntilItIsAnsweredAndTakesLowerCase) {
  TestPc pc;
  // Each question gets one wrong answer first. The type refuses x and takes e as E, the width
  // refuses "132 x" but takes " 132 " without its blanks, and the mode refuses q and takes f as F.
  // The refusals of type and width sound 300, 1; that of the mode sounds 0, 0.
  pc.console.Type(
      "x"
      "e"
      "132 x{Enter}"
      " 132 {Enter}"
      "q"
      "f");
  PrintChannel channel = PrinterSetup(pc.machine, kSheetPrinterDialog);
  EXPECT_EQ(channel.Settings().type, 'E');
  EXPECT_EQ(channel.Settings().width, "132");
  EXPECT_EQ(channel.Settings().mode, 'F');
  const std::vector<ToneRecord> tones = pc.console.Tones();
  EXPECT_EQ(tones, (std::vector<ToneRecord>{{300, 1}, {300, 1}, {0, 0}}));  // type, width, mode
  EXPECT_EQ(pc.machine.Printer()->Path(), "DATIQVT\\PRINTQVT.SPL");
  EXPECT_THAT(pc.Screen(), HasSubstr("Inizio scrittura sul file di spool 'DATIQVT\\PRINTQVT.SPL'"));
  EXPECT_THAT(pc.Screen(), Not(HasSubstr("Particella")));  // no progress heading for a file
  channel.OutputLine("riga");
  channel.Finish();
  EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/PRINTQVT.SPL"), "riga\r\n");
}

TEST(PrinterSetup, TheTextFileAndPclPrintersSkipTheQuestionsThatDoNotApply) {
  TestPc text;
  // Leftover text from an earlier run, so that the empty file at the end proves that opening the
  // printer truncates it.
  text.home.Write("C/QVT/DATIQVT/PRINTQVT.TXT", "an old run");
  text.console.Type("a");
  const PrintChannel plain = PrinterSetup(text.machine, kSheetPrinterDialog);
  EXPECT_EQ(plain.Settings().width, "132");
  EXPECT_EQ(plain.Settings().mode, 'F');
  EXPECT_THAT(text.Screen(), Not(HasSubstr("larghezza")));
  EXPECT_THAT(text.Screen(), Not(HasSubstr("FILE spool")));
  text.machine.ClosePrinter();
  EXPECT_EQ(text.home.Read("C/QVT/DATIQVT/PRINTQVT.TXT"), "");  // created anew

  TestPc pcl;
  // No width is typed: h is the type, s the mode, and Enter answers the request to make the
  // printer ready. A width question would have swallowed the s.
  pcl.console.Type("hs{Enter}");
  const PrintChannel direct = PrinterSetup(pcl.machine, kSheetPrinterDialog);
  EXPECT_EQ(direct.Settings().width, "80");
  EXPECT_TRUE(direct.Settings().Direct());
  EXPECT_EQ(pcl.machine.Printer()->Path(), "LPT1");
  EXPECT_THAT(pcl.Screen(), Not(HasSubstr("larghezza")));
  EXPECT_THAT(pcl.Screen(),
              HasSubstr("della carta a 80 colonne - altezza 12\", e che sia 'ON LINE'"));
  EXPECT_THAT(pcl.Screen(),
              HasSubstr(ToUtf8("n.           Piano         Particella     Località"_pc)));
  EXPECT_EQ(pcl.console.KeysLeft(), 0u);  // the key that said the printer is ready
}

TEST(PrinterSetup, AVariantPassesItsTextsItsWidthFieldAndItsClosingLine) {
  constexpr std::string_view kSpool[] = {" Il file di spool"};
  constexpr std::string_view kText[] = {"Il file di testo"};
  const PrinterDialogStyle summary{.text_type_line = "        «A» altro - tipo DOS"_pc,
                                   .spool_lines = kSpool,
                                   .text_file_lines = kText,
                                   .width_field = 3,
                                   .closing_line = "BATTERE ESC PER FERMARE LA STAMPA"};
  TestPc pc;
  // With a field of three, "8" is refused with one tone, while " 80" is accepted and moved left to
  // "80 ", trailing blank included.
  pc.console.Type(
      "e"
      "8{Enter}"
      " 80{Enter}"
      "f");
  const PrintChannel channel = PrinterSetup(pc.machine, summary);
  EXPECT_EQ(channel.Settings().width, "80 ");
  EXPECT_EQ(pc.console.Tones(), (std::vector<ToneRecord>{{300, 1}}));  // "8" refused
  EXPECT_THAT(pc.Screen(), HasSubstr(ToUtf8("«A» altro - tipo DOS"_pc)));
  EXPECT_THAT(pc.Screen(), HasSubstr(" Il file di spool"));
  EXPECT_THAT(pc.Row(25), HasSubstr("BATTERE ESC PER FERMARE LA STAMPA"));
  EXPECT_EQ(pc.CellAt(25, 1).attr, Attribute(0, 7));
  // The blank left by the three-character field must not hide the 80-column pitch. The literal is
  // split because a hex escape takes in all the hex digits after it, so A6 would otherwise join
  // \x1b.
  EXPECT_EQ(SelectPrinterCodes(kSheetPrinterCodes, 'E', "80 ").pitch,
            "\x14\x14\x1b"
            "A6");

  TestPc cut;
  cut.console.Type(
      "i"
      "1320{Enter}"
      "s{Enter}");
  EXPECT_EQ(PrinterSetup(cut.machine, summary).Settings().width, "132");
}

TEST(PrinterCodes, TheWidthChoosesThePitchAndThePclCodesDoNotDependOnIt) {
  EXPECT_EQ(SelectPrinterCodes(kSheetPrinterCodes, 'E', "80").pitch,
            "\x14\x14\x1b"
            "A6");
  EXPECT_EQ(SelectPrinterCodes(kSheetPrinterCodes, 'E', "132").pitch, "\x1bP");
  EXPECT_EQ(SelectPrinterCodes(kSheetPrinterCodes, 'I', "100").pitch, "\x12");  // not "80"
  EXPECT_EQ(SelectPrinterCodes(kSheetPrinterCodes, 'H', "132").pitch, "\x1b(s18H");
  EXPECT_EQ(SelectPrinterCodes(kSheetPrinterCodes, 'H', "80").init.size(), 33u);
  const PrinterCodes text = SelectPrinterCodes(kSheetPrinterCodes, 'A', "132");
  EXPECT_EQ(std::string(text.init) + std::string(text.pitch) + std::string(text.bold_on) +
                std::string(text.underline_on),
            "");
  EXPECT_EQ(SheetEndLines('A', "132", true), (std::vector<std::string>{" \r\n\f"}));
  EXPECT_EQ(SheetEndLines('A', "132", false), (std::vector<std::string>{" "}));
  EXPECT_EQ(SheetEndLines('I', "132", true), (std::vector<std::string>{" "}));
  EXPECT_EQ(SheetEndLines('E', "80", false).size(), 7u);
  EXPECT_EQ(SheetEndLines('H', "80", false), (std::vector<std::string>{" ", "\x1b&l0H"}));
}

}  // namespace
}  // namespace qvt
