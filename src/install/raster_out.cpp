// RASTOUT: prints on a PCL laser printer a print file captured for an 8-pin dot-matrix printer.
// Each bit-image line of STAMPA.PRN becomes eight PCL raster rows, PCL text that the file
// carries passes through unchanged, everything goes to LPT1, and a preview of the picture grows
// on a 640 x 480 two-colour screen while it works.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "install/install_programs.h"
#include "lib/numbers/number_text.h"

namespace qvt {
namespace {

constexpr std::string_view kInputFile = "STAMPA.PRN";
constexpr std::string_view kPrinterPort = "LPT1";

constexpr char kEsc = '\x1b';
// The line spacing of 24/216 inch that opens a graphic section.
constexpr std::string_view kBandSeparator =
    "\x1b"
    "3\x18";
// A printer reset in front of PCL text.
constexpr std::string_view kPclReset =
    "\x1b"
    "E\x1b";
constexpr char kImageLine = 'L';  // ESC L, count (low byte first), columns, two line-end bytes
// Where a bit-image line is expected, ESC and one of these ends the section.
constexpr std::string_view kSectionEnds = "@3E";
// The section end is looked for from a little before it, so that a band separator that begins
// there is found.
constexpr std::size_t kLookBack = 7;
constexpr std::size_t kLineEndBytes = 2;

// 1024 dots a raster row, eight rows a bit-image line (the top dot is the column's high bit).
constexpr std::size_t kMostColumns = 1024;
constexpr std::size_t kRowBytes = kMostColumns / 8;
constexpr int kDotsPerColumn = 8;

// End raster graphics, portrait, 100 dots per inch, 144 decipoints from the left, top of the
// page, start raster graphics at the cursor, eight blank rows.
std::string RasterHeader() {
  std::string header = "\x1b*rB\x1b&l0O\r\x1b*t100R\x1b&a144H\x1b&a0V\x1b*r1A";
  for (int row = 0; row < 8; ++row) header += std::string("\x1b*b1W") + '\0';
  return header;
}
constexpr std::string_view kRasterRow = "\x1b*b128W";
constexpr std::string_view kPageEnd = "\x1b*rB\x1b&l0H";

constexpr int kPreviewMode = 11;
constexpr int kPreviewBottom = 464;
constexpr int kTextRowPixels = 16;
constexpr int kSectionScrollRows = 3;

class RasterConverter {
 public:
  RasterConverter(Machine& machine, std::string input, PrintOutput& printer)
      : machine_(machine), input_(std::move(input)), printer_(printer) {}

  void Run() {
    LeadingPart();
    while (pos_ < input_.size()) {  // at a band separator
      StartSection();
      if (!Section()) break;
      ScrollPreview(kSectionScrollRows * kTextRowPixels);
      printer_.Write(kPageEnd);
    }
    printer_.Write(kPageEnd);
  }

 private:
  bool At(std::size_t pos, std::string_view bytes) const {
    return pos <= input_.size() && input_.compare(pos, bytes.size(), bytes) == 0;
  }
  std::size_t NextSeparator(std::size_t from) const {
    return std::min(input_.find(kBandSeparator, from), input_.size());
  }
  // A byte of PCL text: to the printer and, as text, to the screen.
  void PassThrough(char byte) {
    printer_.Write(std::string_view(&byte, 1));
    if (byte == '\n') {
      machine_.screen().NewLine();
    } else if (byte != '\r') {
      machine_.screen().Print(std::string_view(&byte, 1));
    }
  }

  // Before the first band separator: PCL text when the file begins with a reset, else nothing.
  void LeadingPart() {
    const std::size_t end = NextSeparator(0);
    if (At(0, kPclReset)) {
      for (std::size_t i = 0; i < end; ++i) PassThrough(input_[i]);
    }
    pos_ = end;
  }

  void StartSection() {
    printer_.Write(RasterHeader());
    pos_ += kBandSeparator.size();
    section_start_ = pos_;
    preview_ = machine_.SetScreenMode(kPreviewMode);
    machine_.screen().ClearPage();  // a new screen mode starts blank
  }

  // The bit-image lines of a section; true when a section end led to another band separator,
  // false at the end of the input.
  bool Section() {
    while (pos_ < input_.size()) {
      if (input_[pos_] == kEsc && At(pos_ + 1, std::string(1, kImageLine))) {
        if (!ImageLine()) return false;
      } else if (input_[pos_] == kEsc && pos_ + 1 < input_.size() &&
                 kSectionEnds.find(input_[pos_ + 1]) != std::string_view::npos) {
        return SectionEnd();
      } else {
        ++pos_;
      }
    }
    return false;
  }

  // Looks for the next band separator, passing a PCL text run on the way to the printer. The
  // look never goes back before the current section, so that every section starts further on
  // than the last one and the input is always used up.
  bool SectionEnd() {
    std::size_t scan = std::max(pos_ >= kLookBack ? pos_ - kLookBack : 0, section_start_);
    bool text = false;
    for (; scan < input_.size(); ++scan) {
      if (At(scan, kBandSeparator)) {
        pos_ = scan;
        return true;
      }
      if (!text && At(scan, kPclReset)) {
        text = true;
        ClearPreview();
      }
      if (text) PassThrough(input_[scan]);
    }
    pos_ = input_.size();
    return false;
  }

  // One bit-image line: preview, eight raster rows; false when the input ends inside it.
  bool ImageLine() {
    if (pos_ + 4 > input_.size()) return false;
    const std::size_t count = static_cast<unsigned char>(input_[pos_ + 2]) |
                              static_cast<std::size_t>(static_cast<unsigned char>(input_[pos_ + 3]))
                                  << 8;
    const std::size_t columns_at = pos_ + 4;
    if (columns_at + count > input_.size()) return false;
    const std::string_view columns = std::string_view(input_).substr(columns_at, count);
    Preview(columns);
    std::array<std::array<unsigned char, kRowBytes>, kDotsPerColumn> rows{};
    for (std::size_t c = 0; c < std::min(count, kMostColumns); ++c) {
      const auto dots = static_cast<unsigned char>(columns[c]);
      for (int r = 0; r < kDotsPerColumn; ++r) {
        if (dots & (0x80 >> r)) rows[r][c / 8] |= static_cast<unsigned char>(0x80 >> (c % 8));
      }
    }
    for (const auto& row : rows) {
      printer_.Write(kRasterRow);
      printer_.Write(std::string_view(reinterpret_cast<const char*>(row.data()), row.size()));
    }
    pos_ = columns_at + count + kLineEndBytes;
    machine_.CheckTraps();
    return true;
  }

  void Preview(std::string_view columns) {
    y_ += kDotsPerColumn;
    if (y_ >= kPreviewBottom) {
      ScrollPreview(kTextRowPixels);
      y_ -= kTextRowPixels;
    }
    if (!preview_) return;
    std::string count = NumberText(static_cast<double>(columns.size()));
    count.resize(8, ' ');
    machine_.screen().Put(1, 1, count, machine_.screen().CurrentAttribute());
    Graphics& graphics = machine_.graphics();
    for (std::size_t j = 0; j < columns.size(); ++j) {
      const double x = std::lround(7.0 * static_cast<double>(j) / 8);
      const auto dots = static_cast<unsigned char>(columns[j]);
      for (int r = 0; r < kDotsPerColumn; ++r) {
        if (dots & (0x80 >> r)) graphics.Point(x, y_ - kDotsPerColumn + r, 1);
      }
    }
  }

  void ScrollPreview(int pixels) {
    if (!preview_) return;
    Graphics& graphics = machine_.graphics();
    const int width = graphics.Mode().width, height = graphics.Mode().height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int moved = y + pixels < height ? graphics.PixelAt(x, y + pixels) : 0;
        if (graphics.PixelAt(x, y) != moved) graphics.Point(x, y, moved);
      }
    }
  }

  void ClearPreview() {
    if (preview_) machine_.graphics().Clear();
    machine_.screen().ClearPage();
  }

  Machine& machine_;
  std::string input_;
  PrintOutput& printer_;
  std::size_t pos_ = 0;
  std::size_t section_start_ = 0;
  int y_ = 0;  // the preview row under the last bit-image line, carried from section to section
  bool preview_ = false;
};

}  // namespace

Next RunRasterOut(Machine& machine, std::string_view) {
  Disks& disks = machine.disks();
  const auto size = disks.Size(kInputFile);
  if (!size || *size == 0) {
    machine.screen().Print("File 'STAMPA.PRN' not found");
    machine.screen().NewLine();
    if (size) disks.Delete(kInputFile);
    return Next::End();
  }
  std::string input = disks.Read(kInputFile);
  PrintOutput& printer = machine.OpenPrinter(std::string(kPrinterPort), false);
  RasterConverter(machine, std::move(input), printer).Run();
  machine.ClosePrinter();
  machine.SetScreenMode(0);
  return Next::End();
}

}  // namespace qvt
