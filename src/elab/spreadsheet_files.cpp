/*
 * Turns plot records into three comma-separated files: a summary and a full table with one line
 * per plot, and a cutting plan with one line per plot and planned year. Each layout is an array of
 * columns that pairs a header with the rule for its value, and the header line and the data lines
 * are both made from that array, so their order cannot drift apart. Values pass through
 * AppendSpreadsheetField, which handles blanks, code page and quoting. SpreadsheetFiles starts the
 * files with their headers, gathers lines in one buffer per file and appends them in large blocks.
 * Close has to follow the last Add, because it writes what is still in the buffers.
 */
#include "elab/spreadsheet_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "elab/format_number.h"
#include "lib/numbers/digit_text.h"
#include "lib/numbers/number_mask.h"
#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"
#include "lib/summaries/selection_filter.h"
#include "platform/cp437.h"

namespace qvt {

using namespace plot;

namespace {

// Lines are gathered up to this size before they are written.
constexpr std::size_t kBlockBytes = 8 << 20;
// Room for a block and the lines of one more plot, so that a buffer never grows past it.
constexpr std::size_t kBufferBytes = kBlockBytes + (64 << 10);

// Zero bytes in the stored text are kept here; AppendSpreadsheetField turns them into blanks
// later.
std::string Raw(const PlotRecord& p, Field field) { return std::string(p.Text(field)); }

std::string WithoutTrailingBlanks(std::string_view text) {
  // The length 2 is given because a view made from the literal alone would end at the zero byte,
  // and only spaces would be trimmed.
  const std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  // Text made up of blanks alone finds no end position and becomes an empty string.
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Stored digits with a point before the last `decimals`: each part without its trailing
// blanks, so that a blank column is a lone point.
std::string Split(std::string_view digits, std::size_t decimals) {
  // With 2 decimals "012345" gives "0123.45", leading zeros included. Text no longer than the
  // decimals goes wholly behind the point.
  const std::size_t integer = digits.size() > decimals ? digits.size() - decimals : 0;
  return WithoutTrailingBlanks(digits.substr(0, integer)) + "." +
         WithoutTrailingBlanks(digits.substr(integer));
}

// An exact match on the stored text. The cutting plan has a wider test of its own and leaves out
// every value from 5 up.
bool IsCoppiceRecord(const PlotRecord& p) { return p.Text(RIL1) == "5"; }

// Of a coppice record, a stand figure of 0 is written as zeros of the column's width.
std::string CoppiceZeroed(const PlotRecord& p, Field field) {
  // The zeros let Split produce a real figure: a column 4 wide with one decimal gives "000.0"
  // where blanks would leave a lone point.
  if (IsCoppiceRecord(p) && p.Value(field) == 0) return std::string(field.Width(), '0');
  return Raw(p, field);
}

// A number through a picture of the summary file ("###", "##.#"): rounded to the picture's
// decimals and right-aligned in its integer places. A number wider than its picture is
// written whole, without a mark in front. The values are never negative.
std::string Picture(std::string_view mask, double value) {
  // "##.#" gives 2 integer places and 1 decimal; a picture without a point is all integer places.
  const std::size_t point = mask.find('.');
  const std::size_t places = point == std::string_view::npos ? mask.size() : point;
  const std::size_t decimals = point == std::string_view::npos ? 0 : mask.size() - point - 1;
  // The division and remainder below would each carry a minus sign, so a negative value takes the
  // way through NumberMask, and a leading % is cut off.
  if (value < 0) {
    std::string text = NumberMask(mask, value);
    if (!text.empty() && text[0] == '%') text.erase(0, 1);
    return text;
  }
  std::int64_t scale = 1;
  for (std::size_t i = 0; i < decimals; ++i) scale *= 10;
  // Rounding once, on the scaled whole number, lets a carry reach the integer part: 9.96 through
  // "##.#" becomes 100 tenths and is written as 10.0.
  const std::int64_t scaled = std::llround(value * static_cast<double>(scale));
  std::string text = std::to_string(scaled / scale);
  if (decimals > 0) {
    const std::string fraction = std::to_string(scaled % scale);
    text += '.';
    // The remainder has lost its leading zeros: 3.05 through "#.##" is 305, split into 3 and 5,
    // and needs one zero to become 3.05.
    text.append(decimals - fraction.size(), '0');
    text += fraction;
  }
  // The full width counts the point, so 3.5 through "##.#" gets one blank in front to fill 4
  // characters, while 123.4 is left as it is.
  if (text.size() < places + (decimals > 0 ? decimals + 1 : 0)) {
    text.insert(0, places + (decimals > 0 ? decimals + 1 : 0) - text.size(), ' ');
  }
  return text;
}

// --- TAB-PARZ.QVT: separators carry blanks, so that each value stands under its header. ---

double UtilisationFigure(const PlotRecord& p) {
  const double stored_stock = p.Value(VATP) * 100;  // the stored digits of VATP
  // The factors work out at a thousand times RTFU over VATP: 12 over 400 gives 30. The result is
  // rounded to a whole number before the picture adds its decimal. A stock of 0 gives 0 instead of
  // a division by zero.
  return stored_stock > 0 ? static_cast<double>(Nearest(p.Value(RTFU) / stored_stock * 100000)) : 0;
}

struct SummaryColumn {
  std::string_view header;
  std::string_view separator;  // before the value
  // A plain function pointer, so a rule cannot capture anything and sees only the plot.
  std::string (*value)(const PlotRecord&);
};

// Headers are joined with bare commas, so the blanks in a separator plus the width of the value
// must equal the header's width: "RIL" is 3 wide, for two blanks and one character. The first
// separator is empty because nothing comes before the plan code.
const SummaryColumn kSummaryColumns[] = {
    {"PIANO", "", [](const PlotRecord& p) { return p.PlanCode(); }},
    {"PARTIC", ",", [](const PlotRecord& p) { return p.PlotNumber(); }},
    {"RIL", ",  ", [](const PlotRecord& p) { return Raw(p, RIL1); }},
    {"ALTI", ",", [](const PlotRecord& p) { return Raw(p, ALTI); }},
    {"ESPO", ", ", [](const PlotRecord& p) { return Picture("###", ExposureAzimuth(p)); }},
    {"ASSO", ",   ", [](const PlotRecord& p) { return Raw(p, ASSO); }},
    {"INCL", ",   ", [](const PlotRecord& p) { return Raw(p, INCL); }},
    {"TSUO", ",   ", [](const PlotRecord& p) { return Raw(p, TSUO); }},
    // km of access roads of both kinds
    {" KIL", ",",
     [](const PlotRecord& p) { return Picture("#.##", p.Value(KIL1) + p.Value(KIL2)); }},
    {"PRTU", ",   ", [](const PlotRecord& p) { return Raw(p, PRTU); }},
    {"SFFU", ",   ", [](const PlotRecord& p) { return Raw(p, SFFU); }},
    {"STAT", ",  ", [](const PlotRecord& p) { return Raw(p, STAT); }},
    {"SPOT", ",", [](const PlotRecord& p) { return Picture("##.#", p.Value(SPOT)); }},
    {"SCOL", ",  ", [](const PlotRecord& p) { return Raw(p, SCOL); }},
    {"ETAR", ", ", [](const PlotRecord& p) { return Raw(p, ETAR); }},
    {"RINR", ",   ", [](const PlotRecord& p) { return Raw(p, RINR); }},
    {"  MAUR", ",", [](const PlotRecord& p) { return Picture("###.##", p.Value(MAUR)); }},
    {"INCR", ",  ", [](const PlotRecord& p) { return Raw(p, INCR); }},
    {" SAU", ",", [](const PlotRecord& p) { return Picture("##.#", UtilisationFigure(p)); }},
};

// --- TAB-PART.CSV: a column is a stored field written as it stands, or a rule. ---

struct TableColumn {
  std::string_view header;
  Field raw = LOCA;  // written as stored when there is no rule
  // When set, it wins over `raw`. Rows with a rule name LOCA only to reach this third place in the
  // initialiser; "Localita'" has no rule and does write LOCA.
  std::string (*value)(const PlotRecord&) = nullptr;
};

// Four integer places, the point and two decimals make the width of 7.
std::string Surface(double hectares) { return FitNumber(FormatNumber(hectares, "4.2"), 7); }

// A template, so that each species number yields a function of its own that fits the column's
// plain pointer.
template <int kSpecies>
std::string Tariff(const PlotRecord& p) {
  return p.Text(RIL1) == "4" ? "  " : Raw(p, TAC(kSpecies));
}

// The array order is the column order of the file. UNAM is cut into its first five characters and
// the next two, which needs a field at least five wide, since substr throws when it starts beyond
// the end.
const TableColumn kTableColumns[] = {
    {"Piano", LOCA, [](const PlotRecord& p) { return p.PlanCode(); }},
    {"Particella", LOCA, [](const PlotRecord& p) { return p.PlotNumber(); }},
    {"Localita'", LOCA},
    {"Comune", LOCA, [](const PlotRecord& p) { return Raw(p, UNAM).substr(0, 5); }},
    {"Com Mont ", LOCA, [](const PlotRecord& p) { return Raw(p, UNAM).substr(5, 2); }},
    {"Sup Tot ha", LOCA, [](const PlotRecord& p) { return Surface(p.Value(STOT)); }},
    {"Sup Impr ha", LOCA, [](const PlotRecord& p) { return Surface(p.Value(SIMP)); }},
    {"Sup Bosc ha", LOCA, [](const PlotRecord& p) { return Surface(p.Value(SBOS)); }},
    {"Sup Prod non Bosc ha", LOCA, [](const PlotRecord& p) { return Surface(p.Value(SPNB)); }},
    {"Specific", LOCA,
     [](const PlotRecord& p) { return p.Text(SPEC) == "00" ? std::string("  ") : Raw(p, SPEC); }},
    {"Tipo Ril", RIL2},
    {"Strutt/Cl Colt", FRST},
    {"Funzione", FUNZ},
    {"Cingolo", LOCA, [](const PlotRecord& p) { return WithoutTrailingBlanks(p.Text(CING)); }},
    {"Tipo For 1", TIF1},
    {"Tipo For 2", TIF2},
    {"Alt Prev", ALTI},
    {"Esposiz Prev (0=nord)", LOCA,
     [](const PlotRecord& p) { return NumberText(ExposureAzimuth(p)); }},
    {"Assolaz hn/anno", ASSO},
    {"Inclinaz", INCL},
    {"Roccia Madre", ROMA},
    {"Tipo di Suolo", TSUO},
    {"Humus", HUMU},
    {"Profond Suolo", PRSU},
    {"Erosione", EROS},
    {"Umidita'", UMID},
    {"pH Orizz B", PHOB},
    {"pH Humus", PHHU},
    {"Rinnov Reale", RINR},
    {"Distribuz 1", DIST},
    {"Distribuz 2", DIS2},
    {"Pascolo", PASC},
    {"Specie Dom", SPE(1)},
    {"% Sp Dom", PER(1)},
    {"Tav Cub Sp Dom", LOCA, Tariff<1>},
    {"1^ Sp Cons", SPE(2)},
    {"% 1^ Sp Cons", PER(2)},
    {"Tav Cub 1^ Sp Cons", LOCA, Tariff<2>},
    {"2^ Sp Cons", SPE(3)},
    {"% 2^ Sp Cons", PER(3)},
    {"Tav Cub 2^ Sp Cons", LOCA, Tariff<3>},
    {"3^ Sp Cons", SPE(4)},
    {"% 3^ Sp Cons", PER(4)},
    {"Tav Cub 3^ Sp Cons", LOCA, Tariff<4>},
    {"4^ Sp Cons", SPE(5)},
    {"% 4^ Sp Cons", PER(5)},
    {"Tav Cub 4^ Sp Cons", LOCA, Tariff<5>},
    {"5^ Sp Cons", SPE(6)},
    {"% 5^ Sp Cons", PER(6)},
    {"Tav Cub 5^ Sp Cons", LOCA, Tariff<6>},
    {"Stat Stato Reale", STAT},
    {"Statura Mod Colt", STAN},
    {"Eta' Stato Reale", ETAR},
    {"Alb Cens/ha Stato Reale", NAUR},
    {"Diam Max Stato Reale", DMAT},
    {"Diam Medio Stato Reale", LOCA,
     [](const PlotRecord& p) { return Split(CoppiceZeroed(p, DMER), 1); }},
    {"Area Basim Unit Stato Reale", LOCA,
     [](const PlotRecord& p) { return Split(CoppiceZeroed(p, ABUR), 1); }},
    {"Provv Unit Stato Reale", LOCA,
     [](const PlotRecord& p) { return Split(CoppiceZeroed(p, MAUR), 2); }},
    {"Increm Percent", LOCA,
     [](const PlotRecord& p) {
       // Narrowed to float to go with the single precision asked of NumberText, so the digits come
       // from the float and not from the longer double.
       const float percent = static_cast<float>(p.Value(INCR));
       return NumberText(percent, Precision::kSingle);
     }},
    {"Statura Potenziale", LOCA,
     [](const PlotRecord& p) { return Split(CoppiceZeroed(p, SPOT), 1); }},
    {"Accidentalita'", ACCI},
    {"Valanghe", VALA},
    {"Viabilita' tipo 1", VIA1},
    {"Km Viab tipo 1", LOCA, [](const PlotRecord& p) { return Split(p.Text(KIL1), 2); }},
    {"Infrastrutture", INFR},
    {"Press Turistica", PRTU},
    {"Danni da Turismo", DATU},
    {"Stato Fitosan Fustaia", SFFU},
    {"Massa Stim Fust mc", LOCA,
     [](const PlotRecord& p) {
       // The coppice test comes first, so a coppice record writes PROF even when its MAUR is 0.
       // For the others a MAUR of 0 gives fixed zeros, whatever VATP holds.
       if (IsCoppiceRecord(p)) return NumberText(p.Value(PROF));
       return p.Value(MAUR) == 0 ? std::string("000000.00") : Split(p.Text(VATP), 2);
     }},
    {"Ceduo Sottoposto", CEDU},
    {"Specie Dom del Ceduo", LOCA,
     [](const PlotRecord& p) { return IsCoppiceRecord(p) ? Raw(p, SPE(1)) : Raw(p, SDCE); }},
    {"Massa Stim Ceduo qli", LOCA,
     [](const PlotRecord& p) { return IsCoppiceRecord(p) ? Raw(p, MCEQ) : Raw(p, MSCE); }},
    {"Stato Fitosanitario Ceduo", SFCE},
};

// --- TAB-FUST.CSV: the amounts of a year. ---

// The year columns of a plot, read once: the cuts, the coppice beneath the high forest and the
// improvement works.
struct PlannedYears {
  // The fields are numbered from 1 and the arrays from 0. Reading them here saves decoding the
  // year fields again for every year and column.
  explicit PlannedYears(const PlotRecord& p) {
    for (int k = 1; k <= 5; ++k) cuts[k - 1] = p.Value(AUFU(k));
    for (int k = 1; k <= 4; ++k) coppice[k - 1] = p.Value(AUCE(k));
    for (int k = 1; k <= 3; ++k) works[k - 1] = p.Value(ANOM(k));
  }
  // The array sizes must match the loops above. AmountOfYear also takes its number of amount
  // columns from them.
  std::array<double, 5> cuts{};
  std::array<double, 4> coppice{};
  std::array<double, 3> works{};
};

// Holds references, so it may not outlive the plot and the PlannedYears it was built from.
struct YearRow {
  const PlotRecord& plot;
  const PlannedYears& planned;
  int year;
};

// The amount that the plot plans in the year: the stored digits of the one prescription of
// that year, the sum of them when two or more fall in it (zero-padded to the column's width,
// wider only when the sum needs it), or nothing.
template <std::size_t kCount>
std::optional<std::string> AmountOfYear(const YearRow& row, const std::array<double, kCount>& years,
                                        Column amounts) {
  int matches = 0;
  std::int64_t sum = 0;
  std::string first;
  for (int k = 1; k <= static_cast<int>(kCount); ++k) {
    // Exact comparison works because whole years are represented exactly in a double.
    if (years[k - 1] != row.year) continue;
    // The first match is kept as stored, with its blanks and leading zeros, in case it stays the
    // only one. The sum adds bare digits without a decimal point, which Split can still place
    // afterwards.
    if (matches++ == 0) first = Raw(row.plot, amounts(k));
    sum += Nearest(DigitValue(row.plot.Text(amounts(k))));
  }
  // No prescription is kept apart from a blank amount, so that each column can choose what to
  // write for it.
  if (matches == 0) return std::nullopt;
  if (matches == 1) return first;
  // In a column 5 wide, "00120" and "00090" add up to 210 and are written as "00210".
  std::string digits = std::to_string(sum);
  const auto width = static_cast<std::size_t>(amounts(1).Width());
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

struct YearColumn {
  std::string_view header;
  std::string (*value)(const YearRow&);
};

// A year is listed when any of the three groups has it, so the other amounts are often missing:
// the cuts and the coppice then write an empty field, the works a single blank. The coppice
// surface is split only when there is one, which avoids a lone point.
const YearColumn kYearColumns[] = {
    {"Piano", [](const YearRow& r) { return r.plot.PlanCode(); }},
    {"Particella", [](const YearRow& r) { return r.plot.PlotNumber(); }},
    {"Anno", [](const YearRow& r) { return NumberText(r.year); }},
    {"Piano Tagli Fust - Ripresa tot",
     [](const YearRow& r) { return AmountOfYear(r, r.planned.cuts, RAFU).value_or(""); }},
    {"Prescriz Ceduo Sottop - Sup ha",
     [](const YearRow& r) {
       const auto surface = AmountOfYear(r, r.planned.coppice, SUCE);
       return surface ? Split(*surface, 1) : std::string();
     }},
    {"Prescriz Ceduo Sottop - Massa",
     [](const YearRow& r) { return AmountOfYear(r, r.planned.coppice, MUCE).value_or(""); }},
    {"Opere migl a carico fust - Massa Ritraib",
     [](const YearRow& r) { return AmountOfYear(r, r.planned.works, MAOM).value_or(" "); }},
};

// The distinct positive years, ascending.
std::vector<int> YearsOf(const PlannedYears& planned) {
  std::vector<int> years;
  const auto take = [&](const auto& columns) {
    for (double year : columns) {
      // Year columns of 0 or less hold no prescription and give no line.
      if (Nearest(year) > 0) years.push_back(static_cast<int>(Nearest(year)));
    }
  };
  take(planned.cuts);
  take(planned.coppice);
  take(planned.works);
  // Sorting has to come first, since unique removes only neighbours: 2010, 2004, 2004 becomes
  // 2004, 2010.
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

// Serves all three column types, which share just the `header` member. Headers are written without
// quoting, so they must not contain a comma or a quote, and the first may not be empty, because
// the comma depends on the line having text. The line end is left to the caller.
template <typename Columns>
std::string HeaderOf(const Columns& columns) {
  std::string line;
  for (const auto& column : columns) {
    if (!line.empty()) line += ',';
    line += column.header;
  }
  return line;
}

}  // namespace

void AppendSpreadsheetField(std::string& out, std::string_view bytes) {
  // Most fields are printable ASCII, or bytes of value 0 that stand for blanks, without a
  // separator: they go in at once.
  bool plain = true;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // A control code, a byte from 0x7F up, a comma or a quote sends the field the slower way,
    // through conversion and quoting.
    if ((byte < 0x20 && byte != 0) || byte >= 0x7F || c == ',' || c == '"') {
      plain = false;
      break;
    }
  }
  if (plain) {
    // Only the bytes just added are searched for zeros, not the lines already waiting in the
    // buffer.
    const std::size_t start = out.size();
    out += bytes;
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '\0', ' ');
    return;
  }
  std::string text(bytes);
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  // Testing the converted text is sound because UTF-8 uses no byte below 0x80 inside a longer
  // character, so a comma or quote found here is a real one.
  const std::string field = ToUtf8(text);
  if (field.find_first_of(",\"") == std::string::npos) {
    out += field;
    return;
  }
  // The field is wrapped in quotes and its own quotes are doubled: A "B", C becomes "A ""B"", C".
  out += '"';
  for (const char c : field) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
}

int ExposureAzimuth(const PlotRecord& p) {
  // The degrees are rounded to a whole number before they are combined with the direction text.
  // Summary and table both call this, so they show the same angle.
  return ExposureAngle(p.Text(SESP), static_cast<double>(Nearest(p.Value(GESP))));
}

std::string PlotSummaryHeader() { return HeaderOf(kSummaryColumns); }

// Separators are added directly, outside the quoting. No line end is written; Add supplies it, as
// it does for the table line.
void AppendPlotSummaryLine(std::string& out, const PlotRecord& plot) {
  for (const SummaryColumn& column : kSummaryColumns) {
    out += column.separator;
    AppendSpreadsheetField(out, column.value(plot));
  }
}

std::string PlotTableHeader() { return HeaderOf(kTableColumns); }

void AppendPlotTableLine(std::string& out, const PlotRecord& plot) {
  // A flag is needed because `out` normally holds earlier lines already and being empty would not
  // mark the first column.
  bool first = true;
  for (const TableColumn& column : kTableColumns) {
    if (!first) out += ',';
    first = false;
    if (column.value) {
      AppendSpreadsheetField(out, column.value(plot));
    } else {
      AppendSpreadsheetField(out, plot.Text(column.raw));
    }
  }
}

std::string CuttingPlanHeader() { return HeaderOf(kYearColumns); }

// May add no line or several, and therefore writes its own line ends. A plot with RIL1 of 5 or
// more, or without a planned year, adds nothing.
void AppendCuttingPlanLines(std::string& out, const PlotRecord& plot) {
  if (plot.Value(RIL1) >= 5) return;
  const PlannedYears planned(plot);
  for (int year : YearsOf(planned)) {
    const YearRow row{plot, planned, year};
    bool first = true;
    for (const YearColumn& column : kYearColumns) {
      if (!first) out += ',';
      first = false;
      AppendSpreadsheetField(out, column.value(row));
    }
    out += "\r\n";
  }
}

// Replacing the files at once drops the content of an earlier run and leaves each file with its
// header even if no plot is added. The buffers get their full room here, so that they need not
// grow while lines are gathered.
SpreadsheetFiles::SpreadsheetFiles(const Disks& disks) : disks_(disks) {
  for (Output* output : {&summary_, &table_, &cutting_plan_}) output->pending.reserve(kBufferBytes);
  disks_.Replace(summary_.path, PlotSummaryHeader() + "\r\n");
  disks_.Replace(table_.path, PlotTableHeader() + "\r\n");
  disks_.Replace(cutting_plan_.path, CuttingPlanHeader() + "\r\n");
}

// An exception that left a destructor would end the program, so errors are swallowed here. A
// caller who must know that the last block was written has to call Close.
SpreadsheetFiles::~SpreadsheetFiles() {
  if (closed_) return;
  try {
    Close();
  } catch (...) {  // on the way out of the program; the normal path reports it in Close
  }
}

void SpreadsheetFiles::Add(const PlotRecord& plot) {
  AppendPlotSummaryLine(summary_.pending, plot);
  summary_.pending += "\r\n";
  AppendPlotTableLine(table_.pending, plot);
  table_.pending += "\r\n";
  AppendCuttingPlanLines(cutting_plan_.pending, plot);
  for (Output* output : {&summary_, &table_, &cutting_plan_}) {
    // Tested after the whole plot is in, so a block always ends at a line end and may exceed the
    // limit by that plot's lines.
    if (output->pending.size() >= kBlockBytes) Flush(*output);
  }
}

void SpreadsheetFiles::Flush(Output& output) {
  if (output.pending.empty()) return;
  // Cleared only after the append has returned, so a failed write leaves the lines in the buffer.
  // Clearing keeps the reserved room for the next block.
  disks_.Append(output.path, output.pending);
  output.pending.clear();
}

void SpreadsheetFiles::Close() {
  // Set before the writes, so that when one of them throws, the destructor does not try again. A
  // second call finds empty buffers and writes nothing.
  closed_ = true;
  for (Output* output : {&summary_, &table_, &cutting_plan_}) Flush(*output);
}

}  // namespace qvt
