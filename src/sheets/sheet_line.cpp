/*
 * Turns record fields into pieces and pieces into the bytes of a line. The kind given to a piece
 * here decides later, in RenderLine, whether its bytes are converted.
 */
#include "sheets/sheet_line.h"

#include "lib/lists/plot_list.h"
#include "platform/cp437.h"

namespace qvt {

std::string RenderLine(const SheetLine& line, bool windows_text) {
  std::string bytes;
  for (const Piece& piece : line) {
    bytes +=
        piece.kind == PieceKind::kForm && windows_text ? ToWindows1252(piece.bytes) : piece.bytes;
  }
  return bytes;
}

Piece StoredValues::Stored(std::string_view bytes) {
  return {PieceKind::kStored, ShownText(bytes)};
}

// "01234" with 3 and 2 gives "012,34". The field must hold at least `decimals` characters, as the
// tail is counted from its end.
Piece StoredValues::Decimal(Field field, int whole, int decimals) const {
  const std::string_view text = record_.Text(field);
  return Stored(std::string(text.substr(0, whole)) + "," +
                std::string(text.substr(text.size() - decimals)));
}

// "12345" with 3 gives "123,4"; the 5 is dropped.
Piece StoredValues::Cut(Field field, int whole) const {
  const std::string_view text = record_.Text(field);
  return Stored(std::string(text.substr(0, whole)) + "," + std::string(text.substr(whole, 1)));
}

Piece StoredValues::Trimmed(Field field) const {
  // Zero bytes become blanks first, so trailing ones are trimmed too.
  std::string text = ShownText(record_.Text(field));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return {PieceKind::kStored, text};
}

Piece StoredValues::Text(const CodedTexts& texts) const {
  return {texts.same_bytes_for_every_printer ? PieceKind::kStored : PieceKind::kForm,
          std::string(CodedText(texts, record_))};
}

}  // namespace qvt
