/*
 * Checks the manual compiler at three levels: a single text line, a whole source compiled in
 * memory, and the TOMOBLD program run on a test PC with files, typed keys and a screen. The
 * in-memory tests fix the layout of records, index lines and listing. The program tests write a
 * source below C/QVT, run a command by hand and then look at the exit code, the screen and the
 * files left behind. Where a command is refused, they also check that no output appears or that
 * earlier output stays as it was.
 */
#include "help/compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/disks.h"
#include "support/test_pc.h"

namespace qvt::help {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Pads a key with blanks to the fixed width of the key field in an index line; resize would also
// cut a longer key to that width.
std::string Key20(std::string key) {
  key.resize(kKeyWidth, ' ');
  return key;
}

// Places are one-based, inclusive and counted in the text without its braces: "vedi " takes 5
// characters, so CODICI stands at 6 to 11 and, after " e ", ALTRO at 15 to 19. The blanks inside
// the first pair of braces are dropped.
TEST(ManualCompiler, LinksBecomeTheirKeysInCapitalsWithTheirPlaces) {
  const TextLine line = CompileTextLine("vedi {  codici } e {altro}");
  EXPECT_EQ(line.record.text, "vedi CODICI e ALTRO" + std::string(78 - 19, ' '));
  EXPECT_THAT(line.record.links, ElementsAre(LinkPair{6, 11}, LinkPair{15, 19}));
  EXPECT_THAT(line.keys, ElementsAre("CODICI", "ALTRO"));
  EXPECT_EQ(line.listing,
            "vedi \x1b-1"
            "CODICI\x1b-0 e \x1b-1"
            "ALTRO\x1b-0");

  // A brace that is never closed runs to the end of the line.
  EXPECT_EQ(CompileTextLine("fine {aperta").record.text.substr(0, 12), "fine APERTA ");

  // Eleven links: the table keeps ten pairs, every key still counts.
  const TextLine eleven = CompileTextLine("{a}{b}{c}{d}{e}{f}{g}{h}{i}{j}{k}");
  // With the braces gone, the eleven one-letter keys stand at positions 1 to 11, so the tenth and
  // last pair kept is J at {10, 10}.
  EXPECT_EQ(eleven.record.links.size(), 10u);
  EXPECT_EQ(eleven.record.links.back(), (LinkPair{10, 10}));
  EXPECT_EQ(eleven.keys.size(), 11u);
}

TEST(ManualCompiler, ALinkBeyondTheRecordTextGetsNoPair) {
  // The key of the second link would begin at position 300: kept as one byte it would come
  // round to position 44, in the middle of the text.
  const std::string line = "{primo} " + std::string(291, 'x') + " {lontano}";
  const TextLine compiled = CompileTextLine(line);
  // LONTANO begins far beyond the 78 characters of text that a record keeps, so only PRIMO has a
  // pair, while both keys are still reported.
  EXPECT_THAT(compiled.record.links, ElementsAre(LinkPair{1, 5}));
  EXPECT_THAT(compiled.keys, ElementsAre("PRIMO", "LONTANO"));
  const std::string bytes = compiled.record.Bytes();
  // Ten pairs of one byte for the start and one for the end take 20 bytes; 78 bytes of text bring
  // the offset to 98, where the line end closes a record of 100 bytes. An unused pair is two zero
  // bytes, and the explicit length 4 keeps the string constructor from stopping at the first zero.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x05\x00\x00", 4));
  EXPECT_EQ(bytes.substr(98), "\r\n");
}

// Key lines and comments make no record, so the four records are the two titles, the line with
// links and the empty line. "> BETA, ALFA" points at record 1, the title after it; "> beta" stands
// before the empty line and points at record 3. SOLA defines no key, so the index has no line for
// it.
TEST(ManualCompiler, KeyLinesPointAtTheNextRecordAndTheIndexAscends) {
  const CompiledManual manual = CompileManual(
      {
          "> BETA, ALFA",
          "#Primo titolo",
          "* un commento che non diventa riga",
          ">SOLA",  // no blank after ">": the only word is the whole line
          "testo con {gamma} e {alfa}",
          "> beta",
          "",
          "#Secondo",
      },
      "PROVA.DOC", false);
  ASSERT_EQ(manual.records.size(), 4u);
  EXPECT_TRUE(manual.records[0].links.empty());
  EXPECT_EQ(manual.records[0].text.substr(0, 14), "Primo titolo  ");
  // BETA is defined twice: both lines, in the order of the definitions; GAMMA is only referred
  // to and has no line.
  ASSERT_EQ(manual.index.size(), 3u);
  EXPECT_EQ(manual.index[0].Bytes(), Key20("ALFA") + "0001\r\n");
  EXPECT_EQ(manual.index[1].Bytes(), Key20("BETA") + "0001\r\n");
  EXPECT_EQ(manual.index[2].Bytes(), Key20("BETA") + "0003\r\n");
}

// The third argument of CompileManual asks for the listing. ALFA is defined at record 1 and
// referred to at record 2, hence "0001,2"; NESSUNO has no definition and shows dashes for its
// record, and this does not stop the compilation.
TEST(ManualCompiler, ListingHasContentsBodyAndCrossReference) {
  std::vector<std::string> source = {"> ALFA", "#Alfa", "vedi {alfa} e {nessuno}"};
  const std::string listing = CompileManual(source, "PROVA.DOC", true).listing;
  const std::vector<std::string> lines = SplitTextLines(listing);
  const std::string heading = "*** TOMOVIS - Compilatore  vers. 2.0/1990 - Documento : PROVA.DOC";
  const std::string rule(80, '-');
  std::string dots;
  for (int i = 0; i < 40; ++i) dots += ". ";
  // In the body each line starts with its record number in five columns. The title is filled to 78
  // characters, 4 of Alfa and 74 blanks, between its two ESC codes; the page foot is 78 wide as
  // well, 69 blanks and 9 characters.
  EXPECT_THAT(lines, ElementsAre("\x1bM",
                                 // contents
                                 "\f", heading, " ", rule, "Alfa" + dots + "1",
                                 // the title's page
                                 "\f", heading, " ", rule,
                                 "1    \x1bG"
                                 "Alfa" +
                                     std::string(74, ' ') + "\x1bH",
                                 "2    vedi \x1b-1"
                                 "ALFA\x1b-0 e \x1b-1"
                                 "NESSUNO\x1b-0",
                                 // the cross-reference on a page of its own
                                 std::string(69, ' ') + "pag.    1", "\f", heading, " ", rule, "",
                                 Key20("ALFA") + " 0001,2", Key20("NESSUNO") + " ----,2", "\x1bP"));
}

TEST(ManualCompiler, SeventyTitlesFillTwoContentsPages) {
  std::vector<std::string> source;
  for (int i = 1; i <= 70; ++i)
    source.push_back("#T" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  const std::vector<std::string> lines =
      SplitTextLines(CompileManual(source, "P.DOC", true).listing);
  // ESC M, a form feed and the heading, 61 entries, then the second contents page.
  ASSERT_GT(lines.size(), 71u);
  // The first entry is at index 5, after ESC M, the form feed, the heading, the line of one blank
  // and the rule, so T61 is at 5 + 60 = 65. The second page begins with the form feed at 66 and
  // repeats the other three lines, which puts T62 at 70.
  EXPECT_EQ(lines[65].substr(0, 4), "T61 ");
  EXPECT_TRUE(lines[65].ends_with(" 61"));
  EXPECT_EQ(lines[66], "\f");
  EXPECT_EQ(lines[70].substr(0, 4), "T62 ");
}

// googletest builds a new fixture for each test, so no files, keys or screen contents carry over.
// The helpers take paths below C/QVT with forward slashes, while the commands name the same files
// with backslashes.
class CompilerProgram : public ::testing::Test {
 protected:
  std::string Read(const std::string& file) { return pc.home.Read("C/QVT/" + file); }
  bool Exists(const std::string& file) { return pc.home.Exists("C/QVT/" + file); }
  testing::TestPc pc;
};

// The semicolon accepts the default for every name. Two records, the title and "riga", make 200
// bytes; the key line adds only to the index, and no listing is written by default.
TEST_F(CompilerProgram, ASemicolonCompilesTheDefaultSourceWithoutListingOrQuestions) {
  pc.home.Write("C/QVT/MANUALE.DOC", "> UNO\r\n#Uno\r\nriga\r\n");
  EXPECT_EQ(pc.RunByHand("TOMOBLD ;"), 0);
  EXPECT_EQ(Read("MANUALE.HYP").size(), 200u);
  EXPECT_EQ(Read("MANUALE.HND"), Key20("UNO") + "0001\r\n");
  EXPECT_FALSE(Exists("MANUALE.LST"));
}

// The names offered follow the source given, with its directory, and an empty answer accepts them.
// The index gets the name of the manual with the extension HND. NUL.LST is a real file here,
// unlike the bare name NUL.
TEST_F(CompilerProgram, AsksForTheNamesItIsNotGiven) {
  pc.home.Write("C/QVT/DATIQVT/GUIDA.DOC", "#Guida\r\n");
  pc.console.Type("DATIQVT\\GUIDA.DOC{Enter}{Enter}nul.lst{Enter}");
  EXPECT_EQ(pc.RunByHand("TOMOBLD"), 0);
  EXPECT_THAT(pc.Screen(), HasSubstr("Nome del file ipermanuale (DATIQVT\\GUIDA.HYP)"));
  EXPECT_THAT(pc.Screen(), HasSubstr("Nome del file di stampa (DATIQVT\\GUIDA.LST)"));
  EXPECT_EQ(Read("DATIQVT/GUIDA.HYP").size(), 100u);
  EXPECT_TRUE(Exists("DATIQVT/GUIDA.HND"));
  EXPECT_TRUE(Exists("NUL.LST"));
}

// Started by hand on a terminal, each question must stand there before its answer is typed.
TEST_F(CompilerProgram, ByHandEachQuestionIsSentBeforeItsAnswer) {
  pc.home.Write("C/QVT/PROVA.DOC", "#Prova\r\n");
  std::vector<std::pair<std::string, bool>> sent;  // text, whether it ends a line
  pc.machine.screen().SetTeletype(
      [&sent](std::string_view text, bool line_end) { sent.emplace_back(text, line_end); });
  // All the keys are queued before the program starts, so only the order of the pieces in "sent"
  // can show that a question went out before its answer was echoed. The semicolon answers the
  // second question and takes the defaults from there on.
  pc.console.Type("prova.doc{Enter};{Enter}");
  EXPECT_EQ(pc.RunByHand("TOMOBLD"), 0);
  using Sent = std::pair<std::string, bool>;
  ASSERT_GE(sent.size(), 5u);
  // The first piece sent is not compared; the size check above keeps both iterators within the
  // vector.
  EXPECT_THAT(
      std::vector<Sent>(sent.begin() + 1, sent.begin() + 5),
      ElementsAre(Sent{"Nome del file di testo (MANUALE.DOC) ", false}, Sent{"prova.doc", true},
                  Sent{"Nome del file ipermanuale (PROVA.HYP) ", false}, Sent{";", true}));
  EXPECT_EQ(Read("PROVA.HYP").size(), 100u);
}

// NUL in the place of the manual suppresses the index along with it, and no file called NUL is
// made; the listing is still compiled and written.
TEST_F(CompilerProgram, AManualNamedNulWritesOnlyTheListing) {
  pc.home.Write("C/QVT/PROVA.DOC", "#Prova\r\n");
  EXPECT_EQ(pc.RunByHand("TOMOBLD PROVA.DOC,NUL,PROVA.LST"), 0);
  EXPECT_FALSE(Exists("PROVA.HYP"));
  EXPECT_FALSE(Exists("PROVA.HND"));
  EXPECT_FALSE(Exists("NUL"));
  EXPECT_THAT(Read("PROVA.LST"), HasSubstr("Prova"));
}

// PICCOLO.DOC exists but holds only three bytes, and it gets the same message and failing exit
// code as a source that is not there.
TEST_F(CompilerProgram, AMissingOrTinySourceChangesNothing) {
  pc.home.Write("C/QVT/PICCOLO.DOC", "#a\r");
  for (const std::string name : {"MANCA.DOC", "PICCOLO.DOC"}) {
    EXPECT_NE(pc.RunByHand("TOMOBLD " + name + ",X.HYP,X.LST"), 0);
    EXPECT_THAT(pc.Screen(), HasSubstr("File : " + name + " non trovato"));
  }
  EXPECT_FALSE(Exists("X.HYP"));
  EXPECT_FALSE(Exists("MANCA.HND"));
  EXPECT_FALSE(Exists("X.LST"));
}

// The first command names the source as the manual, the second as the listing, each in a different
// mix of capitals, so names must be compared without regard to case. The check has to come before
// any writing: in the second command the manual's own name is acceptable, yet the old manual and
// index must survive.
TEST_F(CompilerProgram, RefusesAnOutputThatIsTheSourceAndKeepsTheEarlierManual) {
  const std::string source = "> A\r\n#Nuovo\r\n";
  pc.home.Write("C/QVT/DATIQVT/GUIDA.DOC", source);
  pc.home.Write("C/QVT/DATIQVT/GUIDA.HYP", "vecchio manuale");
  pc.home.Write("C/QVT/DATIQVT/GUIDA.HND", "vecchio indice");
  for (const char* command : {"TOMOBLD DATIQVT\\GUIDA.DOC,datiqvt\\guida.doc,NUL.LST",
                              "TOMOBLD DATIQVT\\GUIDA.DOC,DATIQVT\\GUIDA.HYP,DATIQVT\\Guida.Doc"}) {
    EXPECT_NE(pc.RunByHand(command), 0) << command;
    EXPECT_THAT(pc.Screen(), HasSubstr("e' il testo stesso: nessun file scritto"));
    EXPECT_EQ(Read("DATIQVT/GUIDA.DOC"), source);
    EXPECT_EQ(Read("DATIQVT/GUIDA.HYP"), "vecchio manuale");
    EXPECT_EQ(Read("DATIQVT/GUIDA.HND"), "vecchio indice");
    EXPECT_FALSE(Exists("NUL.LST"));
  }
}

TEST_F(CompilerProgram, ASourceOfMoreThan9999RecordsLeavesTheEarlierManualInPlace) {
  // The key line makes no record, so the number of "riga" lines is exactly the number of records.
  const auto source_of = [](int records) {
    std::string text = "> ULTIMA\r\n";
    for (int i = 0; i < records; ++i) text += "riga\r\n";
    return text;
  };
  // The limit itself is accepted: 9999 records of 100 bytes make 999900. An index line has four
  // digits for the record number, so 10000 would not fit.
  pc.home.Write("C/QVT/DATIQVT/LUNGO.DOC", source_of(9999));
  EXPECT_EQ(pc.RunByHand("TOMOBLD DATIQVT\\LUNGO.DOC,DATIQVT\\LUNGO.HYP,DATIQVT\\LUNGO.LST"), 0);
  EXPECT_EQ(Read("DATIQVT/LUNGO.HYP").size(), 999900u);
  const std::string listing = Read("DATIQVT/LUNGO.LST");

  // The same three output names are used again with one record too many. The size of the manual
  // and the saved listing show that the refused run replaced neither.
  pc.home.Write("C/QVT/DATIQVT/LUNGO.DOC", source_of(10000));
  EXPECT_NE(pc.RunByHand("TOMOBLD DATIQVT\\LUNGO.DOC,DATIQVT\\LUNGO.HYP,DATIQVT\\LUNGO.LST"), 0);
  EXPECT_THAT(pc.Screen(), HasSubstr("supera le 9999 righe"));
  EXPECT_EQ(Read("DATIQVT/LUNGO.HYP").size(), 999900u);
  EXPECT_EQ(Read("DATIQVT/LUNGO.HND"), Key20("ULTIMA") + "0001\r\n");
  EXPECT_EQ(Read("DATIQVT/LUNGO.LST"), listing);
}

// Asking for the usage counts as success, with exit code 0, in both spellings.
TEST_F(CompilerProgram, SlashHPrintsTheUsage) {
  for (const char* command : {"TOMOBLD /h", "TOMOBLD /?"}) {
    EXPECT_EQ(pc.RunByHand(command), 0);
    EXPECT_THAT(pc.Screen(), HasSubstr(" TOMOBLD [nometesto][,nomemanuale][,nomelista];"));
  }
}

}  // namespace
}  // namespace qvt::help
