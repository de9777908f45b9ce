// The steps of the build tool qvt-build: each turns sources of data/ into files of the installed
// image, or lays out what is made from it. The tool's one main counts each step's arguments,
// and reports what a step throws; a step returns the exit code of what it ran.
#pragma once

#include <string>
#include <vector>

namespace qvt::build {

// A step's arguments, counted already: as many as its line in the usage names.
using Arguments = std::vector<std::string>;

// The bytes of a file; throws when it cannot be read.
std::string ReadFile(const std::string& path);
// A UTF-8 text file as lines in code page 437.
std::vector<std::string> Utf8Lines(const std::string& path);

// text SOURCE TARGET: the UTF-8 text SOURCE as TARGET, in code page 437 with CR LF.
int WriteDosText(const Arguments& arguments);
// codes IMAGE: the code database of the image's data, by the system's own rebuild from its
// code list.
int BuildCodes(const Arguments& arguments);
// masks FIELDS IMAGE: the field table compiled from FIELDS, and the mask files drawn from it
// by the mask program itself.
int BuildMasks(const Arguments& arguments);
// manual SOURCE IMAGE NAME: a written manual, compiled by the manual compiler on the image.
int BuildWrittenManual(const Arguments& arguments);
// code-manual CODELIST|- IMAGE: the manual of the code lists.
int BuildCodeManual(const Arguments& arguments);
// field-manual FIELDTABLE|- NOTES IMAGE: the user manual of the masks.
int BuildFieldManual(const Arguments& arguments);
// reference-tables FOLDER: the volume, height and cultural model tables.
int WriteReferenceTables(const Arguments& arguments);
// samples SOURCE IMAGE: the sample plots, typed on the entry programs of a staging home.
int BuildSamplePlots(const Arguments& arguments);
// floppies PROGRAM_DIR TARGET: the installation floppies of every floppy type.
int BuildFloppies(const Arguments& arguments);

}  // namespace qvt::build
