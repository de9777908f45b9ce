// The build step `reference-tables`: writes the installed reference tables TAVCUB.TAB,
// TAVALT.TAB and MODCOL.TAB into the folder named, in code page 437 with CR LF and every record
// at its fixed length. The values are illustrative, worked out from the formulas below (each file
// states its own in its comment records); an authority's own tables replace the files in DATIQVT.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/records/reference_tables.h"
#include "main/build/build_tool.h"
#include "platform/cp437.h"

namespace {

using qvt::ReferenceFileLayout;

constexpr double kPi = 3.14159265358979;

// --- The tree: volume from basal area, height and form factor ---

// Height (m) of a tree of diameter d (cm) in a stand of stature S (m): it rises from breast
// height towards the stature as the diameter grows.
double TreeHeight(double d, double stature) {
  return 1.3 + (stature - 1.3) * (1 - std::exp(-d / 22));
}
double BasalArea(double d) { return kPi * d * d / 40000; }  // m2
double TreeVolume(double d, double stature, double form_factor) {
  return BasalArea(d) * TreeHeight(d, stature) * form_factor;  // m3
}

// --- Volume tables ---

constexpr double kVolumeFormFactors[4] = {0.48, 0.44, 0.52, 0.46};
// The stature of each row: rows 1-5 even-aged stands by actual stature (up to 20, 21-22,
// 23-24, 25-26, 27 and above), rows 6-11 model A and 12-15 model P by cultural stature.
constexpr double kRowStatures[15] = {19,   21.5, 23.5, 25.5, 28, 25,   27.5, 29.5,
                                     31.5, 33.5, 36,   25,   28, 30.5, 33};

// --- Height tables ---

// The stand's maximum diameter grows with age towards 130 cm with the time constant T:
// D(age) = 130 (1 - e^(-age/T)); T is shorter for taller statures and differs by course.
constexpr double kAgeBaseA = 120;
constexpr double kAgeBaseP = 100;
constexpr double kCourseFactors[7] = {0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3};
double AgeAtDiameter(double d, double stature, double base, double course) {
  const double time_constant = base * 30 / stature * course;
  return -time_constant * std::log(1 - d / 130);
}

// --- Cultural models: the normal forest ---

// Trees per ha in the 5 cm class of diameter d: the curve of the normal forest, 33 trees at
// 35 cm and the ratio q between neighbouring classes.
double NormalForestTrees(double d, double stature) {
  const double q = 4.3 / std::cbrt(stature);
  return 33 * std::pow(q, (35 - d) / 5);
}
int ModelMaximumDiameter(int stature) { return 45 + 5 * ((stature - 10) / 3); }
constexpr double kModelFormFactors[2] = {0.50, 0.46};  // model A, model P

// --- Writing ---

std::string Format(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// A volume in 4 characters with three significant digits: ".164", "1.23", "12.6".
std::string VolumeText(double v) {
  if (v < 0.9995) return "." + Format("%03.0f", std::round(v * 1000));
  if (v < 9.995) return Format("%4.2f", v);
  if (v < 99.95) return Format("%4.1f", v);
  throw std::runtime_error("volume too large for its field");
}

class TableFile {
 public:
  explicit TableFile(const ReferenceFileLayout& layout) : layout_(layout) {}

  // One record from UTF-8 text, padded with blanks to the record length.
  void Record(const std::string& utf8) {
    std::string line = qvt::FromUtf8(utf8);
    const std::size_t length = std::size_t(layout_.record_length) - 2;
    if (line.size() > length) throw std::runtime_error("record too long: " + utf8);
    line.resize(length, ' ');
    bytes_ += line + "\r\n";
  }
  void Comment(const std::string& utf8) { Record("*" + (utf8.empty() ? "" : " " + utf8)); }
  // One comment record for each line of a text that begins with a line end.
  void Comments(std::string_view text) {
    for (const std::string& line : qvt::SplitTextLines(text.substr(1))) Comment(line);
  }
  // A value right-aligned in its field; throws when it does not fit.
  std::string Field(const std::string& text) const {
    if (int(text.size()) >= layout_.field_width) throw std::runtime_error("field too wide");
    return std::string(layout_.field_width - text.size(), ' ') + text;
  }
  void Write(const std::filesystem::path& folder) const {
    const std::filesystem::path name =
        std::string(layout_.path.substr(layout_.path.find('\\') + 1));
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out << bytes_;
    if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
  }

 private:
  const ReferenceFileLayout& layout_;
  std::string bytes_;
};

// A number for a comment, in its shortest form with a decimal comma: "21,5", "0,48".
std::string Decimal(double value) {
  std::string text = Format("%g", value);
  for (char& c : text) c = c == '.' ? ',' : c;
  return text;
}

constexpr const char* kVolumeNotes = R"(
Q.V.T.  TAVOLE DI CUBATURA: volume (m3) di un albero per classe diametrica
Valori illustrativi, calcolati con v = g x h x f:
  g = 3,1416 x d x d / 40000, area basimetrica (m2) del diametro d (cm)
  h = 1,3 + (S - 1,3) x (1 - e^(-d/22)), altezza (m) nella statura S della riga
  f = coefficiente di forma della tavola
Righe 1-5: fustaie coetanee per statura attuale (fino a 20, 21-22, 23-24,
  25-26, da 27 m); 6-11: modello A per statura colturale (fino a 26, 27-28,
  29-30, 31-32, 33-34, da 35 m); 12-15: modello P (fino a 26, 27-29, 30-31,
  da 32 m). Statura S di ogni riga (m):)";

constexpr const char* kVolumeReplacing = R"(
Per usare le tavole di un ente: scrivere i suoi volumi (m3, punto decimale)
  nei 16 campi di 5 caratteri, con il numero di riga 1-15 nei primi 2, 15 righe
  per tavola; le righe che iniziano con "*" sono commenti. Il file sta in
  DATIQVT e gli aggiornamenti dei programmi non lo sostituiscono.)";

void WriteVolumeTables(const std::filesystem::path& folder) {
  TableFile file(qvt::kVolumeTableFile);
  file.Comments(kVolumeNotes);
  std::string line = " ";
  for (int r = 1; r <= 15; ++r) {
    line += " " + std::to_string(r) + ": " + Decimal(kRowStatures[r - 1]) + (r < 15 ? ";" : "");
    if (r == 8 || r == 15) {
      file.Comment(line);
      line = " ";
    }
  }
  file.Comments(kVolumeReplacing);
  for (int t = 1; t <= 4; ++t) {
    file.Comment("");
    file.Comment("TAVOLA " + std::to_string(t) + "   f = " + Decimal(kVolumeFormFactors[t - 1]));
    std::string heading = "* ";
    for (int j = 1; j <= 16; ++j) heading += file.Field(std::to_string(15 + 5 * j));
    file.Record(heading);
    for (int r = 1; r <= 15; ++r) {
      std::string record = Format("%2.0f", r);
      for (int j = 1; j <= 16; ++j) {
        const double d = 15 + 5 * j;
        record +=
            file.Field(VolumeText(TreeVolume(d, kRowStatures[r - 1], kVolumeFormFactors[t - 1])));
      }
      file.Record(record);
    }
  }
  file.Write(folder);
}

constexpr const char* kHeightNotes = R"(
Q.V.T.  TAVOLE ALTEZZE
Età (anni) in cui la
fustaia di statura S
colturale raggiunge il
diametro massimo D, da
45 a 95 cm (una riga
ogni 5 cm), per sette
ritmi di crescita c.
Valori illustrativi:
età = -T ln(1 - D/130)
T = T0 x 30 / S x c
T0 = 120 modello A,
     100 modello P
c = 0,7 0,8 ... 1,3
Tavole 1-13: modello A,
S da 24 a 36 m; 14-21:
modello P, S da 24 a 31.
Per usare le tavole di
un ente: scriverne le età
nei 7 campi di 4 caratteri,
11 righe per tavola, D
crescente; le righe che
iniziano con * sono
commenti.)";

void WriteHeightTables(const std::filesystem::path& folder) {
  TableFile file(qvt::kHeightTableFile);
  file.Comments(kHeightNotes);
  for (int t = 1; t <= 21; ++t) {
    const bool model_a = t <= 13;
    const int stature = model_a ? t + 23 : t + 10;
    file.Comment("");
    file.Comment("TAVOLA " + std::to_string(t) + ": " + (model_a ? "A" : "P") + ", S " +
                 std::to_string(stature) + " m");
    for (int k = 1; k <= 11; ++k) {
      std::string record;
      for (int m = 1; m <= 7; ++m) {
        const double age = AgeAtDiameter(40 + 5 * k, stature, model_a ? kAgeBaseA : kAgeBaseP,
                                         kCourseFactors[m - 1]);
        record += file.Field(Format("%.0f", std::nearbyint(age)));
      }
      file.Record(record);
    }
  }
  file.Write(folder);
}

constexpr const char* kModelNotes = R"(
Q.V.T.  MODELLI COLTURALI
Bosco normale di statura S (m), per ha:
alberi per classe di 5 cm di diametro d
  N(d) = 33 x q^((35 - d) / 5)
  q = 4,3 / S^(1/3)
  d = 20, 25, ... fino a Dmax
  Dmax = 45 + 5 x int((S - 10) / 3)
Colonne: S; N, alberi; Dmax (cm); Dm,
  diametro dell'albero di area media
  (cm); G, area basimetrica (m2);
  V, provvigione (m3), con i volumi
  v = g x h x f delle tavole di
  cubatura e f = 0,50 nel modello A,
  f = 0,46 nel modello P.
Valori illustrativi. Per usare i
  modelli di un ente: scriverne i
  valori nei 6 campi di 7 caratteri
  (punto decimale), S da 10 a 42; le
  righe che iniziano con "*" sono
  commenti.)";

void WriteModelTables(const std::filesystem::path& folder) {
  TableFile file(qvt::kModelTableFile);
  file.Comments(kModelNotes);
  for (int m = 1; m <= 2; ++m) {
    file.Comment("");
    file.Comment(m == 1 ? "MODELLO A" : "MODELLO P");
    file.Record("*     S      N   Dmax     Dm      G      V");
    for (int s = 10; s <= 42; ++s) {
      const int maximum = ModelMaximumDiameter(s);
      double trees = 0, basal_area = 0, stock = 0;
      for (int d = 20; d <= maximum; d += 5) {
        const double n = NormalForestTrees(d, s);
        trees += n;
        basal_area += n * BasalArea(d);
        stock += n * TreeVolume(d, s, kModelFormFactors[m - 1]);
      }
      const double mean_diameter = 200 * std::sqrt(basal_area / (kPi * trees));
      file.Record(file.Field(std::to_string(s)) +
                  file.Field(Format("%.0f", std::nearbyint(trees))) +
                  file.Field(std::to_string(maximum)) + file.Field(Format("%.1f", mean_diameter)) +
                  file.Field(Format("%.1f", basal_area)) + file.Field(Format("%.2f", stock)));
    }
  }
  file.Write(folder);
}

}  // namespace

namespace qvt::build {

int WriteReferenceTables(const Arguments& arguments) {
  WriteVolumeTables(arguments[0]);
  WriteHeightTables(arguments[0]);
  WriteModelTables(arguments[0]);
  return 0;
}

}  // namespace qvt::build
