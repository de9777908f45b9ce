// The record sheets of a high-forest and a coppice plot, each line composed here by hand from
// the sheet's line lists and the plot's stored values, against what MENUSQVT writes for each
// printer type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <initializer_list>
#include <iostream>

#include "lib/lists/plot_fixture.h"
#include "platform/cp437.h"
#include "sheets/sheet_programs.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::TestPc;
using testing::TestPlot;

// Drives MENUSQVT with scripted keys in a test PC and checks the bytes it sends to a file or to
// LPT1, along with some of what it leaves on the screen. Two plot records are filled column by
// column, then ExpectedSheet states the same values again as finished text. A value changed in a
// record must therefore be changed in the line lists too. A Printer holds what differs between
// output types, so one list serves all four. A printed run must equal the joined sheets, with the
// printer's closing lines between and after them.
constexpr std::array kSheetPrograms = {
    ProgramInfo{"MENUSQVT", RunRecordSheets, 0},
    ProgramInfo{"MENU0QVT", testing::MenuStub, 0},
};

// Fills the elements of a repeated column from 1 upwards, one for each value. A list shorter than
// the column leaves the later elements as they were: two values given to NATS set species 1 and 2
// only.
void Set(PlotRecord& record, std::string_view name,
         std::initializer_list<std::string_view> values) {
  const Column column{PlotColumnNumber(name)};
  int element = 1;
  for (std::string_view value : values) record.SetText(column(element++), value);
}

// Columns that every test plot fills the same way: location, site and special information.
void SetSite(PlotRecord& r) {
  // The stored numbers have no decimal mark; the sheet puts it in. STOT 0351000 is printed as
  // 035,1000, with four decimals, while SIMP 00125 becomes 001,25 and SBOS 03000 becomes 030,00,
  // with two. The parts add up: 1,25 + 30,00 + 3,85 = 35,10.
  Set(r, "SOTB", {"0203"});
  Set(r, "UNAM", {"2300101"});
  Set(r, "IGM1", {"123"});
  Set(r, "IGM2", {"456"});
  Set(r, "RCAT", {"Foglio 12 mappale 7"});
  Set(r, "CFR", {"0001", "0002", "0003", "0004"});
  Set(r, "STOT", {"0351000"});
  Set(r, "SIMP", {"00125"});
  Set(r, "SBOS", {"03000"});
  Set(r, "SPNB", {"00385"});
  Set(r, "SPEC", {"PF"});
  Set(r, "AN19", {"19"});
  Set(r, "ANNO", {"95"});
  Set(r, "RIL2", {"Cavalletto"});
  Set(r, "FUNZ", {"PRODUTTIVA"});
  Set(r, "CING", {"FAGUS"});
  Set(r, "TIF1", {"FA1"});
  // No code record exists for ZZZ, so the sheet shows 45 blanks for the second forest type, where
  // FA1 gives "Faggeta montana".
  Set(r, "TIF2", {"ZZZ"});
  Set(r, "ALTI", {"1200"});
  Set(r, "AMIN", {"1100"});
  Set(r, "AMAX", {"1350"});
  Set(r, "SESP", {"N"});
  Set(r, "GESP", {"045"});
  // Most of these one-character codes come out as words or ranges on the sheet. The blank codes in
  // EROS and VALA must print as blank fields of the full width, so that the text to their right
  // keeps its column.
  for (auto [name, value] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"ASSO", "2"}, {"INCL", "3"}, {"ROMA", "4"}, {"TSUO", "1"}, {"HUMU", "2"},
           {"PRSU", "5"}, {"EROS", " "}, {"UMID", "3"}, {"PHOB", "2"}, {"PHHU", "7"},
           {"PASC", "1"}, {"DIS2", "3"}, {"ACCI", "1"}, {"MOVF", "2"}, {"VALA", " "},
           {"VIA1", "2"}, {"VIA2", "0"}, {"INFR", "1"}, {"TIPO", "9"}, {"PRTU", "3"},
           {"DATU", "2"}, {"SFFU", "1"}, {"SFCE", "3"}, {"CEDU", "7"}}) {
    Set(r, name, {value});
  }
  // The third species has a share of 000, so its line in the stand box stays empty, label
  // included, and PIC is still printed as "3^ consoc.". LAR does keep its row in the diameter
  // table.
  Set(r, "SPE", {"ABE", "FAG", "LAR", "PIC"});
  Set(r, "PER", {"060", "030", "000", "010"});
  Set(r, "TAC", {"01", "02", "03", "03"});
  // Two decimals: 125 is printed as 1,25. The zero in KIL2 is printed as 0,00, not left blank.
  Set(r, "KIL1", {"125"});
  Set(r, "KIL2", {"000"});
}

// Plot 1002/0, whose values reach every block of the high-forest sheet. Zeros are placed among
// filled elements on purpose for the expected lines: they show which zeros blank a field and that
// the fields after them do not move up.
PlotRecord HighForestPlot() {
  PlotRecord r = TestPlot("101_1", "10020", "1", "Valle Scura");
  SetSite(r);
  Set(r, "FRST", {"DISETANEA"});
  Set(r, "STAT", {"24"});
  Set(r, "STAN", {"26"});
  Set(r, "ETAR", {"080"});
  Set(r, "ETMN", {"100"});
  Set(r, "NAUR", {"450"});
  Set(r, "NAUN", {"500"});
  // The sheet adds the first two elements: 03 + 04 gives 07, and 12,0 + 4,5 gives 16,5. The third
  // is printed alone as 02 and 08,0.
  Set(r, "NTD", {"03", "04", "02"});
  Set(r, "STD", {"120", "045", "080"});
  // The first count is 00, so nothing is printed for it although its surface is 050. Only the
  // second pair appears, as 05 and 12,3.
  Set(r, "NTC", {"00", "05"});
  Set(r, "STC", {"050", "123"});
  Set(r, "DMAT", {"55"});
  Set(r, "DMAN", {"60"});
  // Decimals differ between the stored value and its model: DMER 325 is printed as 32,5, but DMEN
  // 35 as plain 35.
  Set(r, "DMER", {"325"});
  Set(r, "DMEN", {"35"});
  Set(r, "ABUR", {"285"});
  Set(r, "ABUN", {"300"});
  Set(r, "MAUR", {"32150"});
  Set(r, "MAUN", {"40000"});
  Set(r, "VATP", {"01128650"});
  Set(r, "PRTN", {"1400000"});
  Set(r, "INCR", {"15"});
  Set(r, "METO", {"2"});
  Set(r, "SPOT", {"245"});
  Set(r, "ICUR", {"052"});
  Set(r, "ICTR", {"01850"});
  Set(r, "SDCE", {"CAS"});
  Set(r, "MSCE", {"00120"});
  // NA takes the species and then the diameter class. Class n stands for 15 + 5n cm, so class 1 is
  // 20 cm and class 14 is 85 cm. The zero in class 2 must print as a blank cell.
  r.SetText(plot::NA(1, 1), "0012");
  r.SetText(plot::NA(1, 2), "0000");
  r.SetText(plot::NA(1, 3), "0005");
  r.SetText(plot::NA(2, 14), "0003");
  r.SetText(plot::NA(2, 15), "0009");  // class 15 (90 cm) is not printed
  // Row totals over the printed classes: 12 + 0 + 5 = 17 for species 1. Species 2 has 3, which
  // leaves out the 9 trees of class 15. NATP is the sum of both, 20.
  Set(r, "NATS", {"000017", "000003"});
  r.SetText(plot::NACD(1), "00012");
  r.SetText(plot::NACD(3), "00005");
  r.SetText(plot::NACD(14), "00003");
  Set(r, "NATP", {"000020"});
  // Stored with two decimals and printed with one, by cutting and not rounding: 0005678 is 56,78
  // and appears as 00056,7. The zero in class 3 prints blank even though that class has 5 trees.
  r.SetText(plot::VACD(1), "0001234");
  r.SetText(plot::VACD(3), "0000000");
  r.SetText(plot::VACD(14), "0005678");
  // Element 2 has year 0000, so its slot in the cutting plan stays blank and the cut of 2008
  // remains in the third slot.
  Set(r, "AUFU", {"1998", "0000", "2008"});
  Set(r, "PTAT", {"011286", "000000", "010000"});
  Set(r, "PUAT", {"3215", "0000", "2900"});
  Set(r, "RAFU", {"0150", "0000", "0120"});
  Set(r, "RUFU", {"0430", "0000", "0350"});
  // One decimal, and consistent with the volumes above: 150 out of 1128,6 is 13,3 per cent, and
  // 120 out of 1000,0 is 12,0.
  Set(r, "SAUT", {"133", "000", "120"});
  Set(r, "RTFU", {"00270"});
  Set(r, "AUCE", {"1999"});
  Set(r, "SUCE", {"0025"});
  Set(r, "MUCE", {"00300"});
  Set(r, "TSCE", {"0025"});
  Set(r, "TMCE", {"00300"});
  Set(r, "ANOM", {"2000", "2005"});
  Set(r, "MAOM", {"0040", "0020"});
  Set(r, "TMOM", {"0060"});
  // The total yield is 270 from the fellings plus 60 from the improvement work. The 300 of the
  // coppice below is in another unit, q.li, and is not part of it.
  Set(r, "RITP", {"00330"});
  r.PrepareForSave();
  return r;
}

// Plot 1003/0, with the same site data as the high-forest plot. Two cuts have a surface and a
// third has none, and the felling plan skips its second element, so both kinds of gap are covered.
PlotRecord CoppicePlot() {
  PlotRecord r = TestPlot("101_1", "10030", "5", "Valle Scura");
  SetSite(r);
  Set(r, "FRST", {"A REGIME"});
  Set(r, "CIDP", {"2"});
  // The total surface decides whether a cut is printed. Cut 3 has surface 0, so its two lines are
  // blank although SIP holds 00100 for it. For cut 1 the parts add up: 1,00 + 8,00 + 1,00 = 10,00.
  Set(r, "STP", {"0100000", "0050000", "0000000"});
  Set(r, "SIP", {"00100", "00000", "00100"});
  Set(r, "SBP", {"00800", "00500"});
  Set(r, "SPP", {"00100", "00000"});
  Set(r, "DPP", {"07", "06"});
  Set(r, "EPP", {"15", "12"});
  Set(r, "FPP", {"0045", "0040"});
  Set(r, "NMP", {"080", "070"});
  Set(r, "DMP", {"18", "16"});
  Set(r, "NCP", {"010", "000"});
  Set(r, "DCP", {"20", "00"});
  Set(r, "PTP", {"001200", "000600"});
  Set(r, "DECI", {"08"});  // ageing data: not printed for a regular coppice
  Set(r, "MCEQ", {"001500"});
  Set(r, "PROF", {"00250"});
  // Year 0000 leaves out the second cut, while the third is printed under its own heading "TERZA
  // PRESA".
  Set(r, "AUP", {"2001", "0000", "2011"});
  // Element 3 is zero although that cut has a year. Its surface line still prints 000,00, but its
  // standards and conifer mass, 070 and 005, are left out.
  Set(r, "SCP", {"01000", "00000", "00000"});
  Set(r, "SEP", {"00950", "00000", "00500"});
  Set(r, "MRP", {"01200", "00000", "00600"});
  Set(r, "RMP", {"080", "000", "070"});
  Set(r, "MCP", {"010", "000", "005"});
  Set(r, "STCO", {"01500"});
  Set(r, "RTPA", {"001800"});
  // The total counts both conifer masses, 10 + 5 = 15, including the 005 that has no line of its
  // own in the plan.
  Set(r, "RCOT", {"0015"});
  Set(r, "AIC", {"2002"});
  Set(r, "AOPM", {"2003"});
  Set(r, "SOPM", {"00200"});
  Set(r, "ROPM", {"00050"});
  r.PrepareForSave();
  return r;
}

std::string Dashes(int n) { return std::string(n, '-'); }
std::string Blanks(int n) { return std::string(n, ' '); }
// Fills with blanks up to the width, and cuts any text that is longer. "Valle Scura" padded to 35
// gets 24 blanks.
std::string Pad(std::string text, int width) {
  text.resize(width, ' ');
  return text;
}

// The bytes of one printer: its codes, and how the form's accented letters are written.
struct Printer {
  std::string keys;  // the dialog's answers
  std::string init, pitch, bold_on, bold_off, underline_on, underline_off;
  std::string a_grave, degree, divide;  // code page 437 or Windows-1252
  std::string end;                      // the lines after the last sheet
  std::string between;                  // the lines after a sheet that another follows
  std::string output;                   // the file that receives the sheets
};

// Must stay above the printers that copy it, since objects in one source file are initialized in
// the order of their definitions. With the 65 lines of a sheet these seven make 72; the one-line
// ending of the 132-column printer makes 66.
const std::string kSevenBlankLines = " \r\n \r\n \r\n \r\n \r\n \r\n \r\n";
// The literals are split after \x1b because a hex escape takes in every hex digit that follows:
// "\x1b2" or "\x1bE" in one piece would be read as a single, larger number. "\x1b-1" needs no
// split, as the minus ends the escape.
const Printer kEpson80{"E80{Enter}F",
                       "\x1b"
                       "2",
                       "\x14\x14\x1b"
                       "A6",
                       "\x1b"
                       "E",
                       "\x1b"
                       "F",
                       "\x1b-1",
                       "\x1b-0",
                       "\x85",
                       "\xF8",
                       "\xF6",
                       kSevenBlankLines,
                       kSevenBlankLines,
                       "C/QVT/DATIQVT/PRINTQVT.SPL"};
// The answers use small letters and blanks around 132, so this run also shows that the dialog
// accepts that form.
const Printer kIbm132{"i 132 {Enter}f",
                      "\x1b"
                      "2",
                      "\x12",
                      "\x1b"
                      "E",
                      "\x1b"
                      "F",
                      "\x1b-1",
                      "\x1b-0",
                      "\x85",
                      "\xF8",
                      "\xF6",
                      " \r\n",
                      " \r\n",
                      "C/QVT/DATIQVT/PRINTQVT.SPL"};
// PCL codes: the init string starts with a reset and selects the PC-8 symbol set with (10U, which
// is why the letters are those of code page 437. Both endings hold the page eject, &l0H, so the
// last sheet leaves the printer too.
const Printer kPclDirect{"hsx",
                         "\x1b"
                         "E\x1b(10U\x1b(s1Q\x1b&a5L\x1b&l7C\x1b&l2E\x1b&l70F",
                         "\x1b(s18H",
                         "\x1b(s3B",
                         "\x1b(s0B",
                         "\x1b&d0D",
                         "\x1b&d@",
                         "\x85",
                         "\xF8",
                         "\xF6",
                         " \r\n\x1b&l0H\r\n",
                         " \r\n\x1b&l0H\r\n",
                         "LPT1"};
// The text file: no printer codes, the form's letters in Windows-1252, a form feed only
// between two sheets.
const Printer kTextFile{"a",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "\xE0",
                        "\xB0",
                        "\xF7",
                        " \r\n",
                        " \r\n\f\r\n",
                        "C/QVT/DATIQVT/PRINTQVT.TXT"};

// A line list of the sheet, composed from the stored values of the test plots above.
std::vector<std::string> ExpectedSheet(const Printer& p, bool coppice) {
  // Wraps a text in the printer's bold codes. Blanks and dashes placed inside or outside the call
  // matter, because the comparison is byte for byte.
  auto B = [&](const std::string& text) { return p.bold_on + text + p.bold_off; };
  const std::string a = p.a_grave;
  // One entry more than the sheet has lines, so that l[n] is line n of the form. The unused entry
  // 0 is dropped at the end, which leaves 65 lines.
  std::vector<std::string> l(66);
  l[1] = p.init + p.pitch + " REGIONE DEL KORBAL             SELVORIA             DORMELLO ";
  l[2] =
      coppice
          ? B(" Arvenisco Forestale                                                                  SCHEDA TIPO: CEDUO")
          : B(" Arvenisco Forestale                                           SCHEDA TIPO: FUSTAIA - INCOLTO - PRATERIA");
  l[3] = Dashes(126);
  // The five stored digits of the plot number are split for print: 10020 becomes 1002/0.
  l[4] = " Piano di assestamento cod. " + B("101_1") + "    Particella n. " +
         B(coppice ? "1003/0" : "1002/0") + "    Anno: " + B("1995") + "    Localit" + a + ": " +
         B(Pad("Valle Scura", 35));
  l[5] = " Sottobacino  cod. 0203      Unit" + a +
         " amministrativa  cod. 2300101          Tavolette I.G.M.I.  cod.  123/456";
  l[6] = " Riferimenti catastali: " + Pad("Foglio 12 mappale 7", 44) +
         "     Particelle C.F.R.: 0001/0002/0003/0004";
  l[7] =
      " Sup. totale ha.: 035,1000   Improd.: 001,25   Boscata: 030,00   Produtt. non bosc.: "
      "003,85     Specific.: Pascolo           ";
  l[8] = " Rilievo: " + Pad("Cavalletto", 25) + (coppice ? "    Cl. colt.: " : "    Struttura: ") +
         Pad(coppice ? "A REGIME" : "DISETANEA", 18) + "      Funzione : " + Pad("PRODUTTIVA", 12) +
         "       Cingolo  : FAGUS";
  l[9] = " Tipo forestale 1: " + Pad("Faggeta montana", 45) + "   Tipo forestale 2: " + Blanks(45);
  l[10] = Dashes(20) + B(" ASPETTI DELLA STAZIONE ") + Dashes(42) +
          B(" POPOLAMENTO:  Specie   %    Tav. cub. ") + "-";
  l[11] =
      " Altitudine:   prevalente m.s.m.: 1200   minima m.s.m.: 1100   massima m.s.m.: 1350 |"
      "   Dominante :   ABE    060      01";
  l[12] =
      " Esposizione   prevalente :       N045     Assolazione: 800\xF7"
      "1000  hn./anno "
      "         |   1^ consoc.:   FAG    030      02";
  l[13] = " Inclinazione    : da 30" + p.degree + " a 20" + p.degree +
          "           Roccia madre: Molto favorevole            |";
  l[14] =
      " Tipo di suolo   : Umoc./sil./rankers/rendzina   Humus: Grezzo: torba / moder micog.|"
      "   3^ consoc.:   PIC    010      03";
  l[15] =
      " Profondit" + a + " suolo:  > di 90 cm.               Erosione: " + Blanks(21) + "       |";
  l[16] = " Umidit" + a + "         : Suolo fresco            pH Orizz. B: 5 " + p.divide +
          " 6.5 / subacido          |";
  if (coppice) {
    l[17] = " pH Humus        : > 7.5 / sub a.- alc.        Pascolo: Danni di entit" + a +
            " nulla       |" + Dashes(41);
    l[18] = Dashes(84) + "|";
  } else {
    l[17] = " pH Humus        : > 7.5 / sub a.- alc.  Rinnov. reale: " + Blanks(22) + "      |- " +
            B("PARAMETRI:  STATO REALE ") + "-|-" + B(" MOD. COLT.") + "-";
    l[18] = " Distribuzione 1 : " + Blanks(23) +
            "  Distrib. 2: Ai margini del popolam.     "
            "| Statura        :  24" +
            Blanks(12) + "26";
  }
  const std::string special[] = {
      "-" + B(" INFORMAZIONI PARTICOLARI ") + Dashes(99),
      " Accidentalit" + a +
          "     : Assente                 Movimenti franosi: Presenti"
          "                          Valanghe : " +
          Blanks(8),
      " Viabilit" + a +
          ":  tipo 1: Strada trattorab.  Km.: 1,25                            "
          "Viabilit" +
          a + ":  tipo 2: " + Blanks(17) + "  Km.: 0,00",
      " Infrastrutture    : Assenti                         Tipologia: Altro                   "
      "Pressione turistica: Media  "};
  if (!coppice) {
    l[19] = " Pascolo         : Danni di entit" + a + " nulla       " +
            "                                     | Et" + a + "            : 080" + Blanks(11) +
            "100";
    l[20] = "-" + B(" TIPI STRUTTURALI:   n.   superf. ") + Dashes(20) + B(" n.   superf. ") +
            Dashes(15) + "| Alberi cens./ha: 450" + Blanks(11) + "500";
    l[21] = " Infant.+ Adolesc.:   07    16,5" + Blanks(34) +
            "                  | Diam. max.     :  55" + Blanks(12) + "60";
    l[22] =
        " Adulto           :   02    08,0           Forteto   :  05    12,3"
        "                  | Diam. medio    :  32,5" +
        Blanks(10) + "35";
    l[23] = Blanks(66) + "                  | Area basim. un.:  28,5" + Blanks(10) + "30,0";
    l[24] = Blanks(66) + "                  | Provvig. unit. : 321,50" + Blanks(8) + "400,00";
    // The underline covers only the right-hand cell, blanks included, and starts after the box
    // edge.
    l[25] = Blanks(66) + "                  |" + p.underline_on + " Provvig. tot.:011286,50" +
            Blanks(6) + "14000,00   " + p.underline_off;
    l[26] = Blanks(66) + "                  | Incremento percentuale     :   1,5";
    l[27] = Dashes(85) + " Metodo di ril. dell'increm.: Schneider";
    l[28] =
        " Statura potenziale:  24,5               Incremento corrente /ha :  05,2"
        "              Incremento corr. totale    : 018,50";
    for (int i = 0; i < 4; ++i) l[29 + i] = special[i];
    l[33] =
        " Danni da turismo  : Scarsi     Stato fitosanit. della fustaia: Ottimo           "
        "       Ceduo sottoposto   : Diffuso    ";
    l[34] =
        " Specie dominante del ceduo: CAS       Massa stimata del ceduo: q.li 00120"
        "         Stato fitosan. del ceduo: Mediocre         ";
    l[35] = Dashes(28) +
            B(" RIEPILOGO DEI DATI DENDROMETRICI      (Anno dei rilievi tassatori 1995") + ") " +
            Dashes(25);
    l[36] =
        "Diam.cm." +
        B(" 20      25      30      35      40      45      50      55      60      65      70      75      80      85   TOTALI");
    // The row has 7 characters for the species, 111 for the classes and 6 for the total. The 111
    // are 13 cells of 8 and a last one of 7, so 104 blanks lead to the 85 cm cell in the next row.
    l[37] = "ABE    0012    " + Blanks(8) + "0005    " + Blanks(87) + "000017";
    l[38] = "FAG    " + Blanks(104) + "0003   000003";
    // A species without trees keeps its row, with the name and a blank total. The two unused rows
    // after PIC are full-width blanks, not empty lines.
    l[39] = "LAR    " + Blanks(111) + Blanks(6);
    l[40] = "PIC    " + Blanks(111) + Blanks(6);
    l[41] = Blanks(7 + 111 + 6);
    l[42] = Blanks(7 + 111 + 6);
    l[43] = Blanks(6);
    // Fourteen classes and the total: 15 groups of 8 after 6 blanks fill the 126 columns.
    for (int i = 0; i < 15; ++i) l[43] += "------- ";
    l[44] = " N.   00012   " + Blanks(8) + "00005   " + Blanks(80) + "00003   000020";
    l[45] = "Vol.  00012,3 " + Blanks(16) + Blanks(80) + "00056,7 011286,5";
    l[46] = Dashes(126);
    l[47] = Dashes(47) + B(" PIANO DEI TAGLI DELLA FUSTAIA ") + Dashes(48);
    // After the leading blank the plan has slots of 23 characters. The first 23 blanks are the cut
    // without a year, and the 46 at the end are two more slots.
    l[48] = " Anno         : 1998    " + Blanks(23) + "Anno         : 2008    " + Blanks(46);
    l[49] = " Provv. totale:01128,6  " + Blanks(23) + "Provv. totale:01000,0  " + Blanks(46);
    l[50] = " Provv. unit. :  321,5  " + Blanks(23) + "Provv. unit. :  290,0  " + Blanks(46);
    l[51] = " Ripresa tot. : 0150    " + Blanks(23) + "Ripresa tot. : 0120    " + Blanks(46);
    l[52] = " Ripresa unit.:  043,0  " + Blanks(23) + "Ripresa unit.:  035,0  " + Blanks(46);
    l[53] = " Saggio di ut.:   13,3  " + Blanks(23) + "Saggio di ut.:   12,0  " + Blanks(46);
    l[54] = Blanks(100) + "Ripresa totale mc.: 00270";
    l[55] = Dashes(45) + B(" PRESCRIZIONI PER IL CEDUO SOTTOPOSTO ") + Dashes(43);
    l[56] =
        " Anno di utilizzazione:   1999    Superficie in ha: 002,5    Massa dendrom. ritraibile: "
        "q.li 00300";
    // A line with nothing to say still holds one blank before its line end.
    l[57] = " ";
    l[58] = Blanks(98) + "           Tot.   ha: 002,5";
    l[59] = Blanks(98) + "           Tot. q.li: 00300";
    l[60] = Dashes(41) + B(" OPERE DI MIGLIORIA A CARICO DELLA FUSTAIA ") + Dashes(42);
    l[61] = " Anno di effettuazione:   2000    Massa ritraibile dall'intervento: mc. 0040";
    l[62] =
        " Anno di effettuazione:   2005    Massa ritraibile dall'intervento: mc. 0020"
        "                                 Tot.  mc.:  0060";
    l[63] = Blanks(76) + "           RIPRESA TOTALE PARTICELLARE: mc. 00330";
    l[64] = Dashes(126);
  } else {
    l[19] = "-" + B(" PRIMA PRESA ") + Dashes(23) + B(" CEDUO A REGIME ") + Dashes(4) +
            " Codice determinazione prese 2 " + Dashes(38);
    l[20] =
        " Sup. tot.: 010,0000       Impr.: 001,00       Boscata: 008,00       Prod. non bosc.: "
        "001,00       Densit" +
        a + ": 07        Et" + a + ": 15";
    l[21] =
        " Increm.medio mat.: 004,5  N.matr./ha: 080  Diam.med.mat.: 18  N.conif./ha: 010  "
        "Diam.med.conif.: 20  Massa tot.: q.li 001200";
    l[22] = "-" + B(" SECONDA PRESA ") + Dashes(110);
    l[23] =
        " Sup. tot.: 005,0000       Impr.: 000,00       Boscata: 005,00       Prod. non bosc.: "
        "000,00       Densit" +
        a + ": 06        Et" + a + ": 12";
    // Zeros inside a cut that is printed stay visible as 000 and 00. Only a cut without surface is
    // blanked as a whole.
    l[24] =
        " Increm.medio mat.: 004,0  N.matr./ha: 070  Diam.med.mat.: 16  N.conif./ha: 000  "
        "Diam.med.conif.: 00  Massa tot.: q.li 000600";
    l[25] = "-" + B(" TERZA PRESA ") + Dashes(112);
    l[26] = l[27] = " ";  // cut 3 has no surface
    l[28] = "-" + B(" QUARTA PRESA ") + Dashes(111);
    l[29] = l[30] = " ";
    // The headings of cuts and sections without data are still printed, so the lines below keep
    // their fixed numbers.
    l[31] = "-" + B(" PRIMA PRESA ") + Dashes(18) + B(" CEDUO DA CONVERTIRE  ") + Dashes(72);
    l[32] = l[33] = " ";
    l[34] = "-" + B(" SECONDA PRESA ") + Dashes(110);
    l[35] = l[36] = " ";
    l[37] = Dashes(38) + B(" CEDUO AD EVOLUZIONE NATURALE O IN INVECCHIAMENTO ") + Dashes(38);
    l[38] = l[39] = " ";
    for (int i = 0; i < 4; ++i) l[40 + i] = special[i];
    l[44] =
        " Danni da turismo  : Scarsi           Massa stimata del ceduo: q.li 001500"
        "         Stato fitosan. del ceduo: Mediocre         ";
    l[45] =
        " Massa stimata della fustaia: mc 00250                                         "
        "Stato fitosan. della fustaia: Ottimo           ";
    l[46] = " ";
    l[47] = Dashes(45) + B(" PRESCRIZIONI PER IL CEDUO A REGIME ") + Dashes(45);
    l[48] = B(" PRIMA PRESA:") + "       Anno 2001" + B("    TERZA PRESA:") + "       Anno 2011";
    // The two printed cuts share each line. The right half starts at column 62: 29 characters of
    // text and 32 blanks come before it.
    l[49] = " Superficie conguagl.: 010,00" + Blanks(32) + "    Superficie conguagl.: 000,00" +
            Blanks(32);
    l[50] = " Superficie effettiva: 009,50" + Blanks(32) + "    Superficie effettiva: 005,00" +
            Blanks(32);
    l[51] = " Massa ritr. tot.: q.li 01200" + Blanks(32) + "    Massa ritr. tot.: q.li 00600" +
            Blanks(32);
    // The 96 blanks are three times 32: the gap, the right-hand text that is left out, and the
    // blanks after it.
    l[52] = " Matricine da rilasc.:    080" + Blanks(96);  // cut 3 has no balanced surface
    l[53] = " Massa ritr. conif.:   mc 010" + Blanks(96);
    l[54] =
        " TOTALI :  Superficie conguagliata tot.: 015,00   Ripresa totale partic.: q.li 001800"
        "    Massa ritribile conif. tot.: mc 0015";
    l[55] = Dashes(126);
    for (int i = 56; i <= 60; ++i) l[i] = " ";
    l[61] = Dashes(53) + B(" OPERE DI MIGLIORIA ") + Dashes(53);
    l[62] =
        " Anno di effettuazione:   2003          Superficie di intervento: 002,00         "
        "Massa ritraibile dall'intervento: q.li 00050";
    l[63] = Dashes(126);
    l[64] = " ";
  }
  l[65] = " ";
  l.erase(l.begin());
  return l;
}

// Every line gets its line end, the last one too, so the printer's closing lines can be appended
// directly.
std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// For tests without the fixture; it always prints to the text file. A failed ASSERT leaves only
// this helper, and the calling test goes on.
void PrintWholePlanOf(TestPc& pc) {
  pc.console.Type("{Down}{Enter}{Enter}S" + kTextFile.keys);
  ASSERT_EQ(pc.Run("MENUSQVT"), 0);
}

// Each test starts with a fresh PC holding two plans and both plots. The environment file names
// 101_1, so that plan is already current when the plan window opens and a single Enter takes it.
class RecordSheetTest : public ::testing::Test {
 protected:
  RecordSheetTest() {
    pc.UsePrograms(kSheetPrograms);
    testing::WritePlans(pc.machine, {{"000_0", "Piano zero"}, {"101_1", "Bosco delle Lame"}},
                        {CodeRecord::Make('T', "FA1", "Faggeta montana")});
    pc.home.Write("C/QVT/DATIQVT/AMBIEQVT.DAT", testing::EnvironmentNaming("101_1"));
    testing::StorePlots(pc.machine, {HighForestPlot(), CoppicePlot()});
  }
  // Prints every plot of the plan with the dialog's answers.
  void PrintWholePlan(const std::string& dialog) {
    // Down and Enter choose the entry for a whole plan, the second Enter takes the current plan,
    // and S confirms. The printer dialog then reads the rest.
    pc.console.Type("{Down}{Enter}{Enter}S" + dialog);
    ASSERT_EQ(pc.Run("MENUSQVT"), 0);
  }
  TestPc pc;
};

TEST_F(RecordSheetTest, HighForestAndCoppiceSheetsMatchTheirLineListsOnEveryPrinterType) {
  // All four runs use one PC. The first two write to the same file, and since its whole content is
  // compared, the second run must replace the old output and not add to it.
  for (const Printer* printer : {&kEpson80, &kIbm132, &kPclDirect, &kTextFile}) {
    SCOPED_TRACE(printer->keys);
    PrintWholePlan(printer->keys);
    const std::string printed = pc.home.Read(printer->output);
    const std::string high_forest = Joined(ExpectedSheet(*printer, false));
    const std::string coppice = Joined(ExpectedSheet(*printer, true));
    // Has to be an ASSERT: if the output is shorter than the first sheet, the substr on the next
    // line would throw. Comparing the sheets separately also shows which one differs.
    ASSERT_EQ(printed.substr(0, high_forest.size()), high_forest);
    EXPECT_EQ(printed.substr(high_forest.size()), printer->between + coppice + printer->end);
  }
}

TEST_F(RecordSheetTest, EscPausesAndEndStopsWithoutLosingOrRepeatingALine) {
  pc.console.Type("{Down}{Enter}{Enter}S" + kTextFile.keys);
  pc.console.TypeAhead("{Esc}");  // pressed while the first sheet is being written
  pc.console.Type("{Enter}");
  ASSERT_EQ(pc.Run("MENUSQVT"), 0);
  EXPECT_EQ(pc.home.Read(kTextFile.output),
            Joined(ExpectedSheet(kTextFile, false)) + kTextFile.between +
                Joined(ExpectedSheet(kTextFile, true)) + kTextFile.end);

  // The second run pauses twice. The x ends the first pause, and End stops the run during the
  // second.
  pc.console.Type("{Down}{Enter}{Enter}S" + kTextFile.keys);
  pc.console.TypeAhead("{Esc}");
  pc.console.Type("x");
  pc.console.TypeAhead("{Esc}");
  pc.console.Type("{Esc}{End}");  // Esc does not end a pause; End ends the run
  ASSERT_EQ(pc.Run("MENUSQVT"), 0);
  EXPECT_EQ(pc.home.Read(kTextFile.output), ExpectedSheet(kTextFile, false)[0] + "\r\n");
  EXPECT_THAT(pc.Screen(), HasSubstr("pausa: un tasto qualsiasi (tranne ESC) per ripartire"));
  EXPECT_TRUE(pc.machine.TakeTraps().empty());  // no pause key is left for the menu
}

TEST_F(RecordSheetTest, MarkedPlotsPrintInListOrderAndAPlotThatIsGoneGetsNoSheet) {
  // Another program removes the high-forest plot while the list is shown.
  pc.console.OnShell([this] {
    IndexedTableStore& store = pc.machine.store();
    // The key is the plan 101_1 followed by plot 10020, each in its stored parts: 1, 002 and 0.
    store.SeekEqual(1, {"101", "1", "1", "002", "0"});
    store.Delete(1);
  });
  pc.console.Type("{Enter}{Enter}");  // chosen plots of the configured plan
  pc.console.Type("{Enter}");         // nothing marked: the message, back to the window
  // Blanks mark both plots, and F10 then runs the callback above, so the plot vanishes after it
  // was marked and before Enter starts the print.
  pc.console.Type(" {Down} {F10}{Enter}S" + kTextFile.keys);
  ASSERT_EQ(pc.Run("MENUSQVT"), 0);
  // The file begins with the coppice sheet: the plot that is gone leaves neither a sheet nor a
  // form feed.
  EXPECT_EQ(pc.home.Read(kTextFile.output), Joined(ExpectedSheet(kTextFile, true)) + " \r\n");
  EXPECT_THAT(pc.console.Tones(), Contains(ToneRecord{300, 5}));  // Enter with nothing marked
  // The progress line: the list index, the plan, the plot and the locality in zones of 14.
  const std::string screen = pc.Screen();
  EXPECT_THAT(screen, HasSubstr(" 2            101_1         10030         Valle Scura"));
  EXPECT_THAT(screen, Not(HasSubstr("10020         Valle")));
}

TEST_F(RecordSheetTest, AnsweringNoToTheWholePlanPrintsNothing) {
  pc.console.Type("{Down}{Enter}{Enter}n");
  ASSERT_EQ(pc.Run("MENUSQVT"), 0);
  // These three names are all the outputs that the four printers use.
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/PRINTQVT.SPL"));
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/PRINTQVT.TXT"));
  EXPECT_FALSE(pc.home.Exists("LPT1"));
}

TEST_F(RecordSheetTest, AnOutputThatCannotBeOpenedIsReported) {
  // Writing a file below that name turns PRINTQVT.TXT into a folder, so opening it for output
  // fails.
  pc.home.Write("C/QVT/DATIQVT/PRINTQVT.TXT/x", "");  // a folder where the file should be
  pc.console.Type("{Down}{Enter}{Enter}S" + kTextFile.keys + "{Enter}");
  pc.Run("MENUSQVT");
  EXPECT_THAT(pc.Row(24), HasSubstr("PRINTQVT.TXT"));
}

TEST_F(RecordSheetTest, TheMenuWrapsAndThePlanWindowOpensOnTheConfiguredPlan) {
  std::vector<std::string> pages;
  std::vector<std::uint8_t> attributes;
  // Runs at each F10, first over the menu and then over the plan window. Each call adds one page
  // and two attributes, so attributes[0] belongs to the menu and attributes[3] to the window.
  pc.console.OnShell([&] {
    pages.push_back(testing::PageText(pc.machine.screen(), 0));
    attributes.push_back(pc.machine.screen().At(0, 13, 11).attr);
    attributes.push_back(pc.machine.screen().At(0, 3, 5).attr);
  });
  pc.console.Type("{Up}{F10}{Enter}{F10}{Esc}");
  ASSERT_EQ(pc.Run("MENUSQVT"), 0);
  // Guards the indexes below: two pages also mean four attributes.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_THAT(pages[0], HasSubstr("Stampa dei dati delle particelle di tutto un piano"));
  EXPECT_EQ(attributes[0], Attribute(15, 7));  // Up from the first entry wraps to the second
  EXPECT_THAT(pages[1], HasSubstr(" STAMPE :  SCELTA DEL PIANO DI ASSESTAMENTO "));
  EXPECT_THAT(pages[1], HasSubstr(" 1       101_1   * Bosco delle Lame"));
  // Plan 000_0 was written first but is not offered, and 101_1 gets number 1.
  EXPECT_THAT(pages[1], Not(HasSubstr("000_0")));
  EXPECT_EQ(attributes[3], Attribute(0, 15));  // the configured plan is the current row
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/PRINTQVT.SPL"));
}

TEST(RecordSheetSpeed, APlanOfFiveThousandPlotsListsScrollsAndPrintsWithoutAWait) {
  TestPc pc;
  pc.UsePrograms(kSheetPrograms);
  testing::WritePlans(pc.machine, {{"101_1", "Bosco delle Lame"}});
  pc.home.Write("C/QVT/DATIQVT/AMBIEQVT.DAT", testing::EnvironmentNaming("101_1"));
  std::vector<PlotRecord> plots;
  PlotRecord plot = HighForestPlot();
  // Numbers run from 10000 to 14999 and are split as in the store: 10020 gives 1, 002 and 0. One
  // record is changed and copied each time, so the plots differ only in their number.
  for (int i = 0; i < 5000; ++i) {
    const std::string number = std::to_string(10000 + i);
    plot.SetText(plot::PAR1(1), number.substr(0, 1));
    plot.SetText(plot::PAR2(1), number.substr(1, 3));
    plot.SetText(plot::SUBP(1), number.substr(4, 1));
    plots.push_back(plot);
  }
  testing::StorePlots(pc.machine, plots);
  // The clock starts after the plots are stored, so the preparation does not count towards the
  // limits.
  const auto start = std::chrono::steady_clock::now();
  // Chosen plots: to the end of the list and back, the last two marked, then the whole plan.
  pc.console.Type("{Enter}{Enter}{End} {Up} {PgUp}{PgUp}{Home}{PgDn}{Esc}");
  ASSERT_EQ(pc.Run("MENUSQVT"), 0);
  const double browsing =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintWholePlanOf(pc);
  const double total =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string printed = pc.home.Read(kTextFile.output);
  // The form feed stands only between sheets, so 5000 sheets give 4999.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 4999);
  EXPECT_LT(browsing, 2.0);
  // Both times count from the same start; the difference is the printing run alone.
  EXPECT_LT(total - browsing, 10.0);
}

}  // namespace
}  // namespace qvt
