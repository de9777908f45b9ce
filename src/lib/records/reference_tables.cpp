#include "lib/records/reference_tables.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace qvt {
namespace {

struct DataRecord {
  int number;  // 1-based record number in the file, comments counted
  std::string text;
};

// The first `layout.data_records` data records of the file, comments passed over.
std::vector<DataRecord> DataRecords(const Disks& disks, std::string_view path,
                                    const ReferenceFileLayout& layout) {
  const std::vector<std::string> lines = SplitTextLines(disks.Read(path));
  std::vector<DataRecord> records;
  for (std::size_t i = 0; i < lines.size() && int(records.size()) < layout.data_records; ++i) {
    if (!lines[i].empty() && lines[i][0] == '*') continue;
    records.push_back({int(i) + 1, lines[i]});
  }
  if (int(records.size()) < layout.data_records) {
    throw FileError(std::string(path), "tavole incomplete: il file finisce al record " +
                                           std::to_string(lines.size()) + " con " +
                                           std::to_string(records.size()) + " delle " +
                                           std::to_string(layout.data_records) + " righe di dati");
  }
  return records;
}

std::string AtRecord(const DataRecord& record) {
  return "record " + std::to_string(record.number) + ": ";
}

// The numeric value of the field at `offset`; blanks around it are allowed, a blank field is 0.
double FieldValue(std::string_view path, const DataRecord& record, int offset, int width,
                  std::string_view what) {
  if (int(record.text.size()) < offset + width) {
    throw FileError(std::string(path), AtRecord(record) + "riga troppo corta (" +
                                           std::to_string(record.text.size()) + " caratteri su " +
                                           std::to_string(offset + width) + ")");
  }
  std::string_view field = std::string_view(record.text).substr(offset, width);
  const auto first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  field = field.substr(first, field.find_last_not_of(' ') - first + 1);
  if (field.size() > 1 && field[0] == '+' && field[1] != '-') field.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) {
    throw FileError(std::string(path), AtRecord(record) + "valore non numerico " +
                                           std::string(what) + " (\"" + std::string(field) + "\")");
  }
  return value;
}

// The value fields of a data record, in their order.
std::vector<float> Fields(std::string_view path, const DataRecord& record,
                          const ReferenceFileLayout& layout) {
  std::vector<float> values;
  for (int f = 0; f < layout.fields; ++f) {
    values.push_back(
        static_cast<float>(FieldValue(path, record, layout.first_field + f * layout.field_width,
                                      layout.field_width, "nel campo " + std::to_string(f + 1))));
  }
  return values;
}

// Tables whose data records fill them in file order: record n of the file's data is the n-th
// second subscript of its table.
template <typename Table>
Table ReadInFileOrder(const Disks& disks, std::string_view path,
                      const ReferenceFileLayout& layout) {
  Table table;
  const std::vector<DataRecord> records = DataRecords(disks, path, layout);
  for (int n = 0; n < layout.data_records; ++n) {
    const std::vector<float> values = Fields(path, records[n], layout);
    const int first = n / layout.records_per_table + 1;
    const int second = n % layout.records_per_table + Table::kSecondBase;
    for (int c = 1; c <= layout.fields; ++c) table(first, second, c) = values[c - 1];
  }
  return table;
}

}  // namespace

VolumeTables ReadVolumeTables(const Disks& disks, std::string_view path) {
  const ReferenceFileLayout& layout = kVolumeTableFile;
  VolumeTables tables;
  const std::vector<DataRecord> records = DataRecords(disks, path, layout);
  for (int t = 1; t <= VolumeTables::kFirst; ++t) {
    // Within a table the rows may come in any order; each lands where its number says.
    std::array<bool, VolumeTables::kSecond + 1> seen{};
    for (int k = 0; k < layout.records_per_table; ++k) {
      const DataRecord& record = records[(t - 1) * layout.records_per_table + k];
      const double number =
          FieldValue(path, record, 0, kVolumeRowNumberWidth, "nel numero di riga");
      const int row = static_cast<int>(number);
      if (row != number || row < 1 || row > VolumeTables::kSecond) {
        std::string text = record.text.substr(0, kVolumeRowNumberWidth);
        text.erase(0, text.find_first_not_of(' '));
        throw FileError(std::string(path),
                        AtRecord(record) + "numero di riga " + text + " fuori da 1..15");
      }
      if (seen[row]) {
        throw FileError(std::string(path), AtRecord(record) + "la riga " + std::to_string(row) +
                                               " della tavola " + std::to_string(t) +
                                               " compare due volte");
      }
      seen[row] = true;
      const std::vector<float> values = Fields(path, record, layout);
      for (int c = 1; c <= VolumeTables::kThird; ++c) tables(t, row, c) = values[c - 1];
    }
  }
  return tables;
}

HeightTables ReadHeightTables(const Disks& disks, std::string_view path) {
  return ReadInFileOrder<HeightTables>(disks, path, kHeightTableFile);
}

ModelTables ReadModelTables(const Disks& disks, std::string_view path) {
  return ReadInFileOrder<ModelTables>(disks, path, kModelTableFile);
}

}  // namespace qvt
