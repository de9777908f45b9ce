// A line of the record sheet as the pieces it is made of: the form's own text, stored column
// values and printer codes. The pieces are kept apart because they are written differently:
// the form's text goes out in the code page of the printer, stored values exactly as stored
// (bytes of value 0 as blanks), and printer codes as they are.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/records/plot_record.h"
#include "sheets/coded_texts.h"

namespace qvt {

enum class PieceKind { kForm, kStored, kCode };

struct Piece {
  PieceKind kind;
  std::string bytes;
};

using SheetLine = std::vector<Piece>;

// The line's bytes: form text in Windows-1252 when `windows_text`, else in code page 437.
std::string RenderLine(const SheetLine& line, bool windows_text);

namespace sheet {

inline Piece Form(std::string_view text) { return {PieceKind::kForm, std::string(text)}; }
inline Piece Code(std::string_view code) { return {PieceKind::kCode, std::string(code)}; }
inline Piece Dashes(int count) { return Form(std::string(count, '-')); }
inline Piece Blanks(int count) { return Form(std::string(count, ' ')); }

inline void Append(SheetLine& line, Piece piece) { line.push_back(std::move(piece)); }
inline void Append(SheetLine& line, std::string_view text) { line.push_back(Form(text)); }
inline void Append(SheetLine& line, const char* text) { line.push_back(Form(text)); }
inline void Append(SheetLine& line, const SheetLine& more) {
  line.insert(line.end(), more.begin(), more.end());
}

// A line made of texts, pieces and other lines, in order.
template <class... Parts>
SheetLine Line(const Parts&... parts) {
  SheetLine line;
  (Append(line, parts), ...);
  return line;
}

// The parts when the condition holds, else nothing.
inline SheetLine When(bool condition, SheetLine parts) {
  return condition ? std::move(parts) : SheetLine{};
}
// The line when the condition holds, else a line of one blank.
inline SheetLine OrBlank(bool condition, SheetLine line) {
  return condition ? std::move(line) : SheetLine{Form(" ")};
}

}  // namespace sheet

// The stored values of one record, as the line lists name them.
class StoredValues {
 public:
  explicit StoredValues(const PlotRecord& record) : record_(record) {}

  // The whole field as stored.
  Piece operator()(Field field) const { return Stored(record_.Text(field)); }
  // The first `whole` characters, a comma and the last `decimals`: the stored digits with their
  // decimal comma.
  Piece Decimal(Field field, int whole, int decimals) const;
  // The first `whole` characters, a comma and the one character after them; the rest is not
  // printed.
  Piece Cut(Field field, int whole) const;
  // The field without its trailing blanks.
  Piece Trimmed(Field field) const;
  // The class text of a coded column.
  Piece Text(const CodedTexts& texts) const;
  // The value of the field for the tests of the line lists (greater than zero, not zero).
  double Value(Field field) const { return SheetValue(record_.Text(field)); }

  const PlotRecord& Record() const { return record_; }

 private:
  static Piece Stored(std::string_view bytes);
  const PlotRecord& record_;
};

}  // namespace qvt
