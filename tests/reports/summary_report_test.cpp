// The printed summary report of the mixed plots, each line composed here from the figures of
// the fixture and the page layouts, against what STRIEQV1 and STRIEQV2 write for each printer
// type; the printer options file; the pause.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "reports/report_fixture.h"
#include "reports/summary_print_steps.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReportPc;

std::string Blanks(int n) { return std::string(n, ' '); }
std::string Signs(char c, int n) { return std::string(n, c); }

// The control strings of a printer type as the report sends them, its "à" and its page end.
struct Codes {
  std::string keys;  // the dialog's answers
  // In a page, init comes once at the very start; pitch follows it and is sent again before both
  // lines of the plan codes. The bold pair encloses titles, and end is the page's last line.
  std::string init, pitch, bold_on, bold_off, a, end;
  std::string output;
  std::string options;  // the printer options file
};

// The text type has no control strings, so its expected pages are plain text closed by a form
// feed, and bold text is the text itself.
const Codes kText{"a", "", "", "", "", "\xE0", "\f", "C/QVT/DATIQVT/PRINTQVT.TXT", "A132F\r\n"};
// The literals are split after the escape character because a hex escape in C++ takes in each hex
// digit that follows: joined to a 2, E, F or A it would become a different character.
const Codes kEpson80{"e 80 {Enter}f",
                     "\x1b"
                     "2",
                     "\x14\x14\x1b"
                     "A6",
                     "\x1b"
                     "E",
                     "\x1b"
                     "F",
                     "\x85",
                     "\f",
                     "C/QVT/DATIQVT/PRINTQVT.SPL",
                     "E80 F\r\n"};
const Codes kIbm132{"i1320{Enter}f",
                    "\x1b"
                    "2",
                    "\x12",
                    "\x1b"
                    "E",
                    "\x1b"
                    "F",
                    "\x85",
                    "\f",
                    "C/QVT/DATIQVT/PRINTQVT.SPL",
                    "I132F\r\n"};
// This type writes straight to LPT1 instead of a spool file, records S rather than F in its
// options, and ends a page with an escape string in place of the form feed.
const Codes kPclDirect{"hs{Enter}",
                       "\x1b"
                       "E\x1b(10U\x1b(s1Q\x1b&a5L\x1b&l7C\x1b&l2E\x1b&l70F",
                       "\x1b(s18H",
                       "\x1b(s3B",
                       "\x1b(s0B",
                       "\x85",
                       "\x1b&l0H",
                       "LPT1",
                       "H80 S\r\n"};

using Lines = std::vector<std::string>;

// Text placed in a line of blanks from column `column` (1-based), or ending in `end`.
struct Line {
  std::string text;
  // The text grows with blanks only if the piece would reach past its end, and the piece
  // overwrites as many characters as it has, so nothing already placed shifts. At(92, "Totale")
  // fills columns 92 to 97 and leaves the line at least 97 long.
  Line& At(int column, const std::string& piece) {
    if (text.size() < static_cast<std::size_t>(column - 1 + piece.size())) {
      text.resize(column - 1 + piece.size(), ' ');
    }
    text.replace(column - 1, piece.size(), piece);
    return *this;
  }
  // For right-aligned figures: "120" ending at 15 starts at 15 - 3 + 1 = 13.
  Line& EndingAt(int end, const std::string& piece) {
    return At(end - static_cast<int>(piece.size()) + 1, piece);
  }
  // Pads to the width but does not cut a longer text. Call it last, since it returns a plain
  // string and ends the chain.
  std::string Wide(int width = 132) {
    text.resize(std::max<std::size_t>(text.size(), width), ' ');
    return text;
  }
};

// Gathers the lines expected on one page. Frame puts down the common head, and the builders below
// then append the body with << and hand over the lines. It keeps a reference to its Codes, so
// these must outlive it; the constants above do.
class Page {
 public:
  explicit Page(const Codes& c) : c_(c) {}
  std::string B(const std::string& text) const { return c_.bold_on + text + c_.bold_off; }
  // Puts down the eight lines that open each page: region, two empty, title, two empty, plan codes
  // and their rule. Only the title and the printer's codes vary, so call this before adding any
  // other line.
  Page& Frame(const std::string& title) {
    *this << c_.init + c_.pitch + " REGIONE DEL KORBAL" + Blanks(15) + "SELVORIA" + Blanks(15) +
                 "DORMELLO "
          << ""
          << "" << B(title) << ""
          << "";
    std::string scope =
        c_.pitch + " Ambito: Piani di Assestamento Forestale    -    Codici:|101_1  |202_1  |";
    // Seven empty boxes after the two plans of the selection make nine, as many as the rule
    // beneath has. In that rule 48 blanks and eight signs bring the first bar to column 57, under
    // the bar that follows "Codici:".
    for (int i = 0; i < 7; ++i) scope += "       |";
    *this << scope << c_.pitch + Blanks(48) + "========|" + [] {
      std::string r;
      for (int i = 0; i < 9; ++i) r += "=======|";
      return r;
    }();
    return *this;
  }
  // One call is one printed line, without its line end; Split takes the CR LF off the real output
  // so that the two can be compared.
  Page& operator<<(const std::string& line) {
    lines.push_back(line);
    return *this;
  }
  Lines lines;

 private:
  const Codes& c_;
};

Lines SelectionPage(const Codes& c) {
  Page p(c);
  // Both rules are 132 wide: 60 + 1 + 71 here, with the bar in column 61, and 31 + 1 + 56 + 1 + 43
  // for the species rule, with bars in columns 32 and 89. The bars of the text between them stand
  // in the same columns.
  const std::string range_rule = Signs('=', 60) + "|" + Signs('=', 71);
  const std::string species_rule = Signs('=', 31) + "|" + Signs('=', 56) + "|" + Signs('=', 43);
  p.Frame(
      " ARVENISCO FORESTALE :                  P A R A M E T R I    D I    S E L E Z I O N "
      "E ");
  // Underscores mark criteria that ReportSelection left blank. Leading zeros depend on the field:
  // the unit stock 050 prints as stored, the species share 050 as 50 set to the right. The two
  // accented words take their letter from the printer's codes.
  p << ""
    << ""
    << "" << p.B(Blanks(34) + "CARATTERISTICHE INDIVIDUABILI SECONDO INTERVALLI") << ""
    << range_rule
    << " Tipo di rilievo:          min.      1     max.      3      |      Altitudine "
       "prevalente:    min.   ____     max.   1500"
    // The exposure is in use from 0 to 90 degrees: printed, though the minimum is 0.
    << " Esposizione prevalente:   min.   +000     max.   +090      |      Statura attuale:    "
       "      min.     __     max.     30"
    << " Statura potenziale:       min.    2,5     max.   10,0      |      Statura colturale:  "
       "      min.     __     max.     __"
    << " Provvig. unit. fustaia:   min.    050     max.    400      |      Increm. perc. "
       "fustaia:    min.    _,_     max.    2,5"
    << " Ripresa unit. fustaia:    min.    9,5     max.  123,4      |      Increm. corr. / ha: "
       "      min.   __,_     max.   15,0"
    << " Saggio utiliz. fustaia:   min.   __,_     max.   __,_      |" << range_rule << ""
    << "" << p.B(Blanks(39) + "COMPOSIZIONE ARBOREA DEL SOPRASSUOLO") << "" << species_rule
    << " Specie dominante:   ABE       |       Perc. specie dom.:  min.   50   max.   100       "
       " |       Specie consociate:   ___"
    << species_rule << ""
    << "" << p.B(Blanks(34) + "CARATTERISTICHE INDIVIDUABILI CON VALORE UNICO") << ""
    << species_rule
    << " Classe econ. part.:   _       |       Forma strutt. / Classe colt.:     ____________   | "
       "      Funzione:        PRODUTTIVA  "
    << " Tipo forestale:       FA1     |       Inclinazione:                            3       "
       "|       Tipo di suolo:           _"
    << " Rinnovazione reale:   _       |       Accidentalit" + c.a +
           ":                           1       |       Movim. franosi:          _"
    << " Valanghe:             _       |       Viabilit" + c.a +
           ":                               2       |       Pressione tur.:          _"
    << " Stato fitosan. fust.: 1       |       Stato fitosan. ceduo:                    _       "
       "|"
    << species_rule << ""
    << "" << p.B(Blanks(45) + "GESTIONE PIANO DEI TAGLI") << "" << range_rule
    << " Anno di utilizzazione:    min.   1995     max.   1997      |      Calcolo del "
       "piedilista:    P"
    << range_rule << "" << c.end;
  return p.lines;
}

Lines GeneralPage(const Codes& c) {
  Page p(c);
  // Both strings bring the bar to column 59: bar by 58 blanks, gap by 23 blanks after the 35
  // characters of the figure on the left.
  const std::string bar = Blanks(58) + "|";
  const std::string gap = Blanks(23) + "|" + Blanks(8);
  p.Frame(
      " ARVENISCO FORESTALE :                                     R I E P I L O G O     1^ "
      "parte");
  // Surface shares are cut to five characters, not rounded: 50 of 120 is 41.666 and shows 41.66.
  // The counts of affected plots are shares of the five plots, so 2 gives 40 and 3 gives 60. The
  // zero before the point also differs by place: 0.25% in the composition, .102 for the road
  // index.
  p << ""
    << ""
    << "" << p.B(Blanks(50) + "PROSPETTO GENERALE") << ""
    << "" << Signs('=', 58) + "|" + Signs('=', 73) << bar
    << p.B("                QUADRO DEL PARTICELLARE                   ") + "|" +
           p.B("                          QUADRO DELLE SUPERFICI")
    << bar
    << " Numero  totale  particelle : 5    " + gap + "Superficie    totale         : ha 120" +
           Blanks(11)
    << " Numero particelle boscate  : 4    " + gap + "Superficie   boscata         : ha 40" +
           Blanks(12) + "33.33%"
    << " Numero partic. a prateria  : 1    " + gap + "Superficie improduttiva      : ha 30" +
           Blanks(12) + "25   %"
    << " Numero partic. improduttive: 0    " + gap + "Superficie prod. non boscata : ha 50" +
           Blanks(12) + "41.66%"
    << bar << Signs('-', 58) + "|" + Signs('-', 73) << ""
    << p.B(" COMPOSIZIONE:") +
           " incidenza delle masse (delle specie presenti  -  per tutti i tipi di rilievo)"
    << ""
    << p.B(" ABA ") + "45.6%  - " + p.B(" PCA ") + "30  %  - " + p.B(" FAS ") + "24.0%  - " +
           p.B(" LRD ") + "0.25%"
    << "" << Signs('-', 132) << "" << p.B(" PARTICELLE INTERESSATE DA:") << ""
    << " Movimenti franosi: n. 2       40 % " + Blanks(20) + "Valanghe: n.1       20  % " +
           Blanks(20) + "Accidentalit" + c.a + ": n. 0      0  % "
    << " Viabilit" + c.a + ":         n. 3       60 %" + Blanks(21) + "Num. Kilom.:  12.35   " +
           Blanks(24) + "Ind. Viab.: Km./ha      .102"
    << " Infrastrutt.:      n.1        20 %"
    << " Pressione turistica:            Scarsa 1        20 %" + Blanks(20) +
           "Media 2        40 %" + Blanks(21) + "Forte 0        0  %"
    << " Danni da turismo.:              Scarsi 0        0  %" + Blanks(20) +
           "Medi   1       20 %" + Blanks(21) + "Forti 1        20 %"
    << "" << Signs('=', 132) << c.end;
  return p.lines;
}

Lines HighForestPage(const Codes& c) {
  Page p(c);
  const std::string rule = Signs('-', 132);
  const std::string at = "   nella Particella : ";
  // An extreme that no plot set: its key prints as blanks, never as bytes of value 0.
  const std::string none = "     /     ";
  p.Frame(
      " ARVENISCO FORESTALE :                                 RIEPILOGO dati FUSTAIA - 2^ "
      "parte ");
  // Plot shares are of the three high forest plots, so 1 shows 33 and 2 shows 67, but the 100% of
  // LOCALIZZATO is of the single plot with coppice beneath. Trees per hectare are 1234 / 10.256,
  // shown as 120. The relascope line is expected although its figures are 0. Of two nearly equal
  // means, 23.46 is rounded to 23.5 while 23.45 is cut to the three characters "23.".
  p << "" << p.B(Blanks(55) + "F U S T A I A") << Signs('=', 132)
    << " Numero Particelle totali: 3   " + Blanks(13) + "Superficie boscata totale: ha 30.5      " +
           Blanks(13) + "Provvigione totale: mc 4567.891   "
    << rule
    << " Superf. bosc. cavallettata: ha 10.26      33.6 %     Massa: mc 2345.68          N. "
       "alberi censiti: 1234          N. alberi/ha: 120"
    << rule
    << " Sup. bosc. rilevata stat.:  ha 0          0    %     Massa: mc 0                N. "
       "alberi censiti: 0             N. alberi/ha: 0  "
    << rule << " Superficie boscata stimata: ha 20.24      66.4 %     Massa: mc 2222.2       "
    << rule
    << " Stima Provvigione unitaria : 12.5      + (.75      *  Area basim. * radice quadrata di "
       "Statura )"
    << rule
    << " Provvigione unitaria media: mc 246    Massima: 410" + at + "101_1/10010    Minima: 81 " +
           at + "101_1/10040"
    << " Area basimetrica media:     mq 28     Massima: 35 " + at + "101_1/10010    Minima: 21 " +
           at + "101_1/10040"
    << " Statura attuale media:      mt 22     Massima: 27 " + at + "101_1/10010    Minima: 18 " +
           at + "101_1/10040"
    << " Statura potenziale media:   mt 23.5   Massima: 25    nella Particella : " + none +
           "    Minima: 20.2  nella Particella : 101_1/10040"
    << " Statura colturale media:    mt 23.    Massima: 26 " + at +
           "101_1/10010    Minima: 9     nella Particella : 101_1/10040"
    << rule
    << " Incremento corrente totale:  123.4  " + Blanks(15) +
           "Incremento corrente unitario: 4    " + Blanks(15) + "Incremento percentuale: 2.8 %"
    << " Ripresa totale:           mc 456    " + Blanks(27) + "Ripresa unitaria: 15   " +
           Blanks(14) + "Saggio di utilizzazione: 12.3%"
    << rule
    << " Stato fitosanitario fustaia: OTTIMO n. 1      33 %   Superf.: ha 10.26     " + Blanks(10) +
           "BUONO n. 2      67 %   Superf.: ha 20.24     "
    << Blanks(28) + "MEDIOCRE n. 0      0  %   Superf.: ha 0         " + Blanks(7) +
           "SCADENTE n. 0      0  %   Superf.: ha 0         "
    << rule
    << " Ceduo sottoposto: PRESENTE n.1      33 %     LOCALIZZATO n.1      100%     DIFFUSO "
       "n.0      0  %" +
           Blanks(13) + "MASSA q.li 150.5     "
    << rule
    << " Stato fitosanitario ceduo  : OTTIMO n. 1      100    Superf.: ha 10.26     " + Blanks(10) +
           "BUONO n. 0      0  %   Superf.: ha 0         "
    << Blanks(28) + "MEDIOCRE n. 0      0  %   Superf.: ha 0         " + Blanks(7) +
           "SCADENTE n. 0      0  %   Superf.: ha 0         "
    << rule
    << " Prescrizioni per ceduo sottoposto in particelle n. 1      33 %    Superf. di "
       "intervento: ha 2.5       Massa ritraib.: q.li 80     "
    << " Opere di miglioria in particelle n.                1      33 %" + Blanks(40) +
           "Massa ritraib.:  mc. 40     "
    << Signs('=', 132) << ""
    << p.B(Blanks(32) + "FUSTAIA: PIEDILISTA  (solo dei rilievi tipo 1 e 2 - con piedilista)      ")
    << "" << p.B(" Classi diam.        ABA      PCA      FAS      " + Blanks(5) + "Totali");
  // ABA and PCA have the same total and stand side by side; FAS follows.
  const int counts[16][4] = {{10, 15, 0, 25}, {5, 0, 0, 5}, {0, 0, 7, 7}};
  // Sixteen diameter classes from 20 to 95 cm. The rows of counts not given above are zero by
  // initialization, and the table prints them as 0 rather than leaving them blank or out.
  for (int d = 0; d < 16; ++d) {
    std::string line = "   cm.  " + std::to_string(20 + 5 * d) + Blanks(6);
    for (int g = 0; g < 3; ++g) {
      const std::string n = std::to_string(counts[d][g]);
      // A cell is nine characters: a blank, the number right-aligned in seven, a blank. The first
      // cell therefore ends its digits in column 24, where the 15 of the totals line ends too.
      line += " " + Blanks(7 - static_cast<int>(n.size())) + n + " ";
    }
    const std::string total = std::to_string(counts[d][3]);
    p << line + Blanks(9) + Blanks(7 - static_cast<int>(total.size())) + total + " ";
  }
  p << rule << "    Totali            15       15        7  " + p.B(Blanks(10) + "37      ")
    << Signs('=', 132) << c.end;
  return p.lines;
}

Lines CoppicePage(const Codes& c) {
  Page p(c);
  const std::string rule = Signs('-', 132);
  p.Frame(
      " ARVENISCO FORESTALE :                                 RIEPILOGO dati  CEDUO -  3^ "
      "parte ");
  // Shares are of the two coppice plots, so 1 shows 50, and 2 shows 100 with no blank left before
  // the percent sign. Surfaces are rounded to two decimals, 15.556 to 15.56 and 8.056 to 8.06.
  p << "" << p.B(Blanks(57) + "C E D U O") << Signs('=', 132)
    << " Numero Particelle totali: 2    " + Blanks(13) +
           "Superficie boscata totale: ha 15.56     " + Blanks(11) +
           "Provvigione totale: q.li 1800      "
    << rule
    << " Provvigione unit. media:  q.li 120    Massima: 150  nella Particella : 101_1/10020     "
       "Minima: 90   nella Particella : 202_1/20010"
    << rule
    // A cut per hectare of 10.55556 is cut to five characters, not rounded.
    << " Ripresa totale:      q.li 1800         Ripresa unitaria: 10.55     Saggio di "
       "utilizzaz.: 12.3     Ripresa planim. tot.: 3.46      %"
    << rule
    << " Stato fitosanitario ceduo:   OTTIMO n. 1     50 %   Superf.: ha 7.5       " + Blanks(10) +
           "BUONO n. 1     50 %   Superf.: ha 8.06      "
    << Blanks(28) + "MEDIOCRE n. 0     0  %   Superf.: ha 0         " + Blanks(7) +
           "SCADENTE n. 0     0  %   Superf.: ha 0         "
    << rule
    << " Conifere presenti in particelle n.     1     50 %" + Blanks(50) +
           "Provvigione totale: mc. 12.5  "
    << rule
    // The shares of the conifers' health are of both coppice plots.
    << " Stato fitosanit. conifere:   OTTIMO n. 1      50 %   Superf.: ha 7.5       " + Blanks(10) +
           "BUONO n. 0      0  %   Superf.: ha 0         "
    << Blanks(28) + "MEDIOCRE n. 0      0  %   Superf.: ha 0         " + Blanks(7) +
           "SCADENTE n. 0      0  %   Superf.: ha 0         "
    << rule
    << " Opere di miglioria in particelle n.    2      100%" + Blanks(10) +
           "Superf. di intervento: ha 12     " + Blanks(9) + "Massa ritraib.: q.li 250    "
    << Signs('=', 132) << c.end;
  return p.lines;
}

Lines PlotListPart(const Codes& c) {
  Page p(c);
  p.Frame(" ARVENISCO FORESTALE :" + Blanks(33) + "LISTA PARTICELLE SELEZIONATE - 4^ parte ");
  // The plots keep the order of the stored list, and a plan gets a new heading whenever it differs
  // from the plan before, which is why 101_1 comes twice. A plot takes seven characters, blanks
  // included, and the blank after the last one is part of the line.
  p << "" << p.B(Blanks(44) + "LISTA DELLE PARTICELLE SELEZIONATE") << Signs('=', 132) << ""
    << " Piano di Assestamento : 101_1"
    << " 10010  10020  10030 "
    << ""
    << " Piano di Assestamento : 202_1"
    << " 20010 "
    << ""
    << " Piano di Assestamento : 101_1"
    << " 10040 "
    << "" << Signs('=', 132) << c.end;
  return p.lines;
}

// The head of a year part: its titles and the period 1995 to 1997.
Page YearPartHead(const Codes& c, const std::string& title, const std::string& period,
                  const std::string& table) {
  Page p(c);
  p.Frame(" ARVENISCO FORESTALE :" + title);
  // The years are those of AUMI and AUMA in ReportSelection. The two belong together: a change
  // there moves the columns of the four tables below as well.
  p << "" << p.B(period + "Periodo di riferimento dal 1995 al 1997") << Signs('=', 132) << ""
    << p.B(table) << Signs('=', 132);
  return p;
}

// The fellings table sets "Totale" at column 92 and pads the heading to 132. The other three put
// it four blanks after the last year, in column 36, without padding, though their row totals still
// end in column 97.
std::string Heading(bool fellings) {
  const std::string years = "part.      1995    1996    1997";
  return fellings ? Line{years}.At(92, "Totale").Wide() : years + "    Totale";
}

Lines FellingsPart(const Codes& c) {
  // A plot without a felling in the period gets no line, and a plan without such plots no heading,
  // so 202_1 is missing here. A year in which a listed plot has nothing stays blank in its row.
  Page p = YearPartHead(c, Blanks(24) + "UTILIZZAZIONI della FUSTAIA  -   5^ parte ",
                        Blanks(33) + "UTILIZZAZIONI FUSTAIA:   ",
                        Blanks(41) + "Piano dei tagli della FUSTAIA  (quantita` in mc.)");
  // Year k owns columns 8k to 8k + 7; two fellings of 1997 (50 and 30) show their sum.
  p << ""
    << " Piano di Assestamento : 101_1 " << Heading(true)
    << Line{"10010"}.EndingAt(15, "120").EndingAt(31, "80").EndingAt(97, "200").Wide()
    // The same plan again after another plan: a heading of its own.
    << ""
    << " Piano di Assestamento : 101_1 " << Heading(true)
    << Line{"10040"}.EndingAt(23, "10").EndingAt(97, "10").Wide() << Signs('-', 132)
    << Line{"Totali "}
           .EndingAt(15, "120")
           .EndingAt(23, "10")
           .EndingAt(31, "80")
           .EndingAt(97, "210")
           .Wide()
    << Signs('=', 132) << c.end;
  return p.lines;
}

Lines CoppiceCutsPart(const Codes& c) {
  Page p = YearPartHead(
      c, Blanks(28) + "UTILIZZAZIONI del CEDUO  -   6^ parte ",
      Blanks(34) + "UTILIZZAZIONI CEDUO:   ",
      Blanks(29) +
          "Piano dei tagli del CEDUO e del CEDUO SOTTOPOSTO ALLA FUSTAIA (quantita` in q.li)");
  // The figures come from three pairs of columns: AUCE and MUCE for 10010, AUP and MRP for 10020,
  // AIC and PUC for 20010. A year without cuts is blank in a plot's row but 0 in the totals line,
  // as 1997 shows.
  p << ""
    << " Piano di Assestamento : 101_1 " << Heading(false)
    << Line{"10010"}.EndingAt(15, "200").EndingAt(97, "200").Wide()
    << Line{"10020"}.EndingAt(23, "1500").EndingAt(97, "1500").Wide() << ""
    << " Piano di Assestamento : 202_1 " << Heading(false)
    << Line{"20010"}.EndingAt(15, "300").EndingAt(97, "300").Wide() << Signs('-', 132)
    << Line{"Totali "}
           .EndingAt(15, "500")
           .EndingAt(23, "1500")
           .EndingAt(31, "0")
           .EndingAt(97, "2000")
           .Wide()
    << Signs('=', 132) << c.end;
  return p.lines;
}

Lines HighForestWorksPart(const Codes& c) {
  Page p = YearPartHead(
      c, Blanks(14) + "Opere di miglioria alla FUSTAIA" + Blanks(3) + "-" + Blanks(3) + "7^ parte ",
      Blanks(27) + "OPERE DI MIGLIORIA ALLA FUSTAIA:   ",
      Blanks(34) + "Gestione di Opere di miglioria alla FUSTAIA" + Blanks(3) +
          "(quantita` in mc.)" + Blanks(8));
  // Only 10010 has works in the high forest, 40 in 1996, so the totals line repeats that figure
  // between the zeros of the other years.
  p << ""
    << " Piano di Assestamento : 101_1 " << Heading(false)
    << Line{"10010"}.EndingAt(23, "40").EndingAt(97, "40").Wide() << Signs('-', 132)
    << Line{"Totali "}
           .EndingAt(15, "0")
           .EndingAt(23, "40")
           .EndingAt(31, "0")
           .EndingAt(97, "40")
           .Wide()
    << Signs('=', 132) << c.end;
  return p.lines;
}

Lines CoppiceWorksPart(const Codes& c, bool last_eject) {
  // A total of nothing prints as 0.00, yet half a hectare prints as .50 without the zero, both in
  // the rows and in the totals.
  Page p = YearPartHead(
      c, Blanks(18) + "Opere di miglioria al CEDUO" + Blanks(3) + "-" + Blanks(3) + "8^ parte ",
      Blanks(31) + "OPERE DI MIGLIORIA AL CEDUO:   ",
      Blanks(34) + "Gestione di Opere di miglioria al  CEDUO  (superfici in ha)" + Blanks(10));
  // Hectares with two decimals: stored 00050 is .50, 01200 is 12.00.
  p << ""
    << " Piano di Assestamento : 101_1 " << Heading(false)
    << Line{"10020"}.EndingAt(31, ".50").EndingAt(97, ".50").Wide() << ""
    << " Piano di Assestamento : 202_1 " << Heading(false)
    << Line{"20010"}.EndingAt(15, "12.00").EndingAt(97, "12.00").Wide() << Signs('-', 132)
    << Line{"Totali "}
           .EndingAt(15, "12.00")
           .EndingAt(23, "0.00")
           .EndingAt(31, ".50")
           .EndingAt(97, "12.50")
           .Wide()
    << Signs('=', 132);
  // Only this last part can lack its page end: WholeReport asks for it unless the output is the
  // text file, which therefore closes with the rule.
  if (last_eject) p << c.end;
  return p.lines;
}

Lines WholeReport(const Codes& c) {
  Lines all;
  // The order is that of the page questions. The first four pages come from STRIEQV1 and the five
  // parts after them from STRIEQV2.
  for (const Lines& page :
       {SelectionPage(c), GeneralPage(c), HighForestPage(c), CoppicePage(c), PlotListPart(c),
        FellingsPart(c), CoppiceCutsPart(c), HighForestWorksPart(c),
        CoppiceWorksPart(c, c.output != kText.output)}) {
    all.insert(all.end(), page.begin(), page.end());
  }
  return all;
}

Lines Split(const std::string& bytes) {
  Lines lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      // Marks a last line without its CR LF, so that a comparison fails instead of passing
      // unnoticed. "A", CR LF, CR LF, "B" gives "A", "" and "B<no CR LF>"; output that ends in CR
      // LF adds no empty line, and empty output gives no lines.
      lines.push_back(bytes.substr(at) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

void ExpectLines(const Lines& printed, const Lines& expected) {
  for (std::size_t i = 0; i < std::max(printed.size(), expected.size()); ++i) {
    EXPECT_EQ(i < printed.size() ? printed[i] : "<none>",
              i < expected.size() ? expected[i] : "<none>")
        << "line " << i + 1;
  }
}

class SummaryReportTest : public ::testing::Test {
 protected:
  // Runs both programs, answering every page question with `answers`.
  void Print(const Codes& c, const std::string& answers) {
    // The dialog's keys and the page answers are queued before the run, in the order in which the
    // program asks for them. One run of STRIEQV1 carries through to the end of STRIEQV2.
    pc.console.Type(c.keys + answers);
    ASSERT_EQ(pc.Run("STRIEQV1"), 0);
  }
  // GoogleTest builds a new fixture for each test, so a test may rewrite the selection or delete a
  // file without touching the others.
  ReportPc pc;
};

TEST_F(SummaryReportTest, EveryPageOfTheTextFileMatchesItsLayout) {
  // Nine answers for nine questions, four in the first program and five in the second.
  Print(kText,
        "SSSS"
        "SSSSS");
  ExpectLines(Split(pc.home.Read(kText.output)), WholeReport(kText));
  EXPECT_EQ(pc.home.Read("C/QVT/PRN_OPZ.DAT"), kText.options);
  // The questions scroll above the stop hint, which keeps row 25.
  EXPECT_EQ(pc.Row(25), std::string(kStopHint));
  EXPECT_THAT(pc.Row(24), HasSubstr("Si desidera la stampa di questa pagina? (S/N)"));
}

// The first question follows the dialog: the empty lines, the title, an empty line and the
// question, scrolled above the hint, over nothing left of the dialog.
TEST_F(SummaryReportTest, TheFirstPageQuestionFollowsTheDialog) {
  std::vector<std::string> screen;
  // The rows are copied while the first question is up, because later output scrolls them away.
  // The N that follow then turn the pages down.
  pc.machine.ArmTrap("q", [&] { screen = {pc.Row(14), pc.Row(21), pc.Row(22), pc.Row(24)}; });
  Print(kText, "q" + Signs('N', 9));
  // If the trap did not run, the list is empty; stopping here keeps the lines below from reading
  // past its end.
  ASSERT_EQ(screen.size(), 4u);
  EXPECT_EQ(screen[0], "Inizio scrittura sul file di spool 'DATIQVT\\PRINTQVT.TXT'" + Blanks(23));
  EXPECT_EQ(screen[1], Blanks(80));
  EXPECT_EQ(screen[2], " ARVENISCO FORESTALE :   Parametri di selezione " + Blanks(32));
  EXPECT_EQ(screen[3], " Si desidera la stampa di questa pagina? (S/N)" + Blanks(34));
}

TEST_F(SummaryReportTest, PrinterTypesSendTheirCodesAndRecordTheirOptions) {
  for (const Codes* c : {&kEpson80, &kIbm132, &kPclDirect}) {
    SCOPED_TRACE(c->keys);
    // On the test PC the port is a file of the home directory, put there empty before the run that
    // prints to it.
    if (c->output == "LPT1") pc.home.Write("LPT1", "");
    // Nine keys for nine questions, and the whole report is expected, so a small s and Enter count
    // as yes like S.
    Print(*c,
          "s{Enter}SS"
          "SSSSS");
    // The first two types write to the same spool file on the same PC, so the second comparison
    // also requires that a new print replaces the old content.
    ExpectLines(Split(pc.home.Read(c->output)), WholeReport(*c));
    EXPECT_EQ(pc.home.Read("C/QVT/PRN_OPZ.DAT"), c->options);
  }
}

TEST_F(SummaryReportTest, SkippedPagesLeaveNothingAndNoPeriodEndsAfterTheList) {
  SelectionRecord selection = testing::ReportSelection();
  // Without a last year there is no period, so the four year tables are neither asked about nor
  // printed. The changed record must be on disk before the run, in place of the one that ReportPc
  // wrote.
  selection.SetText(selection::AUMA, "0000");
  WriteSelectionRecord(pc.disks, selection);
  // Only the page question of part 3 and then part 4; no question follows part 4.
  Print(kText,
        "nNxS"
        "S");
  Lines expected = CoppicePage(kText);
  const Lines list = PlotListPart(kText);
  expected.insert(expected.end(), list.begin(), list.end());
  ExpectLines(Split(pc.home.Read(kText.output)), expected);
  // No key left over means that each answer met its question; a table question skipped or added
  // would upset this count.
  EXPECT_EQ(pc.console.KeysLeft(), 0u);
}

TEST_F(SummaryReportTest, EscPausesThePrintAndEndLeavesForTheMenu) {
  pc.console.Type(kText.keys +
                  "SSSS"
                  "S");
  pc.console.TypeAhead("{Esc}");  // pressed while the first part of STRIEQV2 is printed
  pc.console.Type("x");           // any key but Esc goes on
  // The four remaining answers come after the key that ends the pause. The output must equal an
  // unbroken print, so the pause leaves no trace in it.
  pc.console.Type("SSSS");
  ASSERT_EQ(pc.Run("STRIEQV1"), 0);
  ExpectLines(Split(pc.home.Read(kText.output)), WholeReport(kText));

  pc.console.Type(kText.keys + "S");
  pc.console.TypeAhead("{Esc}");
  pc.console.Type("{Esc}{End}");  // Esc does not end the pause; End does
  ASSERT_EQ(pc.Run("STRIEQV1"), 0);
  EXPECT_THAT(pc.Row(25), HasSubstr("pausa: un tasto qualsiasi (tranne ESC) per ripartire"));
  const Lines printed = Split(pc.home.Read(kText.output));
  const Lines selection = SelectionPage(kText);
  // Shows that the print stopped inside the page, and keeps the range taken from the expected
  // lines below within their bounds.
  ASSERT_LT(printed.size(), selection.size());
  ExpectLines(printed, Lines(selection.begin(), selection.begin() + printed.size()));
}

// A menu that clears its screen, as the real one does on its way in.
Next ClearingMenu(Machine& machine, std::string_view) {
  // The clear is what the next test needs: after the stub menu the pause message is still on row
  // 25, as the test above checks, so the stub could not show whether that row is within reach
  // again.
  machine.screen().Clear();
  return Next::End();
}
constexpr std::array kClearingMenuPrograms = {
    ProgramInfo{"STRIEQV1", RunSummaryPrint, 0},
    ProgramInfo{"STRIEQV2", RunSummaryPrintParts, 0},
    ProgramInfo{"MENU0QVT", ClearingMenu, 0},
};

TEST_F(SummaryReportTest, AfterEndInThePauseTheMenuHasTheWholeScreenAgain) {
  // Replaces the program set that ReportPc installed; only the menu's entry differs.
  pc.UsePrograms(kClearingMenuPrograms);
  pc.console.Type(kText.keys + "S");
  pc.console.TypeAhead("{Esc}");
  pc.console.Type("{End}");
  ASSERT_EQ(pc.Run("STRIEQV1"), 0);
  // The print keeps row 25 out of its scrolling zone; the menu's clear reaches it again.
  EXPECT_EQ(pc.Row(25), std::string(80, ' '));
}

TEST_F(SummaryReportTest, TheSecondPrintWithoutAnOpenOutputSaysSoAndGoesBackToTheMenu) {
  // STRIEQV2 is started on its own here, so no earlier dialog has chosen or opened an output.
  pc.console.Type("{Enter}");  // the message waits for a key
  ASSERT_EQ(pc.Run("STRIEQV2"), 0);
  EXPECT_THAT(pc.Screen(), HasSubstr("LPT1"));
  EXPECT_THAT(pc.Screen(), Not(HasSubstr("prossima pagina")));
  // The failed print must not create the port's file either.
  EXPECT_FALSE(pc.home.Exists("LPT1"));
}

TEST_F(SummaryReportTest, AMissingSummaryFileGivesItsMessageAndTheMenu) {
  // Removed before the run, since ReportPc has already written it.
  pc.disks.Delete("DATIQVT\\RIEPDATA.DAT");
  pc.console.Type("");
  ASSERT_EQ(pc.Run("STRIEQV1"), 0);
  EXPECT_THAT(pc.Row(14), HasSubstr("MANCA IL FILE DATIQVT\\RIEPDATA.DAT"));
  // The options file is written in a normal run, so its absence shows that the print gave up
  // before recording a printer choice.
  EXPECT_FALSE(pc.home.Exists("C/QVT/PRN_OPZ.DAT"));
}

}  // namespace
}  // namespace qvt
