/*
 * Checks the generated sources of two manuals, one made from the code list and one from the field
 * table and its notes. Small inputs are built here, turned into source lines and mostly compiled
 * in memory, so that topics can be found through the index and their text read record by record.
 * Some checks count lines or records from a heading or topic, because the position of an entry
 * matters as well as its wording. The last test looks at the wrapping of paragraphs alone.
 */
#include "help/manual_sources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "help/compiler.h"

namespace qvt::help {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives the record of the first index line with this key, brought to the form of the index by
// KeyField. Records count from 1, so 0 means that the key has no topic.
int RecordOf(const CompiledManual& manual, const std::string& key) {
  for (const auto& line : manual.index) {
    if (line.key == KeyField(key)) return line.record;
  }
  return 0;
}

// Takes a one-based record number and drops the blanks that fill the text. For a blank record
// find_last_not_of gives npos, npos + 1 wraps to 0 and the result is empty. Record 0, from a key
// that was not found, makes at() throw instead of reading some other record.
std::string Text(const CompiledManual& manual, int record) {
  const std::string& text = manual.records.at(static_cast<std::size_t>(record - 1)).text;
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The text of a topic's first records, joined.
std::string TopicText(const CompiledManual& manual, const std::string& key) {
  std::string text;
  const int first = RecordOf(manual, key);
  // Ten records are read however long the topic is, so the text can run on into the next one; the
  // second condition stops at the end of the manual. The records are joined with line breaks, so a
  // phrase looked for must lie within one record.
  for (int r = first; r < first + 10 && r <= static_cast<int>(manual.records.size()); ++r) {
    text += Text(manual, r) + "\n";
  }
  return text;
}

// Builds a code list with a comment, the wanted number of plans, one hydrographic unit and one
// species. Codes are filled to 8 characters between the commas. The zeros in front give three
// digits for plans 1 to 99, for example 001_1 and 018_1.
std::vector<std::string> CodeList(int plans) {
  std::vector<std::string> lines = {"* Elenco di prova"};
  for (int i = 1; i <= plans; ++i) {
    lines.push_back("A," + std::string(i < 10 ? "00" : "0") + std::to_string(i) +
                    "_1   ,Piano numero " + std::to_string(i));
  }
  lines.push_back("U,01      ,Unita' del Rio Korbal");
  lines.push_back("S,ABB     ,Abete bianco                                1");
  return lines;
}

TEST(CodeListManual, ThePlansSectionIsWhereThePlanListSaveLooksForIt) {
  const std::vector<std::string> source = CodeListManualSource(CodeList(2));
  const auto heading = std::find_if(source.begin(), source.end(), [](const std::string& line) {
    return line.starts_with(" P I A N I  DI  A S ");
  });
  ASSERT_NE(heading, source.end());
  // The first plan is four lines below the heading. In each entry the code starts in column 2 and
  // the description in column 12, filled to 45 characters: "Piano numero 1" has 14, so 31 blanks
  // follow.
  const auto plans = heading + 4;
  EXPECT_EQ(plans[0], " 001_1     Piano numero 1" + std::string(31, ' '));
  EXPECT_EQ(plans[1], " 002_1     Piano numero 2" + std::string(31, ' '));
  // 13 - (2 mod 18) lines of one blank, then the key line of the hydrographic units.
  for (int i = 2; i < 13; ++i) EXPECT_EQ(plans[i], " ") << i;
  EXPECT_TRUE(plans[13].starts_with("> U, UNITA")) << plans[13];

  // Compiled, the index is the first page and each list begins a page of its own.
  const CompiledManual manual = CompileManual(source, "CODQVT.DOC", false);
  EXPECT_EQ(RecordOf(manual, "INDICE"), 1);
  const int plans_page = RecordOf(manual, "A");
  EXPECT_EQ(RecordOf(manual, "PIANI"), plans_page);
  // A page is 18 records. The 13 lines from the first plan to the next key line are 2 plans and 11
  // blank ones, which leaves 5 records before the first plan; that is why the first entries of U
  // and S are read at + 5 below.
  EXPECT_EQ(RecordOf(manual, "U"), plans_page + 18);
  EXPECT_EQ(Text(manual, RecordOf(manual, "U") + 5), " 01        Unita' del Rio Korbal");
  EXPECT_EQ(Text(manual, RecordOf(manual, "S") + 5),
            " ABB       Abete bianco                                1");
  // The code list has no entries for these lists, yet each still has its topic, and not on the
  // first record.
  for (const char* key : {"R", "P", "M", "C", "B", "I", "T", "V", "L", "XXX"}) {
    EXPECT_GT(RecordOf(manual, key), 1) << key;
  }
  // Every link of the first pages leads to a topic.
  for (int record = 1; record <= 20; ++record) {
    const ManualRecord& r = manual.records[static_cast<std::size_t>(record - 1)];
    for (const auto& link : r.links) {
      // Link places are one-based and inclusive, so a pair {6, 11} is read as substr(5, 6). The
      // record text already holds the key in capitals.
      const std::string key = r.text.substr(static_cast<std::size_t>(link.start - 1),
                                            static_cast<std::size_t>(link.end - link.start + 1));
      EXPECT_GT(RecordOf(manual, key), 0) << key;
    }
  }
}

// The number of blank lines is 13 - (plans mod 18), and none when that is negative. With 12 plans,
// 5 + 12 + 1 = 18 records fill one page; 14 plans would give -1, so nothing is added; 18 plans
// give 13 again, and 5 + 18 + 13 = 36 fill two pages.
TEST(CodeListManual, ThePlansPageIsFilledAsThePlanListSaveFillsIt) {
  const struct {
    int plans;
    int blank_lines;
  } cases[] = {{12, 1}, {13, 0}, {14, 0}, {18, 13}, {0, 13}};
  for (const auto& c : cases) {
    const std::vector<std::string> source = CodeListManualSource(CodeList(c.plans));
    const auto heading = std::find_if(source.begin(), source.end(), [](const std::string& line) {
      return line.starts_with(" P I A N I  DI  A S ");
    });
    ASSERT_NE(heading, source.end());
    const auto after_plans = heading + 4 + c.plans;
    const auto next = std::find_if(after_plans, source.end(), [](const std::string& line) {
      return line.starts_with("> U, UNITA");
    });
    EXPECT_EQ(next - after_plans, c.blank_lines) << c.plans;
    EXPECT_TRUE(std::all_of(after_plans, next, [](const std::string& l) { return l == " "; }));
  }
}

// A field table record, laid out byte by byte.
std::string FieldRecord(const std::string& code, int element, int width, bool computed, char kind,
                        char lookup, long factor, const std::string& min, const std::string& max,
                        const std::string& mask, int row, int column, const std::string& label,
                        const std::string& help) {
  std::string record(171, ' ');
  // Puts text in a field at a zero-based offset, with blanks on the left when it is right-aligned,
  // so element 1 becomes "  1" at offsets 13 to 15. Text that is too long loses its end. The
  // replacement is as long as what it replaces, so the record stays at 171 bytes and later offsets
  // hold.
  const auto put = [&record](std::size_t at, std::size_t width, std::string text, bool right) {
    if (right) text.insert(0, width - std::min(width, text.size()), ' ');
    text.resize(width, ' ');
    record.replace(at, width, text);
  };
  put(4, 9, code, true);
  put(13, 3, std::to_string(element), true);
  put(19, 3, std::to_string(width), true);
  put(24, 2, computed ? " C" : "  ", false);
  put(26, 2, std::string(" ") + kind, false);
  put(28, 2, std::string(" ") + lookup, false);
  put(46, 6, std::to_string(factor), true);
  put(54, 8, min, true);
  put(62, 8, max, true);
  put(70, 3, " " + mask, false);
  put(73, 3, std::to_string(row), true);
  put(76, 3, std::to_string(column), true);
  put(79, 33, label, false);
  put(112, 56, help, false);
  return record;
}

// Lays out twelve mask headers and then the field records, all of 171 bytes, so a record can be
// found by its number. Fields start at record 13, and the order of this vector must agree with the
// ranges put in the headers.
std::string FieldTable() {
  std::vector<std::string> fields = {
      FieldRecord("PIAS", 0, 3, false, 'N', 'O', 1, "1", "999", "F1", 4, 31, "Piano n. ",
                  "Codice numerico del piano"),
      FieldRecord("SPE", 1, 3, false, 'A', 'O', 1, "0", "Z", "F1", 19, 10, "Specie",
                  "Specie prevalente"),
      FieldRecord("SPE", 2, 3, false, 'A', 'F', 1, "0", "Z", "F1", 20, 10, "", "Altra specie"),
      FieldRecord("STOT", 0, 7, false, 'N', 'O', 10000, "1", "9999999", "F1", 10, 24,
                  "Superficie totale ha ", "Superficie totale"),
      FieldRecord("PIAS", 0, 3, true, 'N', ' ', 1, "", "", "F2", 4, 31, "", ""),
  };
  std::string table;
  // F1 holds records 13 to 16, F2 record 17; the other masks nothing.
  for (int mask = 1; mask <= 12; ++mask) {
    std::string header(171, ' ');
    // Two numbers of three digits, the first and the last record of the mask: 013 to 016 are the
    // four fields of F1, and 017 is PIAS again on F2.
    if (mask == 1) header.replace(13, 6, "013016");
    if (mask == 2) header.replace(13, 6, "017017");
    table += header;
  }
  for (const auto& field : fields) table += field;
  return table;
}

// In the notes a line with "=" opens a topic, with an optional title after the code; the lines
// that follow are joined with blanks, and an empty line starts a new paragraph. PIEDILISTA is no
// field of the table, so it is a topic of its own under its title.
TEST(FieldManual, ATopicForEveryFieldCodeWithItsFormAndNote) {
  const TopicNotes notes = ParseTopicNotes({
      "* note di prova",
      "= STOT",
      "La superficie della particella, in ettari.",
      "Deve valere {SIMP} + {SBOS}.",
      "",
      "Secondo paragrafo.",
      "= PIEDILISTA Il piedilista",
      "Conta degli alberi per specie e classe di diametro.",
  });
  ASSERT_EQ(notes.at("STOT").paragraphs.size(), 2u);
  EXPECT_EQ(notes.at("STOT").paragraphs[0],
            "La superficie della particella, in ettari. Deve valere {SIMP} + {SBOS}.");
  const std::vector<std::string> source = FieldManualSource(FieldTable(), notes);
  const CompiledManual manual = CompileManual(source, "DOCQVT.DOC", false);

  EXPECT_EQ(RecordOf(manual, "INDICE"), 1);
  for (const char* key : {"PIAS", "SPE(1)", "SPE(2)", "STOT", "PIEDILISTA"}) {
    EXPECT_GT(RecordOf(manual, key), 1) << key;
  }
  // A field with numbered elements has one topic for each element and none under the bare code;
  // element 0 gives a code without a number, as for PIAS.
  EXPECT_EQ(RecordOf(manual, "SPE"), 0);
  EXPECT_THAT(source, Contains(" Maschera F1:"));
  EXPECT_THAT(source, Contains(" {PIAS} {SPE(1)} {SPE(2)} {STOT} "));
  EXPECT_THAT(source, Contains(" Altre voci:"));

  const int pias = RecordOf(manual, "PIAS");
  EXPECT_EQ(Text(manual, pias), "PIAS  -  Piano n.");
  // PIAS has two records in the table but one topic, which names both masks. The star comes from
  // the F2 record, the one marked as computed.
  EXPECT_EQ(Text(manual, pias + 1), " Maschere: F1 F2*   (* mostrato o calcolato)");
  EXPECT_EQ(Text(manual, pias + 2), " Codice numerico del piano");
  EXPECT_EQ(Text(manual, pias + 4), " Numero di 3 cifre; valori ammessi da 1 a 999.");
  EXPECT_THAT(TopicText(manual, "PIAS"), HasSubstr("codice della lista dei piani di"));

  const int stot = RecordOf(manual, "STOT");
  EXPECT_EQ(Text(manual, stot + 4),
            " La superficie della particella, in ettari. Deve valere SIMP + SBOS.");
  // Index stot + 3 is record stot + 4, the one just read: the braces are gone from the text, but
  // SIMP and SBOS remain as links.
  EXPECT_EQ(manual.records[static_cast<std::size_t>(stot + 3)].links.size(), 2u);
  // The factor 10000 gives four decimals, so the stored limits 1 and 9999999 are shown as 0,0001
  // and 999,9999. The two paragraphs of the note move this line from the fourth record after the
  // title, where PIAS has it, to the eighth.
  EXPECT_EQ(Text(manual, stot + 8),
            " Numero di 7 cifre, di cui 4 decimali; valori ammessi da 0,0001 a 999,9999.");
  // The two elements of SPE differ in their lookup letter, O for the first and F for the second;
  // only the F topic says that the field may be left empty.
  EXPECT_THAT(TopicText(manual, "SPE(1)"), Not(HasSubstr("vuoto")));
  EXPECT_THAT(TopicText(manual, "SPE(2)"), HasSubstr("lista delle specie; il campo"));
  EXPECT_THAT(TopicText(manual, "SPE(2)"), HasSubstr("vuoto"));
  EXPECT_EQ(Text(manual, RecordOf(manual, "PIEDILISTA")), "PIEDILISTA  -  Il piedilista");
}

// An empty table is accepted and yields no fields; the index and the topics then come from the
// notes alone.
TEST(FieldManual, WithoutAFieldTableTheNotesStillMakeTopics) {
  const CompiledManual manual = CompileManual(
      FieldManualSource("", ParseTopicNotes({"= PIAS Il piano", "Testo."})), "DOCQVT.DOC", false);
  EXPECT_EQ(RecordOf(manual, "INDICE"), 1);
  EXPECT_GT(RecordOf(manual, "PIAS"), 1);
}

TEST(FieldManual, ParagraphsWrapAtBlanksAndNeverBreakALink) {
  const std::string paragraph =
      "Una frase abbastanza lunga da andare a capo piu' di una volta, con un {collegamento "
      "lungo} proprio dove la riga dovrebbe spezzarsi, e poi altre parole ancora per finire.";
  const std::vector<std::string> lines = WrapParagraph(paragraph, 76);
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_EQ(line[0], ' ');
    const TextLine compiled = CompileTextLine(line);
    // The limit is 77 because each line has one blank in front of its 76 characters. It is
    // measured on the compiled text, where the braces no longer take up room.
    EXPECT_LE(compiled.record.text.find_last_not_of(' ') + 1, 77u) << line;
    joined += line;
  }
  EXPECT_THAT(joined, HasSubstr("{collegamento lungo}"));
  EXPECT_GT(lines.size(), 2u);
}

}  // namespace
}  // namespace qvt::help
