// The field table as a person writes it: data/fields.txt, UTF-8 text with one line per field
// under a heading per mask ("[F1]" .. "[SR]", in the order of the mask headers). The build
// compiles it into the installed DATIQVT\defqvt.tab: the twelve mask headers are derived from
// the order of the lines, and the fields follow from record 13 in the order written.
//
// A field line holds, separated by blanks:
//   column[(i[,j])]  width[/factor]  kind  look-up  computed  allowed  min  max  row  column
//   "label"  "help line"
// kind is N, X or A; look-up O or F; computed C; "-" leaves a part empty. Quoted texts may
// hold \xHH for a byte of code page 437. Lines beginning with "#" are comments.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "lib/records/field_definition.h"

namespace qvt {

// A source line that cannot be compiled; the message names the line.
class FieldSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

FieldDefinitionFile CompileFieldTable(std::string_view utf8_source);

}  // namespace qvt
