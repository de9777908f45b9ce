/*
 * Builds the page as a list of finished text lines and sends nothing to the printer itself. The
 * opening lines carry the printer's start codes and the page title, ScopeBlockLines adds the block
 * that describes the scope, and a fixed form follows in which each criterion is a call of a small
 * formatter. The formatters only read the selection record and choose between the stored value and
 * a placeholder of the same printed width, which keeps the vertical bars in line. The page end
 * comes last and depends on the printer type.
 */
#include "elab/selection_page.h"

#include "elab/format_number.h"
#include "elab/plot_summary_table.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt {
namespace {

namespace sel = selection;

// The bar stands in column 61, as in the rows of the range block: 31 characters up to "min.", 7
// for the value, 9 up to "max.", 7 for the value and 6 blanks make 60. A change to one of these
// widths has to be made in the rule too.
constexpr std::string_view kRuleA =
    "============================================================|"
    "=======================================================================";
// The bars stand in columns 32 and 89, and the rows between these rules are padded to match; both
// rules are 132 characters long.
constexpr std::string_view kRuleB =
    "===============================|========================================================|"
    "===========================================";

// A range value: its number (tenths where the field holds tenths) in its printed form, or the
// placeholder when the criterion is not in use.
std::string N(const SelectionRecord& s, const SelectionField& field, std::string_view spec,
              int width, std::string_view placeholder, double divisor = 1) {
  // Zero and below count as not in use, so a limit of 0 prints as the placeholder and not as a
  // number.
  const double value = s.Number(field);
  if (value <= 0) return std::string(placeholder);
  return FitNumber(FormatNumber(value / divisor, spec), width);
}
// The division by 10 turns a stored 185 into 18.5 before it is formatted. The value is fitted to 7
// places, so the placeholders passed in are 7 characters long as well.
std::string Tenths(const SelectionRecord& s, const SelectionField& field,
                   std::string_view placeholder) {
  return N(s, field, "5,1", 7, placeholder, 10);
}
std::string Whole(const SelectionRecord& s, const SelectionField& field,
                  std::string_view placeholder) {
  return N(s, field, "7", 7, placeholder);
}
// A text criterion as stored, or the placeholder.
std::string T(const SelectionRecord& s, const SelectionField& field, std::string_view placeholder) {
  // The second test catches text that has nothing but blanks left once it is made printable. The
  // text is returned untrimmed, so it keeps its stored width and the bar to its right does not
  // move.
  if (s.IsBlank(field) || Trim(Printable(s.Text(field))).empty()) return std::string(placeholder);
  return Printable(s.Text(field));
}
// A class digit: "_" for 0 or blank.
std::string D(const SelectionRecord& s, const SelectionField& field) {
  // The test is on the number because 0 means no class here; in the fields that go through C a
  // stored 0 is a class of its own and prints as 0.
  return s.Number(field) == 0 ? "_" : Printable(s.Text(field));
}
// A class character: "_" only for a blank.
std::string C(const SelectionRecord& s, const SelectionField& field) {
  return s.IsBlank(field) ? "_" : Printable(s.Text(field));
}
// Both tests lead to four underscores, the width of a year.
std::string Year(const SelectionRecord& s, const SelectionField& field) {
  return s.Text(field) == "    " || s.IsBlank(field) ? "____" : Printable(s.Text(field));
}

}  // namespace

std::vector<std::string> SelectionPageLines(const PrinterCodes& codes, char printer_type,
                                            const SelectionRecord& s) {
  const std::string bold_on(codes.bold_on);
  const std::string bold_off(codes.bold_off);
  // The bold codes open and close within one line, so bold cannot run on into the next. They also
  // make the string longer than what is printed, so its size is no measure of the title's width.
  const auto title = [&](std::string_view text) { return bold_on + std::string(text) + bold_off; };
  // The start and pitch codes share the first line with the banner and must stay in front of
  // everything else, since they set how the rest of the page prints.
  std::vector<std::string> lines = {
      std::string(codes.init) + std::string(codes.pitch) + std::string(kTablesBanner),
      " ",
      " ",
      title(" ARVENISCO FORESTALE :                  P A R A M E T R I    D I    S E L E Z I O N "
            "E "),
      " ",
      " ",
  };
  for (std::string& line : ScopeBlockLines(codes, s)) lines.push_back(std::move(line));
  lines.insert(lines.end(), 5, " ");
  // Every row is spelled out to the column, with literal text filling the gaps between values. The
  // exposure numbers get 6 places instead of 7 because the direction text stands right before
  // them. Labels with an accented letter go through _pc, which gives that letter one byte in the
  // printer's code page and so keeps the columns true.
  const std::vector<std::string> body = {
      title("                                      CARATTERISTICHE INDIVIDUABILI CON RANGE"),
      " ",
      std::string(kRuleA),
      " Tipo di rilievo:          min." + Whole(s, sel::TRMI, "      _") + "     max." +
          Whole(s, sel::TRMA, "      _") + "      |      Altitudine prevalente:    min." +
          Whole(s, sel::ALMI, "   ____") + "     max." + Whole(s, sel::ALMA, "   ____"),
      " Esposizione prevalente:   min." + Printable(s.Text(sel::ESMI)) +
          N(s, sel::EGMI, "6", 6, "   ___") + "     max." + Printable(s.Text(sel::ESMA)) +
          N(s, sel::EGMA, "6", 6, "   ___") + "      |      Statura attuale:          min." +
          Whole(s, sel::SAMI, "   ____") + "     max." + Whole(s, sel::SAMA, "   ____"),
      " Statura potenziale:       min." + Tenths(s, sel::SPMI, "   __,_") + "     max." +
          Tenths(s, sel::SPMA, "   __,_") + "      |      Statura colturale:        min." +
          Whole(s, sel::SCMI, "     __") + "     max." + Whole(s, sel::SCMA, "     __"),
      " Provvig. unit. fustaia:   min." + Whole(s, sel::PUMI, "    ___") + "     max." +
          Whole(s, sel::PUMA, "    ___") + "      |      Increm. perc. fustaia:    min." +
          Tenths(s, sel::IPMI, "    _,_") + "     max." + Tenths(s, sel::IPMA, "    _,_"),
      " Ripresa unit. fustaia:    min." + Tenths(s, sel::RUMI, "  ___,_") + "     max." +
          Tenths(s, sel::RUMA, "  ___,_") + "      |      Increm. corr. / ha:       min." +
          Tenths(s, sel::ICMI, "   __,_") + "     max." + Tenths(s, sel::ICMA, "   __,_"),
      " Saggio utiliz. fustaia:   min." + Tenths(s, sel::SUMI, "   __,_") + "     max." +
          Tenths(s, sel::SUMA, "   __,_") + "      |",
      std::string(kRuleA),
      " ",
      " ",
      title("                                       COMPOSIZIONE ARBOREA DEL SOPRASSUOLO"),
      " ",
      std::string(kRuleB),
      " Specie dominante:   " + T(s, sel::SPDO, "___") + "       |       Perc. specie dom.:  min." +
          N(s, sel::PDMI, "6", 6, "   ___") + "  max." + N(s, sel::PDMA, "6", 6, "   ___") +
          "       |       Specie consociate:   " + T(s, sel::SPCO, "___"),
      std::string(kRuleB),
      " ",
      " ",
      title("                                  CARATTERISTICHE INDIVIDUABILI CON VALORE UNICO"),
      " ",
      std::string(kRuleB),
      " Classe econ. part.:   " + T(s, sel::CLAE, "_") +
          "       |       Forma strutt. / Classe colt.: " + T(s, sel::FRST, "____________") +
          "       |       Funzione:     " + T(s, sel::FUNZ, "____________"),
      " Tipo forestale:     " + T(s, sel::TIPF, "___") +
          "       |       Inclinazione:                            " + D(s, sel::INCL) +
          "       |       Tipo di suolo:           " + D(s, sel::TSUO),
      " Rinnovazione reale:   " + D(s, sel::RINR) +
          std::string("       |       Accidentalità:                           "_pc) +
          C(s, sel::ACCI) + "       |       Movim. franosi:          " + C(s, sel::MOVF),
      " Valanghe:             " + C(s, sel::VALA) +
          std::string("       |       Viabilità:                               "_pc) +
          C(s, sel::VIAB) + "       |       Pressione tur.:          " + C(s, sel::PRTU),
      " Stato fitosan. fust.: " + C(s, sel::SFFU) +
          "       |       Stato fitosan. ceduo:                    " + C(s, sel::SFCE) + "       |",
      std::string(kRuleB),
      " ",
      " ",
      title("                                             GESTIONE PIANO DEI TAGLI"),
      " ",
      std::string(132, '='),
      " Anno di utilizzazione:    min.   " + Year(s, sel::AUMI) + "     max.   " +
          Year(s, sel::AUMA),
      std::string(132, '='),
  };
  lines.insert(lines.end(), body.begin(), body.end());
  // A PCL printer ejects the page with its paper source command and is then reset, which also
  // drops the settings made by the first line. Other types get a plain form feed.
  if (printer_type == printer::kPcl) {
    lines.push_back("\x1b&l0H");
    // The escape byte and the E are separate literals because E is a hexadecimal digit: written
    // together, the compiler would read it as part of the \x escape.
    lines.push_back(
        "\x1b"
        "E");
  } else {
    lines.push_back("\f");
  }
  return lines;
}

}  // namespace qvt
