// The three reference tables of the high-forest entry and the tally sheet: the volume tables
// (the volume of one tree by diameter class), the height tables (the ages at which a stand of a
// given cultural stature reaches each maximum diameter) and the cultural models (the normal
// forest of each stature). They are installed with the system as fixed-record text files in
// DATIQVT, which an authority may replace by its own; the entry program reads them once at a
// fresh start and hands them to the tally sheet in the shared block.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/disks.h"

namespace qvt {

// A table of single-precision reals with three 1-based subscripts, kept in the order of the
// shared block: the third subscript varies fastest, then the second, then the first. The second
// subscript runs from `kSecondFirst` (the model tables count statures from 10).
template <int kFirstCount, int kSecondCount, int kThirdCount, int kSecondFirst = 1>
struct ReferenceTable {
  static constexpr int kFirst = kFirstCount;
  static constexpr int kSecond = kSecondCount;
  static constexpr int kThird = kThirdCount;
  static constexpr int kSecondBase = kSecondFirst;
  static constexpr std::size_t kSize = std::size_t{kFirstCount} * kSecondCount * kThirdCount;

  std::array<float, kSize> values{};

  // A subscript outside its range throws std::out_of_range.
  float& operator()(int a, int b, int c) { return values.at(Index(a, b, c)); }
  float operator()(int a, int b, int c) const { return values.at(Index(a, b, c)); }

  static constexpr std::size_t Index(int a, int b, int c) {
    const bool inside = a >= 1 && a <= kFirstCount && b >= kSecondFirst &&
                        b < kSecondFirst + kSecondCount && c >= 1 && c <= kThirdCount;
    if (!inside) return kSize;  // at() rejects it
    return (std::size_t(a - 1) * kSecondCount + std::size_t(b - kSecondFirst)) * kThirdCount +
           std::size_t(c - 1);
  }
};

// VolumeTables(table, row, diameter_class): the volume in m3 of one tree of diameter class
// 1..16 (15 + 5 x class cm) in row 1..15 of volume table 1..4. The row stands for a stand
// structure and stature (the look-up that chooses it lives with the forest look-ups).
struct VolumeTables : ReferenceTable<4, 15, 16> {};

// HeightTables(stature_row, diameter_row, column): ages in years. Stature rows 1..13 are model
// "A" with cultural statures 24..36, rows 14..21 model "P" with statures 24..31; diameter row j
// is the stand's maximum diameter 40 + 5 j cm (45..95); the seven columns are seven courses of
// growth. Diameter row 11 holds the model age of each course.
struct HeightTables : ReferenceTable<21, 11, 7> {};

// ModelTables(model, stature, column): the cultural model of model 1 ("A") or 2 ("P") for the
// stature 10..42. Columns: 1 the stature, 2 trees per ha, 3 maximum diameter (cm), 4 mean
// diameter (cm), 5 basal area per ha (m2), 6 stock per ha (m3).
struct ModelTables : ReferenceTable<2, 33, 6, 10> {};

// Where a reference file lies and how its data records are laid out. A record is a text line;
// one whose first character is "*" is a comment. Fields are read by their numeric value.
struct ReferenceFileLayout {
  std::string_view path;  // as the programs name it
  int record_length;      // with CR LF, for the installed fixed-record form
  int first_field;        // 0-based offset of the first value field
  int field_width;        // of every value field
  int fields;             // value fields in a data record
  int data_records;       // data records the tables take, in file order
  int records_per_table;  // data records of one table
};

// Data record: row number (2 characters, 1..15), sixteen volumes of 5 characters.
inline constexpr ReferenceFileLayout kVolumeTableFile{"DATIQVT\\TAVCUB.TAB", 85, 2, 5, 16, 60, 15};
inline constexpr int kVolumeRowNumberWidth = 2;
// Data record: seven ages of 4 characters; the k-th data record of a table is diameter row k.
inline constexpr ReferenceFileLayout kHeightTableFile{"DATIQVT\\TAVALT.TAB", 31, 0, 4, 7, 231, 11};
// Data record: six values of 7 characters; the records of a model are the statures 10..42.
inline constexpr ReferenceFileLayout kModelTableFile{"DATIQVT\\MODCOL.TAB", 45, 0, 7, 6, 66, 33};

// The readers take the data records in file order and pass over comment records wherever they
// stand; records after the last one the tables need are not read. A file that is missing or
// too short, a record too short for its fields, a field that is not a number, or a volume row
// number outside 1..15 or given twice in one table throws FileError naming the file and the
// record. A blank field reads as 0.
VolumeTables ReadVolumeTables(const Disks& disks, std::string_view path = kVolumeTableFile.path);
HeightTables ReadHeightTables(const Disks& disks, std::string_view path = kHeightTableFile.path);
ModelTables ReadModelTables(const Disks& disks, std::string_view path = kModelTableFile.path);

}  // namespace qvt
