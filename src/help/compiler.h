// The manual compiler's work, apart from its files and screen: a marked-up source text becomes
// the records and key index of a manual and, when asked, a listing for an Epson printer with a
// table of contents, the numbered lines and a cross-reference of the keys.
//
// Mark-up, by the first character of a line: "#" a title, ">" a key line (the words after the
// first are keys of the next record), "*" a comment (listing only), anything else a text line,
// where "{key}" is a link shown as the key in upper case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/manual_files.h"

namespace qvt::help {

struct CompiledManual {
  std::vector<ManualRecord> records;  // record n is records[n - 1]
  std::vector<KeyIndexLine> index;    // ascending by key; a key defined twice, twice
  std::string listing;                // the listing's bytes, when one was asked for
};

// Compiles the source lines (code page 437, line ends removed). `source_name` heads the
// listing's pages.
CompiledManual CompileManual(const std::vector<std::string>& source, std::string_view source_name,
                             bool with_listing);

// One text line as the compiler turns it into a record, with the keys of its links in the order
// of the line and the line as the listing prints it (link keys underlined).
struct TextLine {
  ManualRecord record;
  std::vector<std::string> keys;
  std::string listing;
};
TextLine CompileTextLine(std::string_view line);

}  // namespace qvt::help
