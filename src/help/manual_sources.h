// The marked-up sources of the two manuals that are made from other data, so that they cannot
// drift from it: the code lists (one topic per code type, from the code list file) and the user
// manual of the masks (one topic per field code, from the field table and written notes).
// Both give code page 437 lines for the manual compiler.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qvt::help {

// The code-list manual: the index of the lists (INDICE, the first page), a page for each code
// type under its letter, and XXX for a field without a list. The plans come first after the
// index, so that the plan list save finds its section: the line that begins
// " P I A N I  DI  A S ", three lines, the plan lines, the blank lines that fill the page, and
// then the key line "> U, UNITA ..." of the hydrographic units.
// `code_list` holds the lines of the code list file ("A,001_1   ,Name").
std::vector<std::string> CodeListManualSource(const std::vector<std::string>& code_list);

// Written notes on the topics of the user manual, by key ("PIAS", "SPE(1)", "PIEDILISTA"):
// paragraphs of code page 437 text, which may hold links to other topics.
struct TopicNote {
  std::string title;                    // when the field table gives none
  std::vector<std::string> paragraphs;  // each one paragraph, wrapped when compiled
};
using TopicNotes = std::map<std::string, TopicNote>;

// Notes from their text form: "= KEY title" opens a topic, a blank line ends a paragraph,
// lines that begin with "*" are remarks.
TopicNotes ParseTopicNotes(const std::vector<std::string>& lines);

// The user manual: an index of the masks with a link to each field (INDICE, the first page),
// then one topic per field code of the masks F1 to F6 and C1 to C5 in the order of the field
// table, each with its masks, label, help line, form, limits and code list, and its note; the
// species code has SPE(1) (the first species) and SPE(2) (the others). Topics with a note but no
// field (PIEDILISTA) follow. `field_table` is the field table file; it may be empty.
std::vector<std::string> FieldManualSource(std::string_view field_table, const TopicNotes& notes);

// Splits a paragraph into lines of at most `width` characters, each after one blank, breaking
// at blanks; a link in braces is never broken.
std::vector<std::string> WrapParagraph(std::string_view paragraph, std::size_t width = 76);

}  // namespace qvt::help
