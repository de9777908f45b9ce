/*
 * Converts a plot entry block to a flat vector of bytes and back. BlockBytes appends the members
 * through a Writer, and BlockFromBytes takes them off through a Reader in the same order. The
 * bytes carry no tags or lengths, so position alone tells the members apart, and a change to one
 * function needs the same change in the other.
 */
#include "entry/plot_entry_block.h"

#include <bit>
#include <cstring>

namespace qvt {
namespace {

class Writer {
 public:
  void Bytes(const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }
  void Word(std::int16_t value) {
    // Made unsigned before the shift, so that a negative word splits into two plain bytes: -2 is
    // 0xFFFE and goes out as FE, then FF.
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  template <typename Table>
  void Reals(const Table& table) {
    for (const float value : table.values) {
      const auto bits = std::bit_cast<std::uint32_t>(value);
      for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
      }
    }
  }
  std::vector<std::uint8_t> out;
};

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : in(bytes) {}
  // Past the end, at still advances and 0 comes back, so a short vector is not indexed out of
  // range.
  std::uint8_t Byte() { return at < in.size() ? in[at++] : (++at, 0); }
  std::string Bytes(std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text.push_back(static_cast<char>(Byte()));
    return text;
  }
  std::int16_t Word() {
    const std::uint16_t low = Byte();
    // Read in its own statement after low: within one expression the order of the two calls would
    // be unspecified and the bytes could swap.
    const std::uint16_t high = Byte();
    return static_cast<std::int16_t>(low | (high << 8));
  }
  template <typename Table>
  void Reals(Table& table) {
    for (float& value : table.values) {
      std::uint32_t bits = 0;
      for (int shift = 0; shift < 32; shift += 8) bits |= std::uint32_t{Byte()} << shift;
      value = std::bit_cast<float>(bits);
    }
  }
  // A reference, not a copy: the vector must outlive the reader.
  const std::vector<std::uint8_t>& in;
  std::size_t at = 0;
};

}  // namespace

std::vector<std::uint8_t> BlockBytes(const PlotEntryBlock& block) {
  Writer writer;
  writer.Bytes(block.record.Bytes());
  writer.Reals(block.volumes);
  writer.Reals(block.heights);
  writer.Reals(block.models);
  for (const auto first : block.first_field) writer.Word(first);
  for (const auto last : block.last_field) writer.Word(last);
  writer.Word(block.current_mask);
  writer.Word(block.adapter_code);
  return writer.out;
}

std::vector<MaskRange> MaskRangesOf(const PlotEntryBlock& block) {
  std::vector<MaskRange> ranges;
  for (int m = 0; m < kHighForestMasks; ++m) {
    ranges.push_back({block.first_field[m], block.last_field[m]});
  }
  return ranges;
}

// The members are all overwritten, so from an empty vector adapter_code comes back as 0, not as
// its default of 1.
PlotEntryBlock BlockFromBytes(const std::vector<std::uint8_t>& bytes) {
  Reader reader(bytes);
  PlotEntryBlock block;
  block.record = PlotRecord(reader.Bytes(kPlotRecordLength));
  reader.Reals(block.volumes);
  reader.Reals(block.heights);
  reader.Reals(block.models);
  for (auto& first : block.first_field) first = reader.Word();
  for (auto& last : block.last_field) last = reader.Word();
  block.current_mask = reader.Word();
  block.adapter_code = reader.Word();
  return block;
}

}  // namespace qvt
