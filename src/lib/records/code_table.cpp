/*
 * Builds the code database from a text list and reads codes back through its index. A rebuild
 * parses the whole list first, fills and indexes a separate database, and only then copies it over
 * the one in use. The look-ups share one file number and its current position in the store, so the
 * table must be open with its index selected, and each search moves the position for all of them.
 */
#include "lib/records/code_table.h"

#include <map>
#include <utility>

#include "platform/cp437.h"

namespace qvt {
namespace {

// The new database is built here and copied over the old one when it is complete. A journal
// that a broken rebuild left beside it must not be played onto the next one.
constexpr std::string_view kCodeDatabaseAside = "DATIQVT\\codqvt.new";
constexpr std::string_view kCodeDatabaseAsideJournal = "DATIQVT\\codqvt.new-journal";

void DeleteAside(const Disks& disks) {
  disks.Delete(kCodeDatabaseAside);
  disks.Delete(kCodeDatabaseAsideJournal);
}

std::string_view SkipLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

bool IsBlank(std::string_view text) { return SkipLeadingBlanks(text).empty(); }

// The result has at least one item, even for an empty line, and empty items are kept: "S,,x" gives
// three. The items are views into the line, which must outlive them.
std::vector<std::string_view> SplitItems(std::string_view line) {
  std::vector<std::string_view> items;
  for (;;) {
    const std::size_t comma = line.find(',');
    items.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return items;
    line.remove_prefix(comma + 1);
  }
}

}  // namespace

std::string CodeListError::Text() const {
  return "CODQVT.DAT riga " + std::to_string(line) + ": " + reason;
}

ParsedCodeList ParseCodeList(std::string_view text) {
  ParsedCodeList parsed;
  // The key is the code as stored, cut to 8 characters, so ABCDEFGH1 and ABCDEFGH2 under one type
  // count as repeated. The value is the line to name in the message.
  std::map<std::pair<char, std::string>, int> first_line;
  const std::vector<std::string> lines = SplitTextLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Blank and comment lines are counted too, so the number matches the line in the file.
    const int number = static_cast<int>(i) + 1;
    const std::string_view line = lines[i];
    if (IsBlank(line)) continue;
    const std::vector<std::string_view> items = SplitItems(line);
    const std::string_view type = SkipLeadingBlanks(items[0]);
    if (!type.empty() && type.front() == '*')
      continue;  // a comment says what it likes, commas included
    // A comma inside a name would make a fourth item, so names cannot hold one. Parsing stops at
    // the first error, and the records read so far stay in the result beside it.
    if (items.size() != 3) {
      parsed.error = CodeListError{
          number, "la riga ha " + std::to_string(items.size()) +
                      std::string(" voci separate da virgole invece di 3 (tipo,codice,nome)")};
      return parsed;
    }
    if (IsBlank(type)) {
      parsed.error = CodeListError{number, "manca il tipo del codice"};
      return parsed;
    }
    // Only the first character of the type counts. Blanks before each item are dropped, so " S,
    // 12,x" is stored with type S and code 12 padded to 8.
    const CodeRecord record =
        CodeRecord::Make(type.front(), SkipLeadingBlanks(items[1]), SkipLeadingBlanks(items[2]));
    // On a repeat, emplace leaves the old entry alone, so where still holds the line of the first
    // occurrence.
    const auto [where, added] = first_line.emplace(std::pair{record.type, record.code}, number);
    if (!added) {
      parsed.error = CodeListError{number, std::string("codice ripetuto ") + record.type + " " +
                                               record.TrimmedCode() + std::string(" (gi"_pc) +
                                               std::string("à alla riga "_pc) +
                                               std::to_string(where->second) + ")"};
      return parsed;
    }
    parsed.records.push_back(record);
  }
  return parsed;
}

std::optional<CodeListError> RebuildCodeTable(Machine& machine, const CodeRebuildStyle& style) {
  TextScreen& screen = machine.screen();
  IndexedTableStore& store = machine.store();
  const Disks& disks = machine.disks();

  // Nothing in the store has been touched yet, so an error in the list leaves the present table as
  // it was, and still open if it was open.
  ParsedCodeList parsed = ParseCodeList(disks.Read(kCodeListFile));
  if (parsed.error) {
    // A row of 0 or less means a rebuild that shows nothing; the error then reaches the caller
    // only as the return value.
    if (style.row > 0) {
      screen.Put(style.row, 1, std::string(kColumns, ' '), screen.CurrentAttribute());
      screen.Put(style.row, 1, parsed.error->Text(), screen.CurrentAttribute());
      machine.Beep();
    }
    return parsed.error;
  }

  // The file number is used again for the new database, and the old one is about to be
  // overwritten, so the table is closed first.
  store.Close(kCodeTableFile);
  DeleteAside(disks);
  try {
    store.OpenTable(kCodeDatabaseAside, kCodeTableName, CodeRecordLayout(), kCodeTableFile);
    store.BeginTransaction(kCodeTableFile);
    for (const CodeRecord& record : parsed.records) {
      if (style.row > 0) {
        const std::uint8_t attr = screen.CurrentAttribute();
        screen.Put(style.row, style.type_column, std::string(1, record.type), attr);
        screen.Put(style.row, style.code_column, record.code, attr);
        screen.Put(style.row, style.name_column, record.name, attr);
        machine.Refresh();
      }
      store.Insert(kCodeTableFile, record.Bytes());
    }
    store.Commit(kCodeTableFile);
    if (style.row > 0) {
      screen.Put(style.row, 1, std::string(kColumns, ' '), screen.CurrentAttribute());
      screen.Put(style.row, style.message_column, style.index_message, screen.CurrentAttribute());
      machine.Refresh();
    }
    // The indexes are built after all rows are inserted and committed. The parser has already
    // refused a repeated type and code, the pair that the second index requires to be unique.
    store.CreateIndex(kCodeTableFile, kCodeTypeIndex, false, {"tiporec"});
    store.CreateIndex(kCodeTableFile, kCodeIndex, true, {"tiporec", "codirec"});
    // The new database is closed before it is copied. Up to the copy the one in use has not been
    // written, so a failure in an earlier step leaves the old codes in place.
    store.Close(kCodeTableFile);
    disks.Copy(kCodeDatabaseAside, kCodeDatabase);
    DeleteAside(disks);
  } catch (...) {
    // The store lets go of the new database before its files are deleted. The exception then goes
    // on to the caller, with the code table closed even when keep_open is set.
    store.Close(kCodeTableFile);
    DeleteAside(disks);
    throw;
  }

  if (style.keep_open) {
    OpenCodeTable(store);
  } else {
    // This closes every file of the machine, not just the code table.
    machine.CloseAllFiles();
  }
  return std::nullopt;
}

void OpenCodeTable(IndexedTableStore& store) {
  store.OpenTable(kCodeDatabase, kCodeTableName, CodeRecordLayout(), kCodeTableFile);
  // The searches below give their keys in the order of this index, type before code, so it must be
  // selected before any of them.
  store.SetIndex(kCodeTableFile, kCodeIndex);
}

std::optional<CodeRecord> SeekCode(IndexedTableStore& store, char letter, std::string_view code) {
  // Codes are stored padded to 8 characters, so the key must be padded as well for a short code to
  // match.
  store.SeekEqual(kCodeTableFile, {std::string(1, letter), CodeKey(code)});
  if (store.AtEnd(kCodeTableFile)) return std::nullopt;
  return CurrentCode(store);
}

std::optional<CodeRecord> SeekCode(IndexedTableStore& store, CodeType type, std::string_view code) {
  return SeekCode(store, Letter(type), code);
}

bool SeekFirstCode(IndexedTableStore& store, char letter) {
  // The NUL sorts before the stored codes of the letter, so the search lands on the first of them.
  // When the letter has none, it lands on a later letter or at the end, which is why the type is
  // checked afterwards.
  store.SeekGreater(kCodeTableFile, {std::string(1, letter), std::string(1, '\0')});
  return !store.AtEnd(kCodeTableFile) && CurrentCode(store).type == letter;
}

CodeRecord CurrentCode(const IndexedTableStore& store) {
  // The store must stand on a record here, so callers test AtEnd first.
  return CodeRecord::FromBytes(store.Retrieve(kCodeTableFile));
}

std::vector<CodeRecord> CodesOfType(IndexedTableStore& store, char letter) {
  std::vector<CodeRecord> codes;
  if (!SeekFirstCode(store, letter)) return codes;
  while (!store.AtEnd(kCodeTableFile)) {
    CodeRecord record = CurrentCode(store);
    // The index keeps equal letters together, so the first other letter ends the list. The store
    // is left on that record or at the end, and a caller stepping through the table loses its
    // place.
    if (record.type != letter) break;
    codes.push_back(std::move(record));
    store.MoveNext(kCodeTableFile);
  }
  return codes;
}

}  // namespace qvt
