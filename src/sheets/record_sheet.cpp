#include "sheets/record_sheet.h"

#include <algorithm>
#include <array>

#include "lib/lists/plot_list.h"
#include "platform/cp437.h"

namespace qvt {
namespace {

using namespace plot;
using namespace sheet;

// The pieces that every line list uses, for one record and one printer.
struct Sheet {
  // Members are initialised in declaration order, and `v`, `survey` and `form` read the record, so
  // it must stay above them. Record and context are held by reference and have to outlive the
  // Sheet; RecordSheet uses it within one call only.
  const PlotRecord& record;
  const SheetContext& context;
  StoredValues v{record};
  int survey = static_cast<int>(SheetValue(record.Text(RIL1(1))));
  int form = CoppiceForm(record);

  // Bold is switched off at the end of the same parts, so it cannot run on into the next cell or
  // line.
  SheetLine Bold(const SheetLine& parts) const {
    return Line(Code(context.codes.bold_on), parts, Code(context.codes.bold_off));
  }
  SheetLine Bold(std::string_view text) const { return Bold(Line(text)); }
};

// --- Lines 1 to 9: heading, identification, location, surfaces, survey, forest types ---

std::string_view SpecificationText(const PlotRecord& record) {
  // The code must match a table entry exactly. The returned text is a view of a literal, not of
  // this local string, so it stays valid after the return. The texts are all 18 characters long.
  const std::string spec = ShownText(record.Text(SPEC(1)));
  struct Specification {
    std::string_view code, text;
  };
  static constexpr Specification kTexts[] = {
      {"  ", "                  "},  // no such surface
      {"00", "                  "},  // what the entry programs store for none
      {"PB", "Rupe boscata      "}, {"PC", "Canalone da val.  "}, {"PD", "Fustaia estr. rada"},
      {"PE", "Bosco ripario     "}, {"PF", "Pascolo           "},
  };
  for (const Specification& s : kTexts) {
    if (spec == s.code) return s.text;
  }
  // Any code outside the table ends here, not just one particular code; a new kind of surface
  // needs its own entry above to be told apart.
  return "Arbust. e Cespugl.";
}

SheetLine HeadingLines(const Sheet& s, int number) {
  const StoredValues& v = s.v;
  // The same test as in RecordSheet and SiteLines; the three have to agree, or the heading would
  // announce one sheet and the body print the other.
  const bool coppice = s.survey >= 5;
  switch (number) {
    // The printer's set-up codes travel in front of the first text, so this line has to be the
    // first one sent.
    case 1:
      return Line(Code(s.context.codes.init), Code(s.context.codes.pitch),
                  " REGIONE DEL KORBAL             SELVORIA             DORMELLO ");
    case 2:
      return s.Bold(
          coppice
              ? " Arvenisco Forestale                                                                  SCHEDA TIPO: CEDUO"
              : " Arvenisco Forestale                                           SCHEDA TIPO: FUSTAIA - INCOLTO - PRATERIA");
    // A full rule is 126 characters. The rules with a title inside are counted to the same width,
    // so a longer title needs fewer dashes.
    case 3:
      return Line(Dashes(126));
    case 4:
      return Line(" Piano di assestamento cod. ", s.Bold(Line(v(PIAS(1)), "_", v(REVP(1)))),
                  "    Particella n. ", s.Bold(Line(v(PAR1(1)), v(PAR2(1)), "/", v(SUBP(1)))),
                  "    Anno: ", s.Bold(Line(v(AN19(1)), v(ANNO(1)))), "    Località: "_pc,
                  s.Bold(Line(v(LOCA(1)))));
    case 5:
      return Line(" Sottobacino  cod. ", v(SOTB(1)), "      Unità amministrativa  cod. "_pc,
                  v(UNAM(1)), "          Tavolette I.G.M.I.  cod.  ", v(IGM1(1)), "/", v(IGM2(1)));
    case 6:
      return Line(" Riferimenti catastali: ", v(RCAT(1)), "     Particelle C.F.R.: ", v(CFR(1)),
                  "/", v(CFR(2)), "/", v(CFR(3)), "/", v(CFR(4)));
    case 7:
      return Line(" Sup. totale ha.: ", v.Decimal(STOT(1), 3, 4),
                  "   Improd.: ", v.Decimal(SIMP(1), 3, 2),
                  "   Boscata: ", v.Decimal(SBOS(1), 3, 2),
                  "   Produtt. non bosc.: ", v.Decimal(SPNB(1), 3, 2),
                  "     Specific.: ", SpecificationText(s.record));
    // Both sheets print the same column FRST here and only the label differs. On the coppice sheet
    // its first letter also selects the form, see CoppiceForm.
    case 8:
      return Line(" Rilievo: ", v(RIL2(1)),
                  coppice ? "    Cl. colt.: " : "    Struttura: ", v(FRST(1)),
                  "      Funzione : ", v(FUNZ(1)), "       Cingolo  : ", v.Trimmed(CING(1)));
    // The forest type texts come from the context, not from the record, and go in as stored pieces
    // like the values of the columns.
    case 9:
      return Line(" Tipo forestale 1: ", Piece{PieceKind::kStored, s.context.forest_type_1},
                  "   Tipo forestale 2: ", Piece{PieceKind::kStored, s.context.forest_type_2});
  }
  return {};
}

// --- Lines 10 to 18: the site beside the species composition ---

// Species 2 to 6, after the "|" of their line, when their percentage is above zero.
SheetLine SpeciesPart(const Sheet& s, int k) {
  static constexpr std::array<std::string_view, 7> kRanks = {"",
                                                             "",
                                                             "   1^ consoc.:   ",
                                                             "   2^ consoc.:   ",
                                                             "   3^ consoc.:   ",
                                                             "   4^ consoc.:   ",
                                                             "   5^ consoc.:   "};
  // Nothing stands to the right of these cells, so a species without a percentage needs no blanks
  // in its place.
  return When(s.v.Value(PER(k)) > 0,
              Line(kRanks[k], s.v(SPE(k)), Blanks(4), s.v(PER(k)), Blanks(6), s.v(TAC(k))));
}

SheetLine SiteLines(const Sheet& s, int number) {
  const StoredValues& v = s.v;
  const bool coppice = s.survey >= 5;
  switch (number) {
    case 10:
      return Line(Dashes(20), s.Bold(" ASPETTI DELLA STAZIONE "), Dashes(42),
                  s.Bold(" POPOLAMENTO:  Specie   %    Tav. cub. "), "-");
    // The dominant species is printed whatever its percentage, unlike species 2 to 6.
    case 11:
      return Line(" Altitudine:   prevalente m.s.m.: ", v(ALTI(1)),
                  "   minima m.s.m.: ", v(AMIN(1)), "   massima m.s.m.: ", v(AMAX(1)),
                  " |   Dominante :   ", v(SPE(1)), Blanks(4), v(PER(1)), Blanks(6), v(TAC(1)));
    case 12:
      return Line(" Esposizione   prevalente :       ", v(SESP(1)), v(GESP(1)),
                  "     Assolazione:", v.Text(coded::kInsolation), "         |", SpeciesPart(s, 2));
    // The label ends at the colon without a blank because the slope texts bring their own leading
    // blank.
    case 13:
      return Line(" Inclinazione    :", v.Text(coded::kSlope),
                  "         Roccia madre:", v.Text(coded::kRock), "           |",
                  SpeciesPart(s, 3));
    case 14:
      return Line(" Tipo di suolo   : ", v.Text(coded::kSoil), " Humus: ", v.Text(coded::kHumus),
                  "|", SpeciesPart(s, 4));
    case 15:
      return Line(" Profondità suolo: "_pc, v.Text(coded::kDepth),
                  "            Erosione: ", v.Text(coded::kErosion), "       |", SpeciesPart(s, 5));
    case 16:
      return Line(" Umidità         : "_pc, v.Text(coded::kMoisture),
                  "       pH Orizz. B: ", v.Text(coded::kHorizonBPh), "        |",
                  SpeciesPart(s, 6));
    case 17:
      if (coppice) {
        return Line(" pH Humus        : ", v.Text(coded::kHumusPh),
                    "        Pascolo: ", v.Text(coded::kGrazing), "|", Dashes(41));
      }
      return Line(" pH Humus        : ", v.Text(coded::kHumusPh),
                  "  Rinnov. reale: ", v.Text(coded::kRegeneration), "      |- ",
                  s.Bold("PARAMETRI:  STATO REALE "), "-|-", s.Bold(" MOD. COLT."), "-");
    case 18:
      if (coppice) return Line(Dashes(84), "|");
      return Line(" Distribuzione 1 : ", v.Text(coded::kDistribution1),
                  "  Distrib. 2: ", v.Text(coded::kDistribution2),
                  "     | Statura        :  ", v(STAT(1)), Blanks(12), v(STAN(1)));
  }
  return {};
}

// --- High forest, lines 19 to 46: stand parameters, structural types, tally summary ---

// The two youngest uneven-aged types print as one: their numbers and surfaces summed.
std::string SumText(double sum, int width) {
  // Gives exactly `width` digits, as a stored column would: 7 in width 2 becomes "07". A sum that
  // does not fit becomes nines, so 104 in width 2 prints "99" and does not shift the cells after
  // it. StructuralTypes relies on the fixed width when it puts the comma in.
  const std::string digits = std::to_string(static_cast<long long>(sum));
  if (static_cast<int>(digits.size()) > width) return std::string(width, '9');
  return std::string(width - digits.size(), '0') + digits;
}

SheetLine StructuralTypes(const Sheet& s, int row) {
  struct TypeRow {
    std::string_view uneven_label;
    std::string_view even_label;
  };
  static constexpr TypeRow kRows[] = {
      {" Infant.+ Adolesc.:   ", "           Novelleto :  "},
      {" Adulto           :   ", "           Forteto   :  "},
      {" Maturo1          :   ", "           Perticaia :  "},
      {" Maturo2          :   ", "           Adulto    :  "},
      {" Maturo3          :   ", "           Maturo    :  "},
      {" Maturo4          :   ", "           Biplano   :  "},
  };
  const StoredValues& v = s.v;
  // The row runs from 1 to 6, the table from 0 to 5; there is no check for other rows.
  const TypeRow& labels = kRows[row - 1];
  SheetLine uneven;
  if (row == 1) {
    const std::string count = SumText(v.Value(NTD(1)) + v.Value(NTD(2)), 2);
    // The surface is kept in tenths until it is printed: 85 and 40 give "125", which the split
    // after two digits turns into "12,5". The sum belongs to no single column, so the comma is set
    // by hand here.
    const std::string surface = SumText(v.Value(STD(1)) + v.Value(STD(2)), 3);
    // The count decides for the whole cell. One of the two types is enough to show it, while a
    // surface without any count is left out.
    uneven = SheetValue(count) > 0
                 ? Line(labels.uneven_label, Piece{PieceKind::kStored, count}, Blanks(4),
                        Piece{PieceKind::kStored, surface.substr(0, 2) + "," + surface.substr(2)})
                 : Line(Blanks(32));
  } else {
    // Row 1 has used up types 1 and 2, so the rows from here on are one behind the types: row 2
    // shows type 3 and row 6 shows type 7.
    const int type = row + 1;
    uneven = v.Value(NTD(type)) > 0
                 ? Line(labels.uneven_label, v(NTD(type)), Blanks(4), v.Decimal(STD(type), 2, 1))
                 : Line(Blanks(32));
  }
  // The even-aged types are not merged, so row and type are the same number.
  const SheetLine even = v.Value(NTC(row)) > 0 ? Line(labels.even_label, v(NTC(row)), Blanks(4),
                                                      v.Decimal(STC(row), 2, 1))
                                               : Line(Blanks(34));
  return Line(uneven, even);
}

SheetLine SpecialInformationLines(const Sheet& s, int line);

SheetLine TallyLine(const Sheet& s, int number) {
  const StoredValues& v = s.v;
  // Numbers 35 to 45 arrive here: heading, diameters, six species, a rule, the stem counts and the
  // volumes. The tests run upwards and each returns, so the later ones need only an upper bound or
  // an equality.
  if (number == 35) {
    return Line(Dashes(28),
                s.Bold(Line(" RIEPILOGO DEI DATI DENDROMETRICI      (Anno dei rilievi tassatori ",
                            v(AN19(1)), v(ANNO(1)))),
                ")", " ", Dashes(25));
  }
  if (number == 36) {
    return Line(
        "Diam.cm.",
        s.Bold(
            " 20      25      30      35      40      45      50      55      60      65      70      75      80      85   TOTALI"));
  }
  if (number <= 42) {
    const int species = number - 36;
    SheetLine line = Line(v(SPE(species)), Blanks(4));
    for (int j = 1; j <= 14; ++j) {
      Append(line,
             v.Value(NA(species, j)) != 0 ? Line(v(NA(species, j)), Blanks(3)) : Line(Blanks(7)));
      if (j < 14) Append(line, Blanks(1));
    }
    Append(line, v(NATS(species)));
    return line;
  }
  if (number == 43) {
    SheetLine line = Line(Blanks(6));
    // Fourteen groups for the diameters and one for the total.
    for (int i = 0; i < 15; ++i) Append(line, "------- ");
    return line;
  }
  if (number == 44) {
    SheetLine line = Line(" N.   ");
    // An empty cell is 8 blanks here because no separator is added afterwards, unlike in the
    // species rows.
    for (int j = 1; j <= 14; ++j) {
      Append(line, v.Value(NACD(j)) != 0 ? Line(v(NACD(j)), Blanks(3)) : Line(Blanks(8)));
    }
    Append(line, v(NATP(1)));
    return line;
  }
  SheetLine line = Line("Vol.  ");
  for (int j = 1; j <= 14; ++j) {
    Append(line, v.Value(VACD(j)) > 0 ? Line(v.Cut(VACD(j), 5), " ") : Line(Blanks(8)));
  }
  Append(line, v.Cut(VATP(1), 6));
  return line;
}

SheetLine HighForestStandLine(const Sheet& s, int number) {
  const StoredValues& v = s.v;
  const PrinterCodes& codes = s.context.codes;
  switch (number) {
    case 19:
      return Line(" Pascolo         : ", v.Text(coded::kGrazing),
                  "                                     | Età            : "_pc, v(ETAR(1)),
                  Blanks(11), v(ETMN(1)));
    case 20:
      return Line("-", s.Bold(" TIPI STRUTTURALI:   n.   superf. "), Dashes(20),
                  s.Bold(" n.   superf. "), Dashes(15), "| Alberi cens./ha: ", v(NAUR(1)),
                  Blanks(11), v(NAUN(1)));
    case 21:
      return Line(StructuralTypes(s, 1), "                  | Diam. max.     :  ", v(DMAT(1)),
                  Blanks(12), v(DMAN(1)));
    case 22:
      return Line(StructuralTypes(s, 2),
                  "                  | Diam. medio    :  ", v.Decimal(DMER(1), 2, 1), Blanks(10),
                  v(DMEN(1)));
    case 23:
      return Line(StructuralTypes(s, 3),
                  "                  | Area basim. un.:  ", v.Decimal(ABUR(1), 2, 1), Blanks(10),
                  v.Decimal(ABUN(1), 2, 1));
    case 24:
      return Line(StructuralTypes(s, 4),
                  "                  | Provvig. unit. : ", v.Decimal(MAUR(1), 3, 2), Blanks(8),
                  v.Decimal(MAUN(1), 3, 2));
    case 25:
      return Line(StructuralTypes(s, 5), "                  |", Code(codes.underline_on),
                  " Provvig. tot.:", v.Decimal(VATP(1), 6, 2), Blanks(6), v.Decimal(PRTN(1), 5, 2),
                  "   ", Code(codes.underline_off));
    case 26:
      return Line(StructuralTypes(s, 6),
                  "                  | Incremento percentuale     :   ", v.Decimal(INCR(1), 1, 1));
    case 27:
      return Line(Dashes(85), " Metodo di ril. dell'increm.: ", v.Text(coded::kIncrementMethod));
    case 28:
      return Line(" Statura potenziale:  ", v.Decimal(SPOT(1), 2, 1),
                  "               Incremento corrente /ha :  ", v.Decimal(ICUR(1), 2, 1),
                  "              Incremento corr. totale    : ", v.Decimal(ICTR(1), 3, 2));
    case 29:
    case 30:
    case 31:
    case 32:
      return SpecialInformationLines(s, number - 29);
    case 33:
      return Line(" Danni da turismo  : ", v.Text(coded::kTourismDamage),
                  " Stato fitosanit. della fustaia: ", v.Text(coded::kHighForestHealth),
                  "       Ceduo sottoposto   : ", v.Text(coded::kCoppiceBeneath));
    case 34:
      return Line(" Specie dominante del ceduo: ", v(SDCE(1)),
                  "       Massa stimata del ceduo: q.li ", v(MSCE(1)),
                  "         Stato fitosan. del ceduo: ", v.Text(coded::kCoppiceHealth));
    // Handled before the survey is looked at, so the closing rule comes out with or without a
    // tally summary.
    case 46:
      return Line(Dashes(126));
  }
  // Lines 35 to 45: the tally summary of a calliper count or a relascope survey.
  if (s.survey < 3) return TallyLine(s, number);
  return number == 35 ? Line(Dashes(126)) : Line(" ");
}

// The heading and the first three lines of the special information, the same on both sheets.
SheetLine SpecialInformationLines(const Sheet& s, int line) {
  const StoredValues& v = s.v;
  switch (line) {
    case 0:
      return Line("-", s.Bold(" INFORMAZIONI PARTICOLARI "), Dashes(99));
    case 1:
      return Line(" Accidentalità     : "_pc, v.Text(coded::kRoughness),
                  "             Movimenti franosi: ", v.Text(coded::kLandslides),
                  "                          Valanghe : ", v.Text(coded::kAvalanches));
    case 2:
      return Line(" Viabilità:  tipo 1: "_pc, v.Text(coded::kRoad1),
                  "  Km.: ", v.Decimal(KIL1(1), 1, 2),
                  "                            Viabilità:  tipo 2: "_pc, v.Text(coded::kRoad2),
                  "  Km.: ", v.Decimal(KIL2(1), 1, 2));
    default:
      return Line(" Infrastrutture    : ", v.Text(coded::kInfrastructure),
                  "               Tipologia: ", v.Text(coded::kInfrastructureKind),
                  "       Pressione turistica: ", v.Text(coded::kTouristPressure));
  }
}

// --- High forest, lines 47 to 64: cutting plan, coppice beneath, improvement works ---

SheetLine CuttingPlanRow(const Sheet& s, int number) {
  const StoredValues& v = s.v;
  SheetLine line = Line(" ");
  // Five planned cuts stand side by side, and each line shows one figure of all of them.
  for (int k = 1; k <= 5; ++k) {
    if (v.Value(AUFU(k)) <= 0) {
      Append(line, Blanks(23));
      continue;
    }
    switch (number) {
      case 48:
        Append(line, Line("Anno         : ", v(AUFU(k)), Blanks(4)));
        break;
      case 49:
        Append(line, Line("Provv. totale:", v.Decimal(PTAT(k), 5, 1), "  "));
        break;
      case 50:
        Append(line, Line("Provv. unit. :  ", v.Decimal(PUAT(k), 3, 1), "  "));
        break;
      case 51:
        Append(line, Line("Ripresa tot. : ", v(RAFU(k)), Blanks(4)));
        break;
      case 52:
        Append(line, Line("Ripresa unit.:  ", v.Decimal(RUFU(k), 3, 1), "  "));
        break;
      default:
        Append(line, Line("Saggio di ut.:   ", v.Decimal(SAUT(k), 2, 1), "  "));
    }
  }
  return line;
}

SheetLine HighForestPlanLine(const Sheet& s, int number) {
  const StoredValues& v = s.v;
  // The three ranges are taken out first; the switch at the end then deals with the single heading
  // and total lines.
  if (number >= 48 && number <= 53) return CuttingPlanRow(s, number);
  if (number >= 56 && number <= 59) {
    const int k = number - 55;
    SheetLine line = v.Value(AUCE(k)) > 0 ? Line(" Anno di utilizzazione:   ", v(AUCE(k)),
                                                 "    Superficie in ha: ", v.Decimal(SUCE(k), 3, 1),
                                                 "    Massa dendrom. ritraibile: q.li ", v(MUCE(k)))
                                          : Line(k <= 2 ? " " : std::string(98, ' '));
    if (k == 3) Append(line, Line("           Tot.   ha: ", v.Decimal(TSCE(1), 3, 1)));
    if (k == 4) Append(line, Line("           Tot. q.li: ", v(TMCE(1))));
    return line;
  }
  if (number >= 61 && number <= 63) {
    const int k = number - 60;
    // The same arrangement as for the coppice beneath: entry 1 has nothing to its right, while
    // entries 2 and 3 are filled up to 76 characters because the totals follow them.
    SheetLine line = v.Value(ANOM(k)) > 0
                         ? Line(" Anno di effettuazione:   ", v(ANOM(k)),
                                "    Massa ritraibile dall'intervento: mc. ", v(MAOM(k)))
                         : Line(k == 1 ? " " : std::string(76, ' '));
    if (k == 2) Append(line, Line("                                 Tot.  mc.:  ", v(TMOM(1))));
    if (k == 3) {
      Append(line, Line("           RIPRESA TOTALE PARTICELLARE: mc. ", v(RITP(1))));
    }
    return line;
  }
  switch (number) {
    case 47:
      return Line(Dashes(47), s.Bold(" PIANO DEI TAGLI DELLA FUSTAIA "), Dashes(48));
    case 54:
      return Line(Blanks(100), "Ripresa totale mc.: ", v(RTFU(1)));
    case 55:
      return Line(Dashes(45), s.Bold(" PRESCRIZIONI PER IL CEDUO SOTTOPOSTO "), Dashes(43));
    case 60:
      return Line(Dashes(41), s.Bold(" OPERE DI MIGLIORIA A CARICO DELLA FUSTAIA "), Dashes(42));
  }
  return Line(Dashes(126));  // line 64
}

// --- Coppice, lines 19 to 64 ---

SheetLine RegularCutLines(const Sheet& s, int k, bool surface_line) {
  const StoredValues& v = s.v;
  // A cut without a total surface does not exist, and both of its lines then shrink to one blank.
  if (v.Value(STP(k)) <= 0) return Line(" ");
  if (surface_line) {
    return Line(" Sup. tot.: ", v.Decimal(STP(k), 3, 4), "       Impr.: ", v.Decimal(SIP(k), 3, 2),
                "       Boscata: ", v.Decimal(SBP(k), 3, 2),
                "       Prod. non bosc.: ", v.Decimal(SPP(k), 3, 2), "       Densità: "_pc,
                v(DPP(k)), "        Età: "_pc, v(EPP(k)));
  }
  return Line(" Increm.medio mat.: ", v.Decimal(FPP(k), 3, 1), "  N.matr./ha: ", v(NMP(k)),
              "  Diam.med.mat.: ", v(DMP(k)), "  N.conif./ha: ", v(NCP(k)),
              "  Diam.med.conif.: ", v(DCP(k)), "  Massa tot.: q.li ", v(PTP(k)));
}

SheetLine ConversionCutLines(const Sheet& s, int k, bool surface_line) {
  // The two coppice forms use the same columns for different things. DPP is a density for the
  // regular coppice and a dominant height here, PTP a total mass there and a mass per hectare
  // here, and FPP has its comma in another place. The form must therefore be known before a cut is
  // printed; CoppiceLine tests it first.
  const StoredValues& v = s.v;
  if (v.Value(STP(k)) <= 0) return Line(" ");
  if (surface_line) {
    return Line(" Sup. tot.: ", v.Decimal(STP(k), 3, 4), "   Impr.: ", v.Decimal(SIP(k), 3, 2),
                "   Boscata: ", v.Decimal(SBP(k), 3, 2),
                "   Prod. non bosc.: ", v.Decimal(SPP(k), 3, 2), "   Età: "_pc, v(EPP(k)),
                "    Altezza dom.: ", v(DPP(k)), "    G.t.: ", v.Decimal(FPP(k), 2, 2));
  }
  return Line(" Provv. /ha: q.li ", v.Decimal(PTP(k), 4, 2), "  Massa conif.: mc ",
              v.Decimal(COC(k), 3, 2), "  N.matr./ha: ", v(NMP(k)), "  Diam.med.mat.: ", v(DMP(k)),
              "  N.conif./ha: ", v(NCP(k)), "  Diam.med.conif.: ", v(DCP(k)));
}

SheetLine CutHeading(const Sheet& s, std::string_view title, int dashes) {
  // The caller counts the dashes so that the rule comes to 126: for " SECONDA PRESA " it is 1 + 15
  // + 110.
  return Line("-", s.Bold(title), Dashes(dashes));
}

// The cells of one regular cut in the prescription lines 49 to 53.
SheetLine PrescriptionCell(const Sheet& s, int number, int k) {
  const StoredValues& v = s.v;
  // Cells 2 to 4 begin with three blanks that part them from the cell before; the first starts at
  // the margin.
  const std::string_view lead = k == 1 ? "" : "   ";
  switch (number) {
    case 49:
      return Line(lead, " Superficie conguagl.: ", v.Decimal(SCP(k), 3, 2));
    case 50:
      return Line(lead, " Superficie effettiva: ", v.Decimal(SEP(k), 3, 2));
    case 51:
      return Line(lead, " Massa ritr. tot.: q.li ", v(MRP(k)));
    case 52:
      return Line(lead, " Matricine da rilasc.:    ", v(RMP(k)));
    default:
      return Line(lead, " Massa ritr. conif.:   mc ", v(MCP(k)));
  }
}

SheetLine RegularPrescriptionLine(const Sheet& s, int number) {
  const StoredValues& v = s.v;
  if (s.form != 1 || v.Value(AUP(1)) <= 0) return Line(" ");
  if (number == 48) {
    // Both tables are indexed by cut, so entries 0 and 1 are fillers. Label and year text together
    // always make 28 characters, for instance 18 + 10 for the second cut and 16 + 12 for the
    // third, so the years come at the same place in each cell.
    static constexpr std::string_view kLabels[] = {
        "", "", "    SECONDA PRESA:", "    TERZA PRESA:", "    QUARTA PRESA:"};
    static constexpr std::string_view kYears[] = {"", "", "     Anno ", "       Anno ",
                                                  "      Anno "};
    SheetLine line = Line(s.Bold(" PRIMA PRESA:"), "       Anno ", v(AUP(1)));
    for (int k = 2; k <= 4; ++k) {
      if (v.Value(AUP(k)) > 0) Append(line, Line(s.Bold(kLabels[k]), kYears[k], v(AUP(k))));
    }
    return line;
  }
  SheetLine line = PrescriptionCell(s, number, 1);
  for (int k = 2; k <= 4; ++k) {
    // The release standards and their conifers need a balanced surface; the rest a year.
    const bool holds = number >= 52 ? v.Value(SCP(k)) > 0 : v.Value(AUP(k)) > 0;
    // The 32 blanks are the lead of 3 and the 29 characters of a cell, which keeps the cuts after
    // an empty one in their columns.
    Append(line, holds ? PrescriptionCell(s, number, k) : Line(Blanks(32)));
  }
  return line;
}

SheetLine ConversionPrescriptionLine(const Sheet& s, int number) {
  const StoredValues& v = s.v;
  if (s.form != 2) return Line(" ");
  // Each cut has two lines: 56 and 57 belong to the first, 58 and 59 to the second.
  const int k = number <= 57 ? 1 : 2;
  const bool cut = v.Value(AIC(k)) > 0;
  if (number == 56 || number == 58) {
    // The title of the cut is printed for a coppice in conversion even if the cut has no year;
    // only the figures depend on it.
    return Line(s.Bold(k == 1 ? " PRIMA PRESA:" : " SECONDA PRESA:"),
                When(cut, Line(k == 1 ? "     Anno " : "   Anno ", v(AIC(k)),
                               "    Sup. prod. in conv.: ", v.Decimal(SCC(k), 3, 2),
                               "     Massa da ril.: q.li/ha ", v(MRC(k)),
                               "       Massa da util.: q.li/ha ", v(MUC(k)))));
  }
  return OrBlank(cut, Line("                  Ripresa ponderale totale:     q.li ", v(PUC(k)),
                           "     Numero area campione: ", v(ACC(k)),
                           "     Massa ritraibile conifere: mc ", v(MCC(k))));
}

SheetLine CoppiceLine(const Sheet& s, int number) {
  const StoredValues& v = s.v;
  const int form = s.form;
  // The headings of all forms are printed whatever form the plot has, and the blocks of the other
  // forms stay blank under them. The cases take the lines with a fixed place; the cuts and
  // prescriptions go on to the ranges after the switch.
  switch (number) {
    case 19:
      return Line(
          "-", s.Bold(" PRIMA PRESA "), Dashes(23), s.Bold(" CEDUO A REGIME "),
          form == 1 ? Line(Dashes(4), " Codice determinazione prese ", v(CIDP(1)), " ", Dashes(38))
                    : Line(Dashes(73)));
    case 22:
      return CutHeading(s, " SECONDA PRESA ", 110);
    case 25:
      return CutHeading(s, " TERZA PRESA ", 112);
    case 28:
      return CutHeading(s, " QUARTA PRESA ", 111);
    case 31:
      // The variant without the code has one more blank inside the bold title, so it takes 72
      // dashes and not 73.
      return form == 2
                 ? Line("-", s.Bold(" PRIMA PRESA "), Dashes(18), s.Bold(" CEDUO DA CONVERTIRE "),
                        Dashes(4), " Codice determinazione prese ", v(CIDP(1)), " ", Dashes(38))
                 : Line("-", s.Bold(" PRIMA PRESA "), Dashes(18), s.Bold(" CEDUO DA CONVERTIRE  "),
                        Dashes(72));
    case 34:
      return CutHeading(s, " SECONDA PRESA ", 110);
    case 37:
      return Line(Dashes(38), s.Bold(" CEDUO AD EVOLUZIONE NATURALE O IN INVECCHIAMENTO "),
                  Dashes(38));
    case 38:
      return OrBlank(form == 3 || form == 4,
                     Line(" Densità partic.: "_pc, v(DECI(1)), "    Età del ceduo: "_pc, v(ETCI(1)),
                          "    N.matr./ha: ", v(NMCI(1)), "    Diam.med.mat.: ", v(DMCI(1)),
                          "    N.conif./ha: ", v(NCCI(1)), "     Diam.med.conif.: ", v(DCCI(1))));
    case 39:
    case 46:
    case 64:
      return Line(" ");
    case 40:
    case 41:
    case 42:
    case 43:
      return SpecialInformationLines(s, number - 40);
    case 44:
      return Line(" Danni da turismo  : ", v.Text(coded::kTourismDamage),
                  "       Massa stimata del ceduo: q.li ", v(MCEQ(1)),
                  "         Stato fitosan. del ceduo: ", v.Text(coded::kCoppiceHealth));
    case 45:
      return Line(" Massa stimata della fustaia: mc ", v(PROF(1)),
                  "                                         Stato fitosan. della fustaia: ",
                  v.Text(coded::kHighForestHealth));
    case 47:
      return form == 1
                 ? Line(Dashes(45), s.Bold(" PRESCRIZIONI PER IL CEDUO A REGIME "), Dashes(45))
                 : Line(Dashes(126));
    case 54:
      return OrBlank(form == 1,
                     Line(" TOTALI :  Superficie conguagliata tot.: ", v.Decimal(STCO(1), 3, 2),
                          "   Ripresa totale partic.: q.li ", v(RTPA(1)),
                          "    Massa ritribile conif. tot.: mc ", v(RCOT(1))));
    case 55:
      return form == 2
                 ? Line(Dashes(43), s.Bold(" PRESCRIZIONI PER IL CEDUO DA CONVERTIRE "), Dashes(42))
                 : Line(Dashes(126));
    case 60:
      return OrBlank(form == 2,
                     Line(" TOTALI:  Superficie tot. in conversione: ", v.Decimal(STCO(1), 3, 2),
                          "   Ripresa totale partic.: q.li ", v(RTPA(1)),
                          "   Massa ritribile conif. tot.: mc ", v(RCOT(1))));
    case 61:
      return Line(Dashes(53), s.Bold(" OPERE DI MIGLIORIA "), Dashes(53));
    case 62:
      // The improvement works depend on their year alone and are printed for all four forms.
      return OrBlank(v.Value(AOPM(1)) > 0,
                     Line(" Anno di effettuazione:   ", v(AOPM(1)),
                          "          Superficie di intervento: ", v.Decimal(SOPM(1), 3, 2),
                          "         Massa ritraibile dall'intervento: q.li ", v(ROPM(1))));
    case 63:
      return Line(Dashes(126));
  }
  if (number >= 20 && number <= 30) {
    // Two lines under each of the four headings of the regular coppice.
    const int k = (number - 17) / 3;
    return form == 1 ? RegularCutLines(s, k, (number - 20) % 3 == 0) : Line(" ");
  }
  if (number >= 32 && number <= 36) {
    const int k = number <= 33 ? 1 : 2;
    return form == 2 ? ConversionCutLines(s, k, number == 32 || number == 35) : Line(" ");
  }
  if (number >= 48 && number <= 53) return RegularPrescriptionLine(s, number);
  return ConversionPrescriptionLine(s, number);  // lines 56 to 59
}

}  // namespace

int CoppiceForm(const PlotRecord& record) {
  // Only the first letter counts, and it must be a capital. Everything else, a blank included, is
  // taken as the regular coppice. The form is worked out for high forest plots too, but only the
  // coppice lines use it.
  switch (record.Text(FRST(1))[0]) {
    case 'D':
      return 2;
    case 'E':
      return 3;
    case 'I':
      return 4;
    default:
      return 1;
  }
}

std::vector<SheetLine> RecordSheet(const PlotRecord& record, const SheetContext& context) {
  const Sheet s{record, context};
  std::vector<SheetLine> lines;
  lines.reserve(kSheetLines);
  // One entry is added for each number, blank lines included, so line n of the sheet is always
  // element n - 1 of the result.
  for (int number = 1; number <= kSheetLines; ++number) {
    if (number <= 9) {
      lines.push_back(HeadingLines(s, number));
    } else if (number <= 18) {
      lines.push_back(SiteLines(s, number));
    } else if (number == kSheetLines) {
      // Tested before the survey, so both sheets end with the same blank line and neither body
      // function sees this number.
      lines.push_back(Line(" "));
    } else if (s.survey >= 5) {
      lines.push_back(CoppiceLine(s, number));
    } else if (number <= 46) {
      lines.push_back(HighForestStandLine(s, number));
    } else {
      lines.push_back(HighForestPlanLine(s, number));
    }
  }
  return lines;
}

}  // namespace qvt
