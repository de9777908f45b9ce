/*
 * Builds data rows as text first and paints them afterwards: the piece builders fix each text,
 * numbers already formatted, and PutRows then picks colours by Paint and works out columns from
 * the text lengths.
 */
#include "elab/screen_rows.h"

#include "lib/numbers/number_mask.h"

namespace qvt {

void PutBand(TextScreen& screen, const ScreenText& band) {
  // The blanks go first; written second, they would wipe out the text.
  screen.Put(band.row, 1, std::string(kColumns, ' '), band.attr);
  screen.Put(band.row, band.column, band.text, band.attr);
}

void PutRule(TextScreen& screen, int row, char ch, std::uint8_t attr) {
  screen.Put(row, 1, std::string(kColumns, ch), attr);
}

std::uint8_t PaintAttr(Paint paint) {
  switch (paint) {
    case Paint::kValue:
      return Attribute(0, 7);
    case Paint::kPercent:
      return Attribute(0, 2);
    case Paint::kLabel:
      break;
  }
  return Attribute(7, 0);
}

Piece Label(std::string_view text) { return {Paint::kLabel, std::string(text)}; }
Piece Value(std::string_view mask, double value) {
  return {Paint::kValue, NumberMask(mask, value)};
}
Piece Percent(std::string_view mask, double value) {
  return {Paint::kPercent, NumberMask(mask, value) + "%"};
}
Piece PlotKey(std::string_view key) {
  // "0123456789" becomes "01234/56789"; a key shorter than five characters makes the second substr
  // throw std::out_of_range.
  return {Paint::kValue, std::string(key.substr(0, 5)) + "/" + std::string(key.substr(5, 5))};
}

void PutRows(TextScreen& screen, const std::vector<DataRow>& rows) {
  for (const DataRow& row : rows) {
    int column = 1;
    for (const Piece& piece : row.pieces) {
      screen.Put(row.row, column, piece.text, PaintAttr(piece.paint));
      // One byte fills one cell: after a 10-byte label in column 1 the next piece starts in column
      // 11.
      column += static_cast<int>(piece.text.size());
    }
  }
}

}  // namespace qvt
