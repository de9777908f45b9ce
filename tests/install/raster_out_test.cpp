#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "programs.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::TestPc;

using namespace std::string_literals;

const std::string kEsc = "\x1b";
const std::string kSeparator = kEsc + "3\x18";
// As the printer manual spells them.
const std::string kHeader = kEsc + "*rB" + kEsc + "&l0O\r" + kEsc + "*t100R" + kEsc + "&a144H" +
                            kEsc + "&a0V" + kEsc + "*r1A" + [] {
                              std::string blank;
                              for (int i = 0; i < 8; ++i) blank += "\x1b*b1W"s + '\0';
                              return blank;
                            }();
const std::string kPageEnd = kEsc + "*rB" + kEsc + "&l0H";
const std::string kRow = kEsc + "*b128W";

std::string ImageLine(const std::string& columns) {
  const auto n = columns.size();
  return kEsc + "L" + static_cast<char>(n & 0xFF) + static_cast<char>(n >> 8) + columns + "\r\n";
}

class RasterOutTest : public ::testing::Test {
 protected:
  RasterOutTest() : pc(637, false) { pc.home.Write("C/QVT/RASTOUT.EXE", "program"); }
  // What reached the printer.
  std::string Print(const std::string& input) {
    pc.home.Write("C/QVT/STAMPA.PRN", input);
    pc.home.Write("LPT1", "");
    EXPECT_EQ(pc.RunByHand("RASTOUT"), 0);
    return pc.home.Read("LPT1");
  }
  TestPc pc;
};

// One bit-image line as the printer sees it: its 1024 columns, read back from the eight rows.
using Columns = std::array<unsigned char, 1024>;

// The printed bytes taken apart: PCL text before the first page, and for each page its lines
// and the PCL text after them.
struct Page {
  std::vector<Columns> lines;
  std::string text_after;
};
struct Printed {
  std::string leading;
  std::vector<Page> pages;
  bool well_formed = false;
};

Printed Decode(const std::string& out) {
  Printed printed;
  std::size_t at = out.find(kHeader);
  printed.leading = out.substr(0, at == std::string::npos ? out.size() - kPageEnd.size() : at);
  while (at != std::string::npos && out.compare(at, kHeader.size(), kHeader) == 0) {
    at += kHeader.size();
    Page page;
    while (out.compare(at, kRow.size(), kRow) == 0) {
      Columns columns{};
      for (int r = 0; r < 8; ++r) {
        if (out.compare(at, kRow.size(), kRow) != 0) return printed;
        at += kRow.size();
        for (std::size_t c = 0; c < columns.size(); ++c) {
          if (static_cast<unsigned char>(out[at + c / 8]) & (0x80 >> (c % 8))) {
            columns[c] |= static_cast<unsigned char>(0x80 >> r);
          }
        }
        at += 128;
      }
      page.lines.push_back(columns);
    }
    const std::size_t end = out.find(kPageEnd, at);
    if (end == std::string::npos) return printed;
    page.text_after = out.substr(at, end - at);
    printed.pages.push_back(page);
    at = end + kPageEnd.size();
    if (at == out.size()) {
      // The last page end stands for the end of the input.
      printed.well_formed = true;
      return printed;
    }
  }
  printed.well_formed = out.ends_with(kPageEnd);
  return printed;
}

TEST_F(RasterOutTest, EightFullColumnsGiveOneFullByteInEachRow) {
  const std::string out = Print(kSeparator + ImageLine(std::string(8, '\xFF')));
  std::string row = kRow + '\xFF' + std::string(127, '\0');
  std::string expected = kHeader;
  for (int r = 0; r < 8; ++r) expected += row;
  EXPECT_EQ(out, expected + kPageEnd);

  // The ninth column's top dot is the high bit of the second byte of the top row.
  const std::string ninth = Print(kSeparator + ImageLine(std::string(8, '\0') + "\x80"));
  ASSERT_EQ(ninth.size(), kHeader.size() + 8 * (kRow.size() + 128) + kPageEnd.size());
  EXPECT_EQ(ninth.substr(kHeader.size() + kRow.size(), 128),
            std::string(1, '\0') + '\x80' + std::string(126, '\0'));
}

TEST_F(RasterOutTest, TheRowsDecodeToThePictureWithPclTextPassedThrough) {
  std::mt19937 random(20261229);
  std::vector<std::vector<std::string>> pictures(3);
  std::string input = kEsc + "E" + kEsc + "&l1O leading text";
  for (std::size_t p = 0; p < pictures.size(); ++p) {
    input += kSeparator;
    for (int line = 0; line < 5; ++line) {
      std::string columns(std::uniform_int_distribution<int>(0, 1100)(random), '\0');
      for (char& column : columns) column = static_cast<char>(random() & 0xFF);
      pictures[p].push_back(columns);
      input += ImageLine(columns);
    }
    if (p == 0) input += kEsc + "E" + kEsc + "(s3B page two follows";
    if (p == 1) input += kEsc + "@";
  }
  const Printed printed = Decode(Print(input));
  ASSERT_TRUE(printed.well_formed);
  EXPECT_EQ(printed.leading, kEsc + "E" + kEsc + "&l1O leading text");
  ASSERT_EQ(printed.pages.size(), pictures.size());
  for (std::size_t p = 0; p < pictures.size(); ++p) {
    ASSERT_EQ(printed.pages[p].lines.size(), pictures[p].size());
    for (std::size_t line = 0; line < pictures[p].size(); ++line) {
      const std::string& columns = pictures[p][line];
      for (std::size_t c = 0; c < 1024; ++c) {
        const auto wanted = c < columns.size() ? static_cast<unsigned char>(columns[c]) : 0;
        ASSERT_EQ(printed.pages[p].lines[line][c], wanted) << "page " << p << " line " << line;
      }
    }
  }
  EXPECT_EQ(printed.pages[0].text_after, kEsc + "E" + kEsc + "(s3B page two follows");
  EXPECT_EQ(printed.pages[1].text_after, "");
}

TEST_F(RasterOutTest, EndsCleanlyOnTruncatedAndArbitraryInput) {
  // A section end right after a band separator, and one before each of several.
  EXPECT_EQ(Print(kSeparator + kEsc + "@"), kHeader + kPageEnd);
  EXPECT_EQ(Print(kSeparator + kEsc + "@" + kSeparator + kEsc + "E"),
            kHeader + kPageEnd + kHeader + kPageEnd);
  // No band separator: only the leading PCL text and a page end.
  EXPECT_EQ(Print(kEsc + "E" + kEsc + "text"), kEsc + "E" + kEsc + "text" + kPageEnd);
  EXPECT_EQ(Print("plain bytes"), kPageEnd);

  std::string valid = kSeparator;
  for (int line = 0; line < 3; ++line) valid += ImageLine(std::string(20, '\x55'));
  valid += kEsc + "E" + kEsc + "text" + kSeparator + ImageLine("\x01\x02");
  for (std::size_t length = 1; length < valid.size(); length += 3) {
    const std::string out = Print(valid.substr(0, length));
    EXPECT_TRUE(out.ends_with(kPageEnd)) << length;
  }

  // Bytes drawn mostly from the ones that mean something to the converter.
  std::mt19937 random(7);
  const std::string alphabet = "\x1b\x1b\x1b"s + "3\x18L@E" + '\0' + "\x01\xFF\r\n";
  for (int run = 0; run < 40; ++run) {
    std::string input(std::uniform_int_distribution<int>(1, 400)(random), '\0');
    for (char& byte : input) byte = alphabet[random() % alphabet.size()];
    const std::string out = Print(input);
    std::size_t separators = 0;
    for (std::size_t at = input.find(kSeparator); at != std::string::npos;
         at = input.find(kSeparator, at + 1)) {
      ++separators;
    }
    std::size_t headers = 0;
    for (std::size_t at = out.find(kHeader); at != std::string::npos;
         at = out.find(kHeader, at + 1)) {
      ++headers;
    }
    EXPECT_LE(headers, separators) << run;
    EXPECT_LE(out.size(), 300 * input.size() + kPageEnd.size()) << run;
    EXPECT_TRUE(out.ends_with(kPageEnd)) << run;
  }
}

// A console whose clock runs on at every look, so that each bit-image line is shown; it keeps
// the preview's pixels as they were at each showing.
class PreviewCamera : public ScriptedConsole {
 public:
  void Show(const Display& display) override {
    ScriptedConsole::Show(display);
    if (display.graphics.InGraphics()) frames.push_back(display.graphics);
  }
  double Clock() override { return clock_ += 1; }
  std::vector<Graphics> frames;

 private:
  double clock_ = 0;
};

TEST(RasterOutPreview, GrowsDownTheScreenAndScrollsNearTheBottom) {
  testing::TestHome home(false);
  home.Write("C/QVT/RASTOUT.EXE", "program");
  PreviewCamera camera;
  Disks disks(home.path());
  Machine machine(camera, disks, {});
  // Line k has only its column k set, with the top dot: a dot at x = 7k/8, rounded.
  std::string input = kSeparator;
  constexpr int kLines = 60;
  for (int k = 1; k <= kLines; ++k) {
    std::string columns(kLines + 1, '\0');
    columns[k] = '\x80';
    input += ImageLine(columns);
  }
  home.Write("C/QVT/STAMPA.PRN", input);
  ASSERT_EQ(RunCommand(machine, AllPrograms(), "RASTOUT"), 0);
  ASSERT_EQ(camera.frames.size(), static_cast<std::size_t>(kLines));

  auto x_of = [](int k) { return static_cast<int>(std::lround(7.0 * k / 8)); };
  int y = 0;  // the row under the newest line
  for (int k = 1; k <= kLines; ++k) {
    y += 8;
    const bool scrolls = y >= 464;
    if (scrolls) y -= 16;
    const Graphics& frame = camera.frames[k - 1];
    EXPECT_EQ(frame.PixelAt(x_of(k), y - 8), 1) << "line " << k;
    EXPECT_EQ(k == 58 || k == 60, scrolls) << "line " << k;
    if (scrolls) {
      // The line before moved up with the screen.
      EXPECT_EQ(frame.PixelAt(x_of(k - 1), y - 16), 1) << "line " << k;
      EXPECT_EQ(frame.PixelAt(x_of(k - 1), y), 0) << "line " << k;
    }
  }
  EXPECT_EQ(y, 448);
}

TEST_F(RasterOutTest, AMissingOrEmptyInputFileIsSaidAndNothingIsPrinted) {
  EXPECT_EQ(pc.RunByHand("RASTOUT"), 0);
  EXPECT_THAT(pc.Row(1), HasSubstr("File 'STAMPA.PRN' not found"));
  pc.home.Write("C/QVT/STAMPA.PRN", "");
  EXPECT_EQ(pc.RunByHand("RASTOUT"), 0);
  EXPECT_FALSE(pc.home.Exists("C/QVT/STAMPA.PRN"));
  EXPECT_FALSE(pc.home.Exists("LPT1"));
}

}  // namespace
}  // namespace qvt
