// The plot record: one plot of one forest management plan, 1792 bytes of fixed-width text in
// 164 columns. Every program that works on plots reads and writes it whole; it is the record
// of table DATI3NT, the first member of the block that the high-forest entry and the tally
// sheet share, and the record of the plan exchange file.
//
// Numbers are stored as right-justified, zero-padded digits without sign or point; each column
// has fixed implied decimals. A column is text, an array of equal elements (subscripts from 1),
// or the tally matrix NA (6 species by 16 diameter classes, the species varying fastest).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"

namespace qvt {

struct PlotColumn {
  std::string_view name;
  int offset;         // from the start of the record, 0-based
  int width;          // of the whole column
  int elements;       // 1 for a plain text column
  int element_width;  // the width of one element
  int decimals;       // implied decimals of the digit text shown on screens and sheets
  char code_type;     // the code-table letter of a coded column, ' ' for none
};

inline constexpr int kPlotRecordLength = 1792;
inline constexpr int kPlotColumnCount = 164;

inline constexpr std::array<PlotColumn, kPlotColumnCount> kPlotColumns = {{
    {"PIAS", 0, 3, 1, 3, 0, 'A'},      {"UNDS", 3, 1, 1, 1, 0, ' '},
    {"REVP", 4, 1, 1, 1, 0, 'A'},      {"PAR1", 5, 1, 1, 1, 0, ' '},
    {"PAR2", 6, 3, 1, 3, 0, ' '},      {"SUBP", 9, 1, 1, 1, 0, ' '},
    {"SOTB", 10, 4, 1, 4, 0, 'B'},     {"UNAM", 14, 7, 1, 7, 0, 'C'},
    {"IGM1", 21, 3, 1, 3, 0, 'I'},     {"IGM2", 24, 3, 1, 3, 0, 'I'},
    {"LOCA", 27, 35, 1, 35, 0, ' '},   {"RCAT", 62, 44, 1, 44, 0, ' '},
    {"CFR", 106, 16, 4, 4, 0, ' '},    {"STOT", 122, 7, 1, 7, 4, ' '},
    {"SIMP", 129, 5, 1, 5, 2, ' '},    {"SBOS", 134, 5, 1, 5, 2, ' '},
    {"SPNB", 139, 5, 1, 5, 2, ' '},    {"SPEC", 144, 2, 1, 2, 0, ' '},
    {"AN19", 146, 2, 1, 2, 0, ' '},    {"ANNO", 148, 2, 1, 2, 0, ' '},
    {"RIL1", 150, 1, 1, 1, 0, ' '},    {"RIL2", 151, 25, 1, 25, 0, ' '},
    {"FRST", 176, 18, 1, 18, 0, ' '},  {"FUNZ", 194, 12, 1, 12, 0, ' '},
    {"CING", 206, 12, 1, 12, 0, 'V'},  {"TIF1", 218, 3, 1, 3, 0, 'T'},
    {"TIF2", 221, 3, 1, 3, 0, 'T'},    {"ALTI", 224, 4, 1, 4, 0, ' '},
    {"AMIN", 228, 4, 1, 4, 0, ' '},    {"AMAX", 232, 4, 1, 4, 0, ' '},
    {"SESP", 236, 1, 1, 1, 0, ' '},    {"GESP", 237, 3, 1, 3, 0, ' '},
    {"ASSO", 240, 1, 1, 1, 0, ' '},    {"INCL", 241, 1, 1, 1, 0, ' '},
    {"ROMA", 242, 1, 1, 1, 0, ' '},    {"TSUO", 243, 1, 1, 1, 0, ' '},
    {"HUMU", 244, 1, 1, 1, 0, ' '},    {"PRSU", 245, 1, 1, 1, 0, ' '},
    {"EROS", 246, 1, 1, 1, 0, ' '},    {"UMID", 247, 1, 1, 1, 0, ' '},
    {"PHOB", 248, 1, 1, 1, 0, ' '},    {"PHHU", 249, 1, 1, 1, 0, ' '},
    {"PASC", 250, 1, 1, 1, 0, ' '},    {"SPE", 251, 18, 6, 3, 0, 'S'},
    {"PER", 269, 18, 6, 3, 0, ' '},    {"TAC", 287, 12, 6, 2, 0, 'S'},
    {"STAT", 299, 2, 1, 2, 0, ' '},    {"SPOT", 301, 3, 1, 3, 1, ' '},
    {"SCOL", 304, 2, 1, 2, 0, ' '},    {"DMAT", 306, 2, 1, 2, 0, ' '},
    {"ETAR", 308, 3, 1, 3, 0, ' '},    {"ETMN", 311, 3, 1, 3, 0, ' '},
    {"RINR", 314, 1, 1, 1, 0, ' '},    {"DIST", 315, 1, 1, 1, 0, ' '},
    {"DIS2", 316, 1, 1, 1, 0, ' '},    {"NTD", 317, 14, 7, 2, 0, ' '},
    {"STD", 331, 21, 7, 3, 1, ' '},    {"NTC", 352, 12, 6, 2, 0, ' '},
    {"STC", 364, 18, 6, 3, 1, ' '},    {"ACCI", 382, 1, 1, 1, 0, ' '},
    {"MOVF", 383, 1, 1, 1, 0, ' '},    {"VALA", 384, 1, 1, 1, 0, ' '},
    {"VIA1", 385, 1, 1, 1, 0, ' '},    {"KIL1", 386, 3, 1, 3, 2, ' '},
    {"VIA2", 389, 1, 1, 1, 0, ' '},    {"KIL2", 390, 3, 1, 3, 2, ' '},
    {"INFR", 393, 1, 1, 1, 0, ' '},    {"TIPO", 394, 1, 1, 1, 0, ' '},
    {"PRTU", 395, 1, 1, 1, 0, ' '},    {"DATU", 396, 1, 1, 1, 0, ' '},
    {"SFFU", 397, 1, 1, 1, 0, ' '},    {"PROU", 398, 3, 1, 3, 0, ' '},
    {"PROF", 401, 5, 1, 5, 0, ' '},    {"INCR", 406, 2, 1, 2, 1, ' '},
    {"METO", 408, 1, 1, 1, 0, ' '},    {"CEDU", 409, 1, 1, 1, 0, ' '},
    {"SDCE", 410, 3, 1, 3, 0, 'L'},    {"MSCE", 413, 5, 1, 5, 0, ' '},
    {"SFCE", 418, 1, 1, 1, 0, ' '},    {"NA", 419, 384, 96, 4, 0, ' '},
    {"NATS", 803, 36, 6, 6, 0, ' '},   {"NACD", 839, 80, 16, 5, 0, ' '},
    {"NATP", 919, 6, 1, 6, 0, ' '},    {"VATS", 925, 42, 6, 7, 2, ' '},
    {"VACD", 967, 112, 16, 7, 2, ' '}, {"VATP", 1079, 8, 1, 8, 2, ' '},
    {"NAUR", 1087, 3, 1, 3, 0, ' '},   {"DMER", 1090, 3, 1, 3, 1, ' '},
    {"ABUR", 1093, 3, 1, 3, 1, ' '},   {"MAUR", 1096, 5, 1, 5, 2, ' '},
    {"ICUR", 1101, 3, 1, 3, 1, ' '},   {"ICTR", 1104, 5, 1, 5, 2, ' '},
    {"STAN", 1109, 2, 1, 2, 0, ' '},   {"NAUN", 1111, 3, 1, 3, 0, ' '},
    {"DMAN", 1114, 2, 1, 2, 0, ' '},   {"DMEN", 1116, 2, 1, 2, 0, ' '},
    {"ABUN", 1118, 3, 1, 3, 1, ' '},   {"MAUN", 1121, 5, 1, 5, 2, ' '},
    {"PRTN", 1126, 7, 1, 7, 2, ' '},   {"AUFU", 1133, 20, 5, 4, 0, ' '},
    {"PTAT", 1153, 30, 5, 6, 1, ' '},  {"PUAT", 1183, 20, 5, 4, 1, ' '},
    {"RAFU", 1203, 20, 5, 4, 0, ' '},  {"RUFU", 1223, 20, 5, 4, 1, ' '},
    {"SAUT", 1243, 15, 5, 3, 1, ' '},  {"RTFU", 1258, 5, 1, 5, 0, ' '},
    {"RTFD", 1263, 5, 1, 5, 0, ' '},   {"AUCE", 1268, 16, 4, 4, 0, ' '},
    {"SUCE", 1284, 16, 4, 4, 1, ' '},  {"TSCE", 1300, 4, 1, 4, 1, ' '},
    {"MUCE", 1304, 20, 4, 5, 0, ' '},  {"TMCE", 1324, 5, 1, 5, 0, ' '},
    {"ANOM", 1329, 12, 3, 4, 0, ' '},  {"MAOM", 1341, 12, 3, 4, 0, ' '},
    {"TMOM", 1353, 4, 1, 4, 0, ' '},   {"RITP", 1357, 5, 1, 5, 0, ' '},
    {"CIDP", 1362, 1, 1, 1, 0, ' '},   {"STP", 1363, 28, 4, 7, 4, ' '},
    {"SIP", 1391, 20, 4, 5, 2, ' '},   {"SBP", 1411, 20, 4, 5, 2, ' '},
    {"SPP", 1431, 20, 4, 5, 2, ' '},   {"DPP", 1451, 8, 4, 2, 0, ' '},
    {"EPP", 1459, 8, 4, 2, 0, ' '},    {"FPP", 1467, 16, 4, 4, 1, ' '},
    {"NMP", 1483, 12, 4, 3, 0, ' '},   {"DMP", 1495, 8, 4, 2, 0, ' '},
    {"NCP", 1503, 12, 4, 3, 0, ' '},   {"DCP", 1515, 8, 4, 2, 0, ' '},
    {"PTP", 1523, 24, 4, 6, 0, ' '},   {"COC", 1547, 10, 2, 5, 2, ' '},
    {"DECI", 1557, 2, 1, 2, 0, ' '},   {"ETCI", 1559, 2, 1, 2, 0, ' '},
    {"NMCI", 1561, 3, 1, 3, 0, ' '},   {"DMCI", 1564, 2, 1, 2, 0, ' '},
    {"NCCI", 1566, 3, 1, 3, 0, ' '},   {"DCCI", 1569, 2, 1, 2, 0, ' '},
    {"MCEQ", 1571, 6, 1, 6, 0, ' '},   {"AUP", 1577, 16, 4, 4, 0, ' '},
    {"SCP", 1593, 20, 4, 5, 2, ' '},   {"SEP", 1613, 20, 4, 5, 2, ' '},
    {"MRP", 1633, 20, 4, 5, 0, ' '},   {"RMP", 1653, 12, 4, 3, 0, ' '},
    {"MCP", 1665, 12, 4, 3, 0, ' '},   {"AIC", 1677, 8, 2, 4, 0, ' '},
    {"SCC", 1685, 10, 2, 5, 2, ' '},   {"MRC", 1695, 8, 2, 4, 0, ' '},
    {"MUC", 1703, 8, 2, 4, 0, ' '},    {"PUC", 1711, 10, 2, 5, 0, ' '},
    {"ACC", 1721, 4, 2, 2, 0, ' '},    {"MCC", 1725, 6, 2, 3, 0, ' '},
    {"STCO", 1731, 5, 1, 5, 2, ' '},   {"RTPA", 1736, 6, 1, 6, 0, ' '},
    {"RCOT", 1742, 4, 1, 4, 0, ' '},   {"AOPM", 1746, 4, 1, 4, 0, ' '},
    {"SOPM", 1750, 5, 1, 5, 2, ' '},   {"ROPM", 1755, 5, 1, 5, 0, ' '},
    {"FIL21", 1760, 2, 1, 2, 0, ' '},  {"FIL31", 1762, 3, 1, 3, 0, ' '},
    {"FIL41", 1765, 4, 1, 4, 0, ' '},  {"FIL42", 1769, 4, 1, 4, 0, ' '},
    {"FIL51", 1773, 5, 1, 5, 0, ' '},  {"FIL52", 1778, 5, 1, 5, 0, ' '},
    {"FIL71", 1783, 7, 1, 7, 0, ' '},  {"CRLF", 1790, 2, 1, 2, 0, ' '},
}};

// A column of the plot record; SPE(2) names its second element.
struct Field;
struct Column {
  int number;
  constexpr const PlotColumn& info() const { return kPlotColumns[number]; }
  constexpr Field operator()(int element) const;
  // The tally matrix NA only: the cell of species 1..6 in diameter class 1..16.
  constexpr Field operator()(int species, int diameter_class) const;
};

// One element of a column (element 1 for a plain column).
struct Field {
  Column column;
  int element = 1;
  constexpr Field(Column c, int e = 1) : column(c), element(e) {}
  constexpr int Offset() const {
    return column.info().offset + (element - 1) * column.info().element_width;
  }
  constexpr int Width() const { return column.info().element_width; }
  constexpr int Decimals() const { return column.info().decimals; }
};

inline constexpr int kTallySpecies = 6;
inline constexpr int kDiameterClasses = 16;

constexpr Field Column::operator()(int element) const { return Field{*this, element}; }
constexpr Field Column::operator()(int species, int diameter_class) const {
  return Field{*this, (diameter_class - 1) * kTallySpecies + species};
}

namespace plot {
inline constexpr Column PIAS{0};
inline constexpr Column UNDS{1};
inline constexpr Column REVP{2};
inline constexpr Column PAR1{3};
inline constexpr Column PAR2{4};
inline constexpr Column SUBP{5};
inline constexpr Column SOTB{6};
inline constexpr Column UNAM{7};
inline constexpr Column IGM1{8};
inline constexpr Column IGM2{9};
inline constexpr Column LOCA{10};
inline constexpr Column RCAT{11};
inline constexpr Column CFR{12};
inline constexpr Column STOT{13};
inline constexpr Column SIMP{14};
inline constexpr Column SBOS{15};
inline constexpr Column SPNB{16};
inline constexpr Column SPEC{17};
inline constexpr Column AN19{18};
inline constexpr Column ANNO{19};
inline constexpr Column RIL1{20};
inline constexpr Column RIL2{21};
inline constexpr Column FRST{22};
inline constexpr Column FUNZ{23};
inline constexpr Column CING{24};
inline constexpr Column TIF1{25};
inline constexpr Column TIF2{26};
inline constexpr Column ALTI{27};
inline constexpr Column AMIN{28};
inline constexpr Column AMAX{29};
inline constexpr Column SESP{30};
inline constexpr Column GESP{31};
inline constexpr Column ASSO{32};
inline constexpr Column INCL{33};
inline constexpr Column ROMA{34};
inline constexpr Column TSUO{35};
inline constexpr Column HUMU{36};
inline constexpr Column PRSU{37};
inline constexpr Column EROS{38};
inline constexpr Column UMID{39};
inline constexpr Column PHOB{40};
inline constexpr Column PHHU{41};
inline constexpr Column PASC{42};
inline constexpr Column SPE{43};
inline constexpr Column PER{44};
inline constexpr Column TAC{45};
inline constexpr Column STAT{46};
inline constexpr Column SPOT{47};
inline constexpr Column SCOL{48};
inline constexpr Column DMAT{49};
inline constexpr Column ETAR{50};
inline constexpr Column ETMN{51};
inline constexpr Column RINR{52};
inline constexpr Column DIST{53};
inline constexpr Column DIS2{54};
inline constexpr Column NTD{55};
inline constexpr Column STD{56};
inline constexpr Column NTC{57};
inline constexpr Column STC{58};
inline constexpr Column ACCI{59};
inline constexpr Column MOVF{60};
inline constexpr Column VALA{61};
inline constexpr Column VIA1{62};
inline constexpr Column KIL1{63};
inline constexpr Column VIA2{64};
inline constexpr Column KIL2{65};
inline constexpr Column INFR{66};
inline constexpr Column TIPO{67};
inline constexpr Column PRTU{68};
inline constexpr Column DATU{69};
inline constexpr Column SFFU{70};
inline constexpr Column PROU{71};
inline constexpr Column PROF{72};
inline constexpr Column INCR{73};
inline constexpr Column METO{74};
inline constexpr Column CEDU{75};
inline constexpr Column SDCE{76};
inline constexpr Column MSCE{77};
inline constexpr Column SFCE{78};
inline constexpr Column NA{79};
inline constexpr Column NATS{80};
inline constexpr Column NACD{81};
inline constexpr Column NATP{82};
inline constexpr Column VATS{83};
inline constexpr Column VACD{84};
inline constexpr Column VATP{85};
inline constexpr Column NAUR{86};
inline constexpr Column DMER{87};
inline constexpr Column ABUR{88};
inline constexpr Column MAUR{89};
inline constexpr Column ICUR{90};
inline constexpr Column ICTR{91};
inline constexpr Column STAN{92};
inline constexpr Column NAUN{93};
inline constexpr Column DMAN{94};
inline constexpr Column DMEN{95};
inline constexpr Column ABUN{96};
inline constexpr Column MAUN{97};
inline constexpr Column PRTN{98};
inline constexpr Column AUFU{99};
inline constexpr Column PTAT{100};
inline constexpr Column PUAT{101};
inline constexpr Column RAFU{102};
inline constexpr Column RUFU{103};
inline constexpr Column SAUT{104};
inline constexpr Column RTFU{105};
inline constexpr Column RTFD{106};
inline constexpr Column AUCE{107};
inline constexpr Column SUCE{108};
inline constexpr Column TSCE{109};
inline constexpr Column MUCE{110};
inline constexpr Column TMCE{111};
inline constexpr Column ANOM{112};
inline constexpr Column MAOM{113};
inline constexpr Column TMOM{114};
inline constexpr Column RITP{115};
inline constexpr Column CIDP{116};
inline constexpr Column STP{117};
inline constexpr Column SIP{118};
inline constexpr Column SBP{119};
inline constexpr Column SPP{120};
inline constexpr Column DPP{121};
inline constexpr Column EPP{122};
inline constexpr Column FPP{123};
inline constexpr Column NMP{124};
inline constexpr Column DMP{125};
inline constexpr Column NCP{126};
inline constexpr Column DCP{127};
inline constexpr Column PTP{128};
inline constexpr Column COC{129};
inline constexpr Column DECI{130};
inline constexpr Column ETCI{131};
inline constexpr Column NMCI{132};
inline constexpr Column DMCI{133};
inline constexpr Column NCCI{134};
inline constexpr Column DCCI{135};
inline constexpr Column MCEQ{136};
inline constexpr Column AUP{137};
inline constexpr Column SCP{138};
inline constexpr Column SEP{139};
inline constexpr Column MRP{140};
inline constexpr Column RMP{141};
inline constexpr Column MCP{142};
inline constexpr Column AIC{143};
inline constexpr Column SCC{144};
inline constexpr Column MRC{145};
inline constexpr Column MUC{146};
inline constexpr Column PUC{147};
inline constexpr Column ACC{148};
inline constexpr Column MCC{149};
inline constexpr Column STCO{150};
inline constexpr Column RTPA{151};
inline constexpr Column RCOT{152};
inline constexpr Column AOPM{153};
inline constexpr Column SOPM{154};
inline constexpr Column ROPM{155};
inline constexpr Column FIL21{156};
inline constexpr Column FIL31{157};
inline constexpr Column FIL41{158};
inline constexpr Column FIL42{159};
inline constexpr Column FIL51{160};
inline constexpr Column FIL52{161};
inline constexpr Column FIL71{162};
inline constexpr Column CRLF{163};

}  // namespace plot

// The column of a name ("LOCA", "NTd" as the masks spell it), or nullptr.
const PlotColumn* FindPlotColumn(std::string_view name);
int PlotColumnNumber(std::string_view name);  // -1 when there is none

// The column list that the store is told for table DATI3NT.
const RecordLayout& PlotRecordLayout();

class PlotRecord {
 public:
  // The blank record: 1792 bytes of value 0.
  PlotRecord();
  // A record read from the store or a file; shorter input is padded with bytes of value 0.
  explicit PlotRecord(std::string_view bytes);

  // The raw text of a field.
  std::string_view Text(Field field) const;
  // Writes text into a field, cut or blank-padded to its width.
  void SetText(Field field, std::string_view text);
  // The numeric value of a field: its leading number (blanks skipped) divided by 10 to the
  // column's decimals; blank, zero bytes or no digits give 0.
  double Value(Field field) const;
  // Stores a value as zero-padded digits with the column's decimals, rounding halves to even;
  // a value too long for its column is stored as asterisks.
  void SetDigits(Field field, double value);

  // PIAS + "_" + REVP, and PAR1 + PAR2 + SUBP; the key is the first ten bytes.
  std::string PlanCode() const;
  std::string PlotNumber() const;
  std::string_view Key() const { return std::string_view(bytes_).substr(0, 10); }
  // PIAS, REVP, PAR1, PAR2 and SUBP: the values of a seek under IndPP.
  std::vector<std::string> KeyColumns() const;
  // Sets the separator and the closing CR LF, as every save does.
  void PrepareForSave();

  const std::string& Bytes() const { return bytes_; }
  bool operator==(const PlotRecord&) const = default;

 private:
  std::string bytes_;
};

}  // namespace qvt
