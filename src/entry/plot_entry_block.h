// The block that the high-forest entry and the tally sheet hand to each other when one starts
// the other: the plot being edited, the reference tables loaded at the entry's fresh start,
// the field range of each of the six masks, the mask to continue on and the adapter code. A
// block that no program handed over reads as zeros, so its mask reads 0: start afresh.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/records/field_definition.h"
#include "lib/records/plot_record.h"
#include "lib/records/reference_tables.h"

namespace qvt {

inline constexpr int kHighForestMasks = 6;

struct PlotEntryBlock {
  PlotRecord record;
  VolumeTables volumes;
  HeightTables heights;
  ModelTables models;
  std::array<std::int16_t, kHighForestMasks> first_field{};
  std::array<std::int16_t, kHighForestMasks> last_field{};
  std::int16_t current_mask = 0;  // 0 start afresh; 1..6 continue on that mask
  std::int16_t adapter_code = 1;
};

// The bytes of the block, members in order without gaps: the record, the three tables as
// single-precision reals (little-endian), then the 16-bit words.
inline constexpr std::size_t kPlotEntryBlockSize =
    kPlotRecordLength + 4 * (VolumeTables::kSize + HeightTables::kSize + ModelTables::kSize) +
    2 * (2 * kHighForestMasks + 2);

std::vector<std::uint8_t> BlockBytes(const PlotEntryBlock& block);
// The field range of each mask as the engine takes them, mask 1 first.
std::vector<MaskRange> MaskRangesOf(const PlotEntryBlock& block);
// Reads a block; bytes missing at the end read as zeros.
PlotEntryBlock BlockFromBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace qvt
