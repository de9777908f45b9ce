/*
 * Turns the UTF-8 field source into a table of fixed-width records: one header for each mask
 * first, then the fields in source order. CompileFieldTable walks the lines and tracks the current
 * mask; Tokens cuts a field line into its parts, and CompileField checks them and fills one
 * record. Headers point to their fields by record number, counted from 1, so the position of a
 * record in the vector is part of the data. The first error ends the whole compilation through an
 * exception, and no partial table is returned.
 */
#include "masks/field_table_source.h"

#include <cctype>
#include <vector>

#include "platform/cp437.h"

namespace qvt {
namespace {

using namespace definition;

struct Token {
  std::string text;
  // Tells "-" in quotes from the bare sign for an empty part, and lets CompileField insist on
  // quotes for label and help line.
  bool quoted = false;
};

[[noreturn]] void Fail(int line, const std::string& what) {
  // The name fields.txt is fixed text, whatever source the caller has passed in.
  throw FieldSourceError("fields.txt, line " + std::to_string(line) + ": " + what);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // toupper is undefined for a negative char, hence the cast through unsigned char.
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Splits a line into blank-separated words and quoted texts; quoted texts become code page 437
// (their \xHH escapes stand for bytes), words stay as written.
std::vector<Token> Tokens(std::string_view line, int number) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    Token token;
    if (line[i] == '"') {
      token.quoted = true;
      std::string utf8;
      std::string bytes;
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // A quote ends the text even after a backslash, so a quote inside a text has to be written
        // \x22. A backslash not followed by x stays an ordinary character.
        if (line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x') {
          const int high = HexDigit(line[i + 2]);
          const int low = HexDigit(line[i + 3]);
          if (high < 0 || low < 0) Fail(number, "sequenza \\x errata");
          // The text gathered so far is converted before the raw byte is added: this keeps the
          // order, and the byte itself never goes through the UTF-8 conversion.
          bytes += FromUtf8(utf8);
          utf8.clear();
          bytes += static_cast<char>(high * 16 + low);
          i += 3;
        } else {
          utf8 += line[i];
        }
      }
      if (i >= line.size()) Fail(number, "testo tra virgolette non chiuso");
      ++i;
      token.text = bytes + FromUtf8(utf8);
    } else {
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      token.text = std::string(line.substr(start, i - start));
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

int Integer(const std::string& text, int line, const char* what) {
  // Digits only, so a sign, a blank or the "-" of an empty part is refused here.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    Fail(line, std::string(what) + " non numerico: " + text);
  }
  return std::stoi(text);
}

// "-" is an empty part; anything else is taken as written.
std::string Part(const Token& token) {
  return !token.quoted && token.text == "-" ? "" : token.text;
}

void SetChecked(FieldDefinition& field, RecordPart part, const std::string& text, bool right,
                int line, const char* what) {
  // Quoted texts are already in code page 437 at this point, so an accented letter counts as one
  // byte against the width.
  if (text.size() > static_cast<std::size_t>(part.width)) {
    Fail(line, std::string(what) + " troppo lungo (" + std::to_string(text.size()) + " > " +
                   std::to_string(part.width) + ")");
  }
  if (right) {
    field.SetRight(part, text);
  } else {
    field.SetText(part, text);
  }
}

std::string Centred(const std::string& text, int width) {
  // A text too long comes back uncut, so that SetChecked can refuse it. Only the left is padded: 5
  // characters in a width of 10 get 2 blanks before them, and 3 places remain after.
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string((width - text.size()) / 2, ' ') + text;
}

FieldDefinition CompileField(const std::vector<Token>& t, std::string_view mask_id, int line) {
  // The parts are known by position alone, so an empty one still needs its "-" or "".
  if (t.size() != 12) {
    Fail(line, "attesi 12 elementi, trovati " + std::to_string(t.size()));
  }
  FieldDefinition field;
  // column[(i[,j])]
  std::string name = t[0].text;
  int first = 0;
  int second = 0;
  // For NAME(2,3) the inside is "2,3", giving subscripts 2 and 3; NAME(2) gives 2 and 0, a plain
  // NAME 0 and 0.
  if (const auto open = name.find('('); open != std::string::npos) {
    if (name.back() != ')') Fail(line, "indici errati: " + name);
    const std::string inside = name.substr(open + 1, name.size() - open - 2);
    const auto comma = inside.find(',');
    first = Integer(inside.substr(0, comma), line, "indice");
    if (comma != std::string::npos) second = Integer(inside.substr(comma + 1), line, "indice");
    name = name.substr(0, open);
  }
  SetChecked(field, kFieldCode, name, true, line, "nome del campo");
  field.SetRight(kFirstSubscript, std::to_string(first));
  field.SetRight(kSecondSubscript, std::to_string(second));
  // width[/factor]
  const std::string& size = t[1].text;
  // "6/10" gives width 6 and factor 10; a plain "6" has factor 1.
  const auto slash = size.find('/');
  field.SetRight(kFieldWidth, std::to_string(Integer(size.substr(0, slash), line, "larghezza")));
  const int factor =
      slash == std::string::npos ? 1 : Integer(size.substr(slash + 1), line, "fattore");
  field.SetRight(kDecimalFactor, std::to_string(factor));
  const std::string kind = Part(t[2]);
  const std::string lookup = Part(t[3]);
  const std::string computed = Part(t[4]);
  if (kind != "" && kind != "N" && kind != "X" && kind != "A") Fail(line, "tipo errato: " + kind);
  if (lookup != "" && lookup != "O" && lookup != "F") Fail(line, "ricerca errata: " + lookup);
  if (computed != "" && computed != "C") Fail(line, "indicatore di calcolo errato: " + computed);
  field.SetRight(kInputKind, kind);
  field.SetRight(kLookupMode, lookup);
  field.SetRight(kComputedFlag, computed);
  SetChecked(field, kAllowedChars, Part(t[5]), true, line, "caratteri ammessi");
  SetChecked(field, kMinValue, Part(t[6]), true, line, "minimo");
  SetChecked(field, kMaxValue, Part(t[7]), true, line, "massimo");
  if (kind == "A" && (Part(t[6]).empty() || Part(t[7]).empty())) {
    Fail(line, "un campo A richiede minimo e massimo");
  }
  field.SetText(kMaskId, mask_id);
  field.SetRight(kScreenRow, std::to_string(Integer(t[8].text, line, "riga")));
  field.SetRight(kScreenColumn, std::to_string(Integer(t[9].text, line, "colonna")));
  if (!t[10].quoted || !t[11].quoted) Fail(line, "etichetta e aiuto vanno tra virgolette");
  SetChecked(field, kFieldLabel, t[10].text, true, line, "etichetta");
  SetChecked(field, kHelpLine, Centred(t[11].text, kHelpLine.width), false, line, "riga di aiuto");
  field.SetText(kActiveMark, " ");
  return field;
}

}  // namespace

FieldDefinitionFile CompileFieldTable(std::string_view utf8_source) {
  std::vector<FieldDefinition> records(kMaskCount);
  int mask = -1;  // index of the mask whose fields are being read
  int number = 0;
  std::size_t at = 0;
  // With <= a source ending in a newline yields one last empty line, which is counted and skipped.
  while (at <= utf8_source.size()) {
    std::size_t end = utf8_source.find('\n', at);
    if (end == std::string_view::npos) end = utf8_source.size();
    std::string_view line = utf8_source.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    line.remove_prefix(first);
    if (line.front() == '[') {
      const std::string id = " " + std::string(line.substr(1, line.find(']') - 1));
      // Headings must follow kMaskIds exactly, so a repeated, skipped or unknown mask stops here,
      // and the headers at the front match their masks by index.
      if (mask + 1 >= kMaskCount || kMaskIds[mask + 1] != id) {
        Fail(number, "maschera fuori ordine:" + id);
      }
      ++mask;
      // The number the next field appended will get: for the first mask, kMaskCount + 1.
      records[mask].SetRight(kFirstFieldRecord, std::to_string(records.size() + 1));
      records[mask].SetText(kMaskId, id);
      records[mask].SetText(kActiveMark, "*");  // a header is no field of its mask
      continue;
    }
    if (mask < 0) Fail(number, "campo prima di ogni maschera");
    records.push_back(CompileField(Tokens(line, number), kMaskIds[mask], number));
    // Moved on with each field, so it ends at the mask's last one.
    records[mask].SetRight(kLastFieldRecord, std::to_string(records.size()));
  }
  if (mask != kMaskCount - 1) Fail(number, "mancano delle maschere");
  return FieldDefinitionFile(std::move(records));
}

}  // namespace qvt
