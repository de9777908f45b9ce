#include "lib/records/reference_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lib/records/plot_record.h"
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

// The installed tables, read as the entry program reads them.
class InstalledReferenceTables : public ::testing::Test {
 protected:
  std::vector<std::string> Records(const ReferenceFileLayout& layout) const {
    const std::string bytes = home.Read("C/QVT/" + std::string(layout.path).replace(7, 1, "/"));
    EXPECT_TRUE(bytes.ends_with("\r\n")) << layout.path;
    return SplitTextLines(bytes);
  }
  TestHome home;
  Disks disks{home.path()};
};

TEST_F(InstalledReferenceTables, RecordsHaveTheirFixedLengthAndEveryValueFitsItsColumn) {
  for (const ReferenceFileLayout& layout : {kVolumeTableFile, kHeightTableFile, kModelTableFile}) {
    int data = 0;
    for (const std::string& record : Records(layout)) {
      ASSERT_EQ(int(record.size()), layout.record_length - 2) << layout.path << ": " << record;
      if (record[0] == '*') continue;
      ++data;
      // A blank stands before every value, so that no value runs into the one before it.
      for (int f = 0; f < layout.fields; ++f) {
        const std::string field =
            record.substr(layout.first_field + f * layout.field_width, layout.field_width);
        EXPECT_EQ(field[0], ' ') << layout.path << ": " << record;
        EXPECT_NE(field.find_first_not_of(' '), std::string::npos) << layout.path << ": " << record;
      }
    }
    EXPECT_EQ(data, layout.data_records) << layout.path;
  }

  // The model values fit the plot record's columns of the model stand, as the tally sheet
  // writes them: whole trees and maximum diameter, mean diameter rounded, basal area in
  // tenths, stock in hundredths; the normal-forest curve is drawn up to 95 cm at most.
  const auto limit = [](Column column) { return std::pow(10.0, column.info().width) - 1; };
  const ModelTables models = ReadModelTables(disks);
  for (int m = 1; m <= 2; ++m) {
    for (int s = 10; s <= 42; ++s) {
      const float trees = models(m, s, 2), maximum = models(m, s, 3);
      EXPECT_EQ(models(m, s, 1), s);
      EXPECT_EQ(trees, std::round(trees));
      EXPECT_GT(trees, 0);
      EXPECT_LE(trees, limit(plot::NAUN));
      EXPECT_EQ(std::fmod(maximum, 5.0f), 0) << s;
      EXPECT_GE(maximum, 45);
      EXPECT_LE(maximum, 95);
      EXPECT_LE(std::nearbyint(models(m, s, 4)), limit(plot::DMEN));
      EXPECT_LE(std::nearbyint(models(m, s, 5) * 10), limit(plot::ABUN));
      EXPECT_LE(std::nearbyint(models(m, s, 6) * 100), limit(plot::MAUN));
    }
  }
  // Model ages become the plot's model age, three digits.
  const HeightTables heights = ReadHeightTables(disks);
  for (float age : heights.values) {
    EXPECT_EQ(age, std::round(age));
    EXPECT_GT(age, 0);
    EXPECT_LE(age, limit(plot::ETMN));
  }
}

TEST_F(InstalledReferenceTables, VolumesGrowWithDiameterAndWithTheRowsStature) {
  const VolumeTables v = ReadVolumeTables(disks);
  // Rows 1-5 (even-aged stands), 6-11 (model A) and 12-15 (model P) each rise in stature.
  const int first_rows[] = {1, 6, 12};
  const int last_rows[] = {5, 11, 15};
  for (int t = 1; t <= 4; ++t) {
    for (int r = 1; r <= 15; ++r) {
      EXPECT_GT(v(t, r, 1), 0.1);
      for (int c = 2; c <= 16; ++c) EXPECT_GT(v(t, r, c), v(t, r, c - 1)) << t << " " << r;
    }
    for (int g = 0; g < 3; ++g)
      for (int r = first_rows[g] + 1; r <= last_rows[g]; ++r)
        for (int c = 1; c <= 16; ++c) EXPECT_GT(v(t, r, c), v(t, r - 1, c)) << t << " " << r;
  }
  // v = g h f, with g = pi d^2 / 40000 and h = 1.3 + (S - 1.3)(1 - e^(-d/22)), three digits:
  // table 1 (f 0.48), row 5 (S 28), 40 cm: 0.125664 x 23.666 x 0.48 = 1.4275;
  // table 3 (f 0.52), row 11 (S 36), 95 cm: 0.708822 x 35.538 x 0.52 = 13.099;
  // table 2 (f 0.44), row 1 (S 19), 20 cm: 0.0314159 x 11.869 x 0.44 = 0.16406.
  EXPECT_FLOAT_EQ(v(1, 5, 5), 1.43f);
  EXPECT_FLOAT_EQ(v(3, 11, 16), 13.1f);
  EXPECT_FLOAT_EQ(v(2, 1, 1), 0.164f);
}

TEST_F(InstalledReferenceTables, AgesGrowWithDiameterAndFollowTheirFormula) {
  const HeightTables h = ReadHeightTables(disks);
  for (int t = 1; t <= 21; ++t)
    for (int m = 1; m <= 7; ++m)
      for (int k = 2; k <= 11; ++k) EXPECT_GT(h(t, k, m), h(t, k - 1, m)) << t << " " << m;
  // age = -T ln(1 - D / 130), T = T0 x 30 / S x c:
  // table 1 (A, S 24), 95 cm, c 1.0: T = 150, age = 150 x 1.31219 = 196.8;
  // table 13 (A, S 36), 45 cm, c 0.7: T = 70, age = 70 x 0.424883 = 29.7;
  // table 14 (P, S 24), 45 cm, c 0.7: T = 87.5, age = 37.2.
  EXPECT_EQ(h(1, 11, 4), 197);
  EXPECT_EQ(h(13, 1, 1), 30);
  EXPECT_EQ(h(14, 1, 1), 37);
}

TEST_F(InstalledReferenceTables, ModelsAreTheNormalForestOfTheirStature) {
  const ModelTables m = ReadModelTables(disks);
  // Stature 27: q = 4.3 / 27^(1/3) = 1.43333; Dmax = 45 + 5 x int(17 / 3) = 70; the classes
  // 20..70 cm hold 33 q^3, 33 q^2, ..., 33, ..., 33 q^-7 trees: 33 x 9.55449 = 315.3. Their
  // basal area 97.2 x 0.0314 + 67.8 x 0.0491 + ... = 26.23 m2, so the tree of mean basal area
  // has 200 sqrt(26.23 / (pi 315.3)) = 32.5 cm.
  EXPECT_EQ(m(1, 27, 2), 315);
  EXPECT_EQ(m(1, 27, 3), 70);
  EXPECT_FLOAT_EQ(m(1, 27, 4), 32.5f);
  EXPECT_FLOAT_EQ(m(1, 27, 5), 26.2f);
  // Stature 10: q = 1.99588, Dmax 45, 33 (q^3 + q^2 + q + 1 + 1/q + 1/q^2) = 517.5 trees.
  EXPECT_EQ(m(2, 10, 2), 518);
  EXPECT_EQ(m(2, 10, 3), 45);
  // Stature 42 reaches 95 cm, the end of the curve.
  EXPECT_EQ(m(1, 42, 3), 95);
  // The two models differ only by the form factor of their volumes, 0.46 against 0.50.
  for (int s = 10; s <= 42; ++s) {
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(m(2, s, c), m(1, s, c)) << s;
    EXPECT_NEAR(m(2, s, 6), m(1, s, 6) * 0.92, 0.01) << s;
    if (s > 10) {
      EXPECT_GT(m(1, s, 6), m(1, s - 1, 6)) << s;  // taller stands hold more
    }
  }
}

}  // namespace
}  // namespace qvt
