// The code table and its master copy, the code list text file. The table is never edited
// record by record: it is rebuilt whole from the text, which a person can read and edit. Readers
// look a code up by type and code, or walk the codes of one type in code order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/records/code_record.h"
#include "platform/machine.h"

namespace qvt {

// The code list text file: a line per code, "type,code,name"; a line whose type is "*" is a
// comment and may say anything.
inline constexpr std::string_view kCodeListFile = "DATIQVT\\CODQVT.DAT";

// A line of the code list that cannot become a record: its number (from 1) and why.
struct CodeListError {
  int line = 0;
  std::string reason;  // Italian, code page 437
  // "CODQVT.DAT riga 12: ..." as the screens show it.
  std::string Text() const;
};

// The records of a code list text, in file order, or the first line that is wrong. A line is
// three comma-separated items, each with its leading blanks skipped and cut or blank-padded to
// its width (1, 8, 45). Comment lines and empty lines give no record. A line with fewer or more
// than three items, or without a type, is wrong; so is a type and code that an earlier line
// already holds.
struct ParsedCodeList {
  std::vector<CodeRecord> records;
  std::optional<CodeListError> error;
};
ParsedCodeList ParseCodeList(std::string_view text);

// Where a rebuild shows its progress: each record as it is stored, then the index message,
// and what the caller wants done with the tables afterwards.
struct CodeRebuildStyle {
  int row = 0;  // 0: nothing is shown
  int type_column = 0;
  int code_column = 0;
  int name_column = 0;
  int message_column = 0;
  std::string_view index_message;
  // true: the new table stays open as file 3 with index Ind selected; false: every file of the
  // store is closed.
  bool keep_open = false;
};

// The archive menu's rebuild and the plan list maintenance's.
inline constexpr CodeRebuildStyle kArchiveMenuRebuild{
    .row = 24,
    .type_column = 15,
    .code_column = 18,
    .name_column = 29,
    .message_column = 5,
    .index_message = "      ATTENDERE :         Generazione dei puntatori ISAM",
    .keep_open = true};
inline constexpr CodeRebuildStyle kPlanListRebuild{
    .row = 8,
    .type_column = 7,
    .code_column = 10,
    .name_column = 29,
    .message_column = 1,
    .index_message = "      Generazione dei puntatori ISAM",
    .keep_open = false};
// For the build and the tools that run without a screen.
inline constexpr CodeRebuildStyle kQuietRebuild{.row = 0,
                                                .type_column = 0,
                                                .code_column = 0,
                                                .name_column = 0,
                                                .message_column = 0,
                                                .index_message = "",
                                                .keep_open = false};

// Rebuilds the code database from the code list text file: one record per code line, then the
// indexes I and Ind. The new database is built beside the old one and put in its place in one
// step only when it is complete; a wrong line is returned (and shown on the progress row) and
// the old table stays as it was. File 3 is closed first. A missing text file throws FileError.
std::optional<CodeListError> RebuildCodeTable(Machine& machine, const CodeRebuildStyle& style);

// Opens table RC of the code database as file 3 with index Ind selected.
void OpenCodeTable(IndexedTableStore& store);

// On file 3 with index Ind: the record of a type and code, or nullopt.
std::optional<CodeRecord> SeekCode(IndexedTableStore& store, CodeType type, std::string_view code);
std::optional<CodeRecord> SeekCode(IndexedTableStore& store, char letter, std::string_view code);
// Positions file 3 on the first code of the type; false (and AtEnd, or on a record of a later
// type) when the type has none.
bool SeekFirstCode(IndexedTableStore& store, char letter);
// The current record of file 3.
CodeRecord CurrentCode(const IndexedTableStore& store);
// Every code of the type, in code order.
std::vector<CodeRecord> CodesOfType(IndexedTableStore& store, char letter);

}  // namespace qvt
