/*
 * Works out what a plot record shows on each mask of a read-only view. ViewMaskFile names the
 * screen file, ViewFieldValue decides whether the mask shows a column for this plot and fetches
 * its text, and ViewFieldText gives a value its form on screen. The functions share no state: the
 * mask number and record are passed in, and the record is not changed. An empty value stands for
 * nothing to show, which ViewFieldText turns into underscores for number fields.
 */
#include "lib/masks/record_view_fields.h"

#include <algorithm>
#include <array>
#include <span>

#include "lib/lists/plot_list.h"
#include "lib/numbers/number_text.h"
#include "lib/numbers/rounding.h"
#include "platform/text.h"

namespace qvt {
namespace {

using namespace plot;

using Codes = std::span<const std::string_view>;

// The columns each mask shows; the key columns and the year stand on every mask.
constexpr std::string_view kKeyColumns[] = {"PIAS", "REVP", "PAR1", "PAR2", "SUBP", "ANNO"};

constexpr std::string_view kPlotMask[] = {
    "SOTB", "UNAM", "IGM1", "IGM2", "LOCA", "RCAT", "CFR",  "STOT", "SIMP", "SBOS",
    "SPNB", "SPEC", "RIL1", "RIL2", "FRST", "FUNZ", "CING", "TIF1", "TIF2", "ALTI",
    "AMIN", "AMAX", "SESP", "GESP", "ASSO", "INCL", "ROMA", "TSUO", "HUMU", "PRSU",
    "EROS", "UMID", "PHOB", "PHHU", "PASC", "SPE",  "PER",  "TAC"};
constexpr std::string_view kStandMask[] = {
    "STAT", "SPOT", "SCOL", "DMAT", "ETAR", "ETMN", "RINR", "DIST", "DIS2", "NTD",  "STD",
    "NTC",  "STC",  "ACCI", "MOVF", "VALA", "VIA1", "KIL1", "VIA2", "KIL2", "INFR", "TIPO",
    "PRTU", "DATU", "SFFU", "PROU", "PROF", "INCR", "METO", "CEDU", "SDCE", "MSCE", "SFCE"};
constexpr std::string_view kTallyMask[] = {"SPE", "NA", "NACD", "NATS", "NATP"};
constexpr std::string_view kCubedTallyMask[] = {"SPE", "NA", "VACD", "VATS", "VATP"};
constexpr std::string_view kStandValuesMask[] = {
    "SPE",  "PER",  "STAT", "ETAR", "NAUR", "DMAT", "DMER", "ABUR", "MAUR", "VATP", "INCR", "ICUR",
    "ICTR", "METO", "SPOT", "STAN", "ETMN", "NAUN", "DMAN", "DMEN", "ABUN", "MAUN", "PRTN"};
constexpr std::string_view kCuttingPlanMask[] = {"AUFU", "PTAT", "PUAT", "RAFU", "RUFU", "SAUT",
                                                 "RTFU", "AUCE", "SUCE", "MUCE", "TSCE", "TMCE",
                                                 "ANOM", "MAOM", "TMOM", "RITP"};
// The coppice masks C2 and C3: the parcels of a coppice to convert come first on both.
constexpr std::string_view kParcels[] = {"CIDP", "STP", "SIP", "SBP", "SPP", "DPP", "EPP",
                                         "FPP",  "NMP", "DMP", "NCP", "DCP", "PTP"};
constexpr std::string_view kConversionExtra[] = {"COC"};
constexpr std::string_view kAgeingFields[] = {"DECI", "ETCI", "NMCI", "DMCI", "NCCI", "DCCI"};
constexpr std::string_view kCoppiceState[] = {"ACCI", "MOVF", "VALA", "VIA1", "KIL1",
                                              "VIA2", "KIL2", "INFR", "TIPO", "PRTU",
                                              "DATU", "MCEQ", "SFCE", "PROF", "SFFU"};
constexpr std::string_view kRegularPlan[] = {"AUP", "SCP", "SCC",  "SEP",  "MRP",
                                             "RMP", "MCP", "STCO", "RTPA", "RCOT"};
constexpr std::string_view kConversionPlan[] = {"AIC", "SCC", "MRC",  "MUC",  "PUC",
                                                "ACC", "MCC", "STCO", "RTPA", "RCOT"};
constexpr std::string_view kOldStandards[] = {"AOPM", "SOPM", "ROPM"};

// Structures of a coppice that change what masks C3 and C5 show.
constexpr std::string_view kToConvert = "DA CONVERTIRE     ";
// The whole stored text must match, padding blanks included; the same words with fewer trailing
// blanks would not count as a coppice to convert.
bool ToConvert(const PlotRecord& record) { return record.Text(FRST(1)) == kToConvert; }
// A coppice left to age ("IN INVecchiamento") or in natural evolution.
bool Ageing(const PlotRecord& record) {
  // Only the first six characters decide, so the ending of the text does not matter. A shorter or
  // empty text is cut without error and simply does not match.
  const std::string_view start = record.Text(FRST(1)).substr(0, 6);
  return start == "IN INV" || start == "EVOLUZ";
}

bool Holds(Codes codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Whether mask `mask` shows the column `code` for this plot.
bool Shows(const PlotRecord& record, int mask, std::string_view code) {
  // The key columns are tested first because the lists of the single masks do not repeat them.
  // Mask numbers outside the view's range show nothing, not even these.
  if (Holds(kKeyColumns, code)) return mask >= 1 && mask <= kLastViewMask;
  switch (mask) {
    case 1:
    case 7:
      return Holds(kPlotMask, code);
    case 2:
      return Holds(kStandMask, code);
    case 3:
      return Holds(kTallyMask, code);
    case 4:
      return Holds(kCubedTallyMask, code);
    case 5:
      return Holds(kStandValuesMask, code);
    case 6:
      return Holds(kCuttingPlanMask, code);
    case 8:
      return Holds(kParcels, code);
    case 9:
      // Each conditional group returns at once, so its columns never reach the general list below.
      // A plot to convert shows the parcels and COC, an ageing one shows the DECI group, and any
      // other plot shows only the general coppice columns.
      if (Holds(kParcels, code) || Holds(kConversionExtra, code)) return ToConvert(record);
      if (Holds(kAgeingFields, code)) return Ageing(record);
      return Holds(kCoppiceState, code);
    case 10:
      return Holds(kRegularPlan, code);
    case 11:
      // SCC, STCO, RTPA and RCOT are also in the regular plan of mask 10. There they show for
      // every plot, here only for one to convert; the old standards do not depend on the
      // structure.
      if (Holds(kConversionPlan, code)) return ToConvert(record);
      return Holds(kOldStandards, code);
    default:
      return false;
  }
}

std::string ColumnText(const PlotRecord& record, const FieldDefinition& field, Column column) {
  // NA is the one column addressed by two subscripts here. A definition that leaves a subscript at
  // 0 reads element 1, since elements are counted from 1.
  if (column.number == NA.number) {
    return ShownText(
        record.Text(NA(std::max(1, field.FirstSubscript()), std::max(1, field.SecondSubscript()))));
  }
  // A column with a single element ignores the definition's subscript, so a stray one cannot lead
  // outside the column.
  const int element = column.info().elements > 1 ? std::max(1, field.FirstSubscript()) : 1;
  return ShownText(record.Text(column(element)));
}

}  // namespace

std::string ViewMaskFile(int mask) {
  if (mask < 1 || mask > kLastViewMask) return "";
  const bool coppice = mask >= kFirstCoppiceMask;
  // The coppice masks are numbered from 1 again: the first of them gives MASC-C1.MAS, not the
  // number it has in the view.
  const int number = coppice ? mask - kFirstCoppiceMask + 1 : mask;
  return std::string("DATIQVT\\MASC-") + (coppice ? "C" : "F") + std::to_string(number) + ".MAS";
}

std::string ViewFieldValue(const PlotRecord& record, const FieldDefinition& field, int mask) {
  const std::string code = Upper(field.Code());
  // The lists hold capitals, hence the Upper above. A column hidden for this plot gives the same
  // empty value as a code unknown to the plot record further down.
  if (!Shows(record, mask, code)) return "";
  // The year is put together from two columns, so it cannot take the plain lookup below: 19 in
  // AN19 and 87 in ANNO give 1987.
  if (code == "ANNO") {
    return std::to_string(Nearest(record.Value(AN19(1)) * 100 + record.Value(ANNO(1))));
  }
  // The stand's stature: the cultural one where it was set, else the present one.
  if (code == "STAN" && mask == 5) {
    return ShownText(record.Text(record.Value(SCOL(1)) != 0 ? SCOL(1) : STAT(1)));
  }
  const int number = PlotColumnNumber(code);
  if (number < 0) return "";
  return ColumnText(record, field, Column{number});
}

std::string ViewFieldText(const FieldDefinition& field, std::string_view value) {
  const int width = field.Width();
  // A leading zero tells a stored zero from a missing value: 000 counts as a number and is shown,
  // while an empty or blank text does not.
  const bool no_number = Val(value) == 0 && (value.empty() || value[0] != '0');
  if (field.DecimalFactor() < 2) {
    // Only number fields get underscores. Text of another kind also has a numeric value of zero,
    // and must come through unchanged.
    if (field.InputKind() == 'N' && no_number) return std::string(std::max(0, width), '_');
    return std::string(value);
  }
  const int decimals = field.Decimals();
  // The width counts digits without the comma, so the result is one character longer. With width 5
  // and two decimals, 01250 splits into 012 and 50 and shows 012,50; a missing value shows three
  // underscores, the comma and two more.
  const int whole = std::max(0, width - decimals);
  if (no_number) return std::string(whole, '_') + "," + std::string(decimals, '_');
  // The whole part is cut from the left end and the decimals from the right end, so the split
  // relies on a value zero-padded to the full width.
  const std::string_view head = value.substr(0, std::min<std::size_t>(whole, value.size()));
  const std::size_t tail = std::min<std::size_t>(decimals, value.size());
  return std::string(head) + "," + std::string(value.substr(value.size() - tail));
}

}  // namespace qvt
