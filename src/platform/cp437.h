// Code page 437, the character set of the PC's screen, printer and files.
// Program texts are written in UTF-8 and become code page 437 bytes, either at compile time
// through the `_pc` literal or at run time through FromUtf8; the terminal turns the bytes back
// into Unicode for display.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvt {

// The Unicode code point shown for each code page 437 byte. Bytes 1 to 31 and 127 are the PC's
// graphic symbols (smileys, arrows, the house), byte 0 shows as a blank.
extern const std::array<char32_t, 256> kCp437ToUnicode;

// The byte for a code point, or '?' when code page 437 has no such character.
std::uint8_t UnicodeToCp437(char32_t code_point);

// UTF-8 text to code page 437 bytes; malformed UTF-8 bytes are taken as Latin-1.
std::string FromUtf8(std::string_view utf8);

// Code page 437 bytes to UTF-8, each byte shown as its symbol (control bytes included).
std::string ToUtf8(std::string_view pc);

// Code page 437 bytes to Windows-1252, for files that spreadsheet and word programs read;
// characters that have no Windows-1252 form become '?'.
std::string ToWindows1252(std::string_view pc);

namespace cp437_detail {

constexpr std::uint8_t kLatinToCp437[96] = {
    // U+00A0 .. U+00FF; 0 marks "no such character".
    0xFF, 0xAD, 0x9B, 0x9C, 0,    0x9D, 0,    0x15, 0,    0,    0xA6, 0xAE, 0xAA, 0,    0,    0,
    0xF8, 0xF1, 0xFD, 0,    0,    0xE6, 0x14, 0xFA, 0,    0,    0xA7, 0xAF, 0xAC, 0xAB, 0,    0xA8,
    0,    0,    0,    0,    0x8E, 0x8F, 0x92, 0x80, 0,    0x90, 0,    0,    0,    0,    0,    0,
    0,    0xA5, 0,    0,    0,    0,    0x99, 0,    0,    0,    0,    0,    0x9A, 0,    0,    0xE1,
    0x85, 0xA0, 0x83, 0,    0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0,    0xA4, 0x95, 0xA2, 0x93, 0,    0x94, 0xF6, 0,    0x97, 0xA3, 0x96, 0x81, 0,    0,    0x98,
};

// Compile-time conversion for the characters that program texts use: ASCII, the Latin-1
// letters above and the line-drawing characters; anything else is a compile error.
constexpr int Cp437Of(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0xA0 && c <= 0xFF) return kLatinToCp437[c - 0xA0] ? kLatinToCp437[c - 0xA0] : -1;
  switch (c) {
    case U'─':
      return 0xC4;
    case U'│':
      return 0xB3;
    case U'┌':
      return 0xDA;
    case U'┐':
      return 0xBF;
    case U'└':
      return 0xC0;
    case U'┘':
      return 0xD9;
    case U'═':
      return 0xCD;
    case U'║':
      return 0xBA;
    case U'╔':
      return 0xC9;
    case U'╗':
      return 0xBB;
    case U'╚':
      return 0xC8;
    case U'╝':
      return 0xBC;
    case U'█':
      return 0xDB;
    case U'▀':
      return 0xDF;
    case U'▄':
      return 0xDC;
    case U'░':
      return 0xB0;
    case U'▒':
      return 0xB1;
    case U'▓':
      return 0xB2;
    case U'↑':
      return 0x18;
    case U'↓':
      return 0x19;
    case U'→':
      return 0x1A;
    case U'←':
      return 0x1B;
    case U'·':
      return 0xFA;
    case U'►':
      return 0x10;
    case U'◄':
      return 0x11;
    default:
      return -1;
  }
}

// Decodes one UTF-8 sequence at s[i]; advances i.
constexpr char32_t DecodeUtf8(const char* s, std::size_t n, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  ++i;
  for (; extra > 0 && i < n; --extra, ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::size_t Cp437Length() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < N;) {
      DecodeUtf8(text, N - 1, i);
      ++count;
    }
    return count;
  }
};

template <std::size_t M>
struct PcStorage {
  char bytes[M + 1]{};
  constexpr std::string_view view() const { return {bytes, M}; }
};

template <Utf8Literal L>
constexpr auto Convert() {
  constexpr std::size_t kLength = L.Cp437Length();
  PcStorage<kLength> out;
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < sizeof(L.text);) {
    const int b = Cp437Of(DecodeUtf8(L.text, sizeof(L.text) - 1, i));
    if (b < 0) throw "character without a code page 437 form";
    out.bytes[o++] = static_cast<char>(b);
  }
  return out;
}

template <Utf8Literal L>
inline constexpr auto kStorage = Convert<L>();

}  // namespace cp437_detail

// " REGIONE DEL KORBAL"_pc: the text as code page 437 bytes, converted at compile time.
template <cp437_detail::Utf8Literal L>
constexpr std::string_view operator""_pc() {
  return cp437_detail::kStorage<L>.view();
}

}  // namespace qvt
