#include "lib/records/reference_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::TestHome;

std::string Field(int width, const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, width, value);
  return text;
}

// Small files in the installed form: each line a record, CR LF after it.
struct Fixture {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
  std::string Bytes() const { return JoinTextLines(lines); }
};

// Volume records whose values name their place: table t, row r, class c -> 20 t + r + c / 100.
std::string VolumeRecord(int t, int r) {
  std::string record = Field(2, "%*.0f", r);
  for (int c = 1; c <= 16; ++c) record += Field(5, "%*.2f", 20 * t + r + c / 100.0);
  return record + " ";
}

Fixture VolumeFixture() {
  Fixture file;
  for (int t = 1; t <= 4; ++t) {
    file.Add("* tavola " + std::to_string(t));
    for (int r = 15; r >= 1; --r) {  // rows in any order land where their number says
      file.Add(VolumeRecord(t, r));
      if (t == 2 && r == 14) {
        file.Add("*");
        file.Add("* two comments inside a table");
      }
    }
  }
  return file;
}

// Height records: the n-th data record holds 10 n + column.
Fixture HeightFixture() {
  Fixture file;
  file.Add("* heading");
  for (int n = 1; n <= 231; ++n) {
    std::string record;
    for (int c = 1; c <= 7; ++c) record += Field(4, "%*.0f", 10 * n + c);
    if (n == 3) record.replace(24, 4, "    ");  // a blank field reads as 0
    file.Add(record + " ");
    if (n == 5 || n == 11 || n == 226) file.Add("*comment");
    if (n == 11) file.Add("*comment");
  }
  return file;
}

// Model records: model m, stature s, column c -> 1000 m + 10 s + c.
Fixture ModelFixture() {
  Fixture file;
  for (int m = 1; m <= 2; ++m) {
    for (int s = 10; s <= 42; ++s) {
      std::string record;
      for (int c = 1; c <= 6; ++c) record += Field(7, "%*.0f", 1000 * m + 10 * s + c);
      file.Add(record + " ");
      if (m == 1 && s == 10) file.Add("* between the first two statures");
    }
    file.Add("* after the model");
  }
  return file;
}

class ReferenceTableFiles : public ::testing::Test {
 protected:
  void Write(std::string_view name, const Fixture& file) {
    home.Write("C/QVT/DATIQVT/" + std::string(name), file.Bytes());
  }
  TestHome home{false};
  Disks disks{home.path()};
};

TEST_F(ReferenceTableFiles, ReadersPassOverCommentsWhereverTheyStand) {
  Fixture volumes = VolumeFixture();
  volumes.Add("not read: the tables are full");
  Write("TAVCUB.TAB", volumes);
  Write("TAVALT.TAB", HeightFixture());
  Write("MODCOL.TAB", ModelFixture());

  const VolumeTables v = ReadVolumeTables(disks);
  for (int t = 1; t <= 4; ++t)
    for (int r = 1; r <= 15; ++r)
      for (int c = 1; c <= 16; ++c)
        ASSERT_FLOAT_EQ(v(t, r, c), 20 * t + r + c / 100.0f) << t << " " << r << " " << c;

  const HeightTables h = ReadHeightTables(disks);
  EXPECT_FLOAT_EQ(h(1, 1, 1), 11);
  EXPECT_FLOAT_EQ(h(1, 3, 6), 36);
  EXPECT_FLOAT_EQ(h(1, 3, 7), 0);      // the blank field
  EXPECT_FLOAT_EQ(h(1, 6, 1), 61);     // after a comment
  EXPECT_FLOAT_EQ(h(2, 1, 7), 127);    // after two comments that end a table
  EXPECT_FLOAT_EQ(h(21, 7, 2), 2272);  // data record 227, after the comment in table 21
  EXPECT_FLOAT_EQ(h(21, 11, 7), 2317);

  const ModelTables m = ReadModelTables(disks);
  EXPECT_FLOAT_EQ(m(1, 10, 1), 1101);
  EXPECT_FLOAT_EQ(m(1, 11, 2), 1112);
  EXPECT_FLOAT_EQ(m(1, 42, 6), 1426);
  EXPECT_FLOAT_EQ(m(2, 10, 3), 2103);
  EXPECT_FLOAT_EQ(m(2, 42, 6), 2426);
}

TEST_F(ReferenceTableFiles, BadFilesNameTheFileAndTheRecord) {
  struct Case {
    const char* what;
    std::string_view name;
    std::function<void(Fixture&)> spoil;
    std::function<void(const Disks&)> read;
    const char* reason;
  };
  const auto volumes = [](const Disks& d) { ReadVolumeTables(d); };
  const auto heights = [](const Disks& d) { ReadHeightTables(d); };
  const auto models = [](const Disks& d) { ReadModelTables(d); };
  const Case cases[] = {
      {"volume row out of range", "TAVCUB.TAB",
       [](Fixture& f) { f.lines[3] = VolumeRecord(1, 16); }, volumes,
       "record 4: numero di riga 16 fuori da 1..15"},
      {"volume row zero", "TAVCUB.TAB", [](Fixture& f) { f.lines[3].replace(0, 2, " 0"); }, volumes,
       "record 4: numero di riga 0 fuori da 1..15"},
      {"volume row twice in one table", "TAVCUB.TAB",
       [](Fixture& f) { f.lines[21] = VolumeRecord(2, 14); }, volumes,
       "record 22: la riga 14 della tavola 2 compare due volte"},
      {"volume table one row short", "TAVCUB.TAB", [](Fixture& f) { f.lines.pop_back(); }, volumes,
       "il file finisce al record 65 con 59 delle 60 righe di dati"},
      {"height record cut short", "TAVALT.TAB", [](Fixture& f) { f.lines[8].resize(20); }, heights,
       "record 9: riga troppo corta (20 caratteri su 24)"},
      {"height tables without their last table", "TAVALT.TAB",
       [](Fixture& f) { f.lines.resize(f.lines.size() - 12); }, heights,
       "con 220 delle 231 righe di dati"},
      {"model value with a decimal comma", "MODCOL.TAB",
       [](Fixture& f) { f.lines[4].replace(21, 7, "   12,5"); }, models,
       "record 5: valore non numerico nel campo 4 (\"12,5\")"},
      {"models that are only comments at the end", "MODCOL.TAB",
       [](Fixture& f) { f.lines.resize(3); }, models,
       "il file finisce al record 3 con 2 delle 66 righe di dati"},
  };
  for (const Case& c : cases) {
    Fixture file = c.name == "TAVCUB.TAB"   ? VolumeFixture()
                   : c.name == "TAVALT.TAB" ? HeightFixture()
                                            : ModelFixture();
    c.spoil(file);
    Write(c.name, file);
    try {
      c.read(disks);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FileError& e) {
      EXPECT_EQ(e.file(), "DATIQVT\\" + std::string(c.name)) << c.what;
      EXPECT_THAT(e.reason(), HasSubstr(c.reason)) << c.what;
    }
  }
}

TEST(ReferenceTable, SubscriptsFollowTheSharedBlockOrderAndStayInBounds) {
  HeightTables h;
  h(1, 1, 2) = 1;  // the column varies fastest
  h(1, 2, 1) = 2;  // then the diameter row
  h(2, 1, 1) = 3;  // then the stature row
  h(21, 11, 7) = 4;
  EXPECT_EQ(h.values[1], 1);
  EXPECT_EQ(h.values[7], 2);
  EXPECT_EQ(h.values[77], 3);
  EXPECT_EQ(h.values.back(), 4);
  ModelTables m;
  m(2, 10, 1) = 5;  // statures count from 10
  EXPECT_EQ(m.values[33 * 6], 5);
  EXPECT_EQ(sizeof(VolumeTables), 4 * 15 * 16 * sizeof(float));
  EXPECT_THROW(h(22, 1, 1), std::out_of_range);
  EXPECT_THROW(m(1, 43, 1), std::out_of_range);
  EXPECT_THROW(m(1, 9, 1), std::out_of_range);
  EXPECT_THROW(VolumeTables{}(1, 1, 17), std::out_of_range);
}

}  // namespace
}  // namespace qvt
