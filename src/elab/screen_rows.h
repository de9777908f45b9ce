// The pieces that the elaboration screens are made of: texts at fixed places, coloured bands,
// ruled lines, and data rows of labels, values and percentages printed one after the other
// from the first column.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace qvt {

// The whole row in the colours, with the text from the column.
void PutBand(TextScreen& screen, const ScreenText& band);
// 80 of one character (a code page 437 byte) across the row.
void PutRule(TextScreen& screen, int row, char ch, std::uint8_t attr);

inline constexpr char kDoubleRule = '\xCD';             // ═
inline constexpr char kSingleRule = '\xC4';             // ─
inline constexpr char kDoubleUpTee = '\xCA';            // ╩
inline constexpr char kDoubleDownTee = '\xCB';          // ╦
inline constexpr std::string_view kDoubleBar = "\xBA";  // ║

// The colours that carry the meaning of a data row.
enum class Paint { kLabel, kValue, kPercent };
std::uint8_t PaintAttr(Paint paint);

struct Piece {
  Paint paint;
  std::string text;
};
// A label as it stands (code page 437).
Piece Label(std::string_view text);
// A number through its picture.
Piece Value(std::string_view mask, double value);
// A percentage through its picture, with its "%".
Piece Percent(std::string_view mask, double value);
// A plot key of ten characters as plan code "/" plot number.
Piece PlotKey(std::string_view key);

struct DataRow {
  int row;
  std::vector<Piece> pieces;
};
// Each row's pieces from column 1, one after the other.
void PutRows(TextScreen& screen, const std::vector<DataRow>& rows);

}  // namespace qvt
