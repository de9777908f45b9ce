/*
 * Holds the fixed parts of the masks as compile-time tables and hands them out as one span. Each
 * kLayouts row points to the frame, rule and text arrays above it, which must therefore be defined
 * first and live as long as the program. Rows and columns count from 1, and texts are code page
 * 437 bytes, one per screen cell. Within a mask the drawing order decides what stays visible:
 * frames, rules, texts, fields, then the `after` texts.
 */
#include "masks/mask_layouts.h"

#include <array>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace qvt {
namespace {

constexpr std::uint8_t kBright = Attribute(15, 0);
constexpr std::uint8_t kPlain = Attribute(7, 0);
constexpr std::uint8_t kInverse = Attribute(0, 7);
constexpr std::uint8_t kOnCyan = Attribute(0, 3);
constexpr std::uint8_t kBlinking = Attribute(23, 0);

// A frame's top row goes with the mask's titles: from row 3 it leaves both lines of Titles::kA
// free, from row 2 the second line is written over its top edge, and from row 1 the single line of
// Titles::kB is.
constexpr Frame kDoubleFrom1[] = {{2, 1}};
constexpr Frame kDoubleFrom2[] = {{2, 2}};
constexpr Frame kDoubleFrom3[] = {{2, 3}};
// The selection mask's panels: single lines across, closed by the double frame.
constexpr Frame kSelectionFrames[] = {{1, 3}, {1, 5}, {1, 12}, {1, 15}, {1, 22}, {2, 2}};

// The rule on row 15 names no overlays; their column stays 0, which leaves the line unbroken.
constexpr RuleLine kF2Rules[] = {
    {6, kBright, {33, " SERIE DISETANEA "_pc}},
    {11, kBright, {33, " SERIE COETANEA "_pc}},
    {15, kBright},
};
constexpr FixedText kF3Texts[] = {
    {5, 2, kBright, " classe diam.                 P I E D I L I S T A "_pc},
    {5, 68, kPlain, "│ Totali"_pc},
};
// The crosses must keep the column of the bar in kF3Texts, 68. They are written as raw bytes
// because `_pc` has no case for crosses and tees and would not compile them.
constexpr RuleLine kF3Rules[] = {
    {4, kPlain, {68, "\xC5"}},
    {22, kPlain, {68, "\xC5"}},
};
// "classe diam." fills columns 3 to 14, so the cyan heading starts right after it at 15. The bar
// at 67 is put after the heading and meets the crosses of kF4Rules.
constexpr FixedText kF4Texts[] = {
    {5, 3, kBright, "classe diam."_pc},
    {5, 15, kOnCyan, "        P I E D I L I S T A      C U B A T O         "_pc},
    {5, 67, kPlain, "│  Totali mc."_pc},
};
constexpr RuleLine kF4Rules[] = {
    {4, kPlain, {67, "\xC5"}},
    {22, kPlain, {67, "\xC5"}},
};
// Drawn after the fields, so it stays on top of any field area that reaches these cells.
constexpr FixedText kF4After[] = {{23, 2, kBright, " Totali mc."_pc}};
// Tees on row 6 open two column lines at 38 and 55. On row 8 the one at 38 ends in an upward tee,
// while the one at 55 passes through a cross and has bars again on rows 17 to 23 in kF5Texts.
constexpr RuleLine kF5Rules[] = {
    {3, kPlain},
    {6, kPlain, {38, "\xC2"}, {55, "\xC2"}},
    {8, kPlain, {38, "\xC1"}, {55, "\xC5"}},
};
constexpr FixedText kF5Texts[] = {
    {7, 38, kPlain, "│"_pc},  {7, 55, kPlain, "│"_pc},  {17, 55, kPlain, "│"_pc},
    {18, 55, kPlain, "│"_pc}, {19, 55, kPlain, "│"_pc}, {20, 55, kPlain, "│"_pc},
    {21, 55, kPlain, "│"_pc}, {22, 55, kPlain, "│"_pc}, {23, 55, kPlain, "│"_pc},
};
// "BOSCO REALE" takes columns 42 to 52, between the bars at 38 and 55; the second heading starts
// to the right of 55.
constexpr FixedText kF5After[] = {
    {7, 42, kBright, "BOSCO REALE"_pc},
    {7, 58, kBright, "MODELLO COLTURALE"_pc},
};
// Rows 5, 14 and 19 each carry a plain rule directly above a titled one, making a double band over
// each section. Row 23 closes the last section just above the frame's bottom line.
constexpr RuleLine kF6Rules[] = {
    {5, kBright},
    {14, kBright},
    {19, kBright},
    {23, kBright},
    {6, kBright, {4, " PIANO DEI TAGLI PER LA FUSTAIA "_pc}},
    {15, kBright, {4, " PRESCRIZIONI PER IL CEDUO SOTTOPOSTO "_pc}},
    {20, kBright, {4, " OPERE DI MIGLIORIA (A CARICO DELLA FUSTAIA ) "_pc}},
};
// Rules five rows apart leave four rows for each section, the last being rows 20 to 23. The
// section names line up at column 24.
constexpr RuleLine kC2Rules[] = {
    // " CEDUO A REGIME " and " PRIMA PRESA " share one rule, three line characters apart.
    {4, kBright, {5, " CEDUO A REGIME "_pc}, {24, " PRIMA PRESA "_pc}},
    {9, kBright, {24, " SECONDA PRESA "_pc}},
    {14, kBright, {24, " TERZA PRESA "_pc}},
    {19, kBright, {24, " QUARTA PRESA "_pc}},
};
constexpr RuleLine kC3Rules[] = {
    {4, kBright, {5, " CEDUO DA CONVERTIRE - PRIMA PRESA "_pc}},
    {9, kBright, {5, " CEDUO DA CONVERTIRE - SECONDA PRESA "_pc}},
    {14, kBright, {5, " CEDUO IN INVECCHIAMENTO O AD EVOLUZIONE NATURALE "_pc}},
    {17, kBright},
};
// The general title on row 4 sits directly above the first section's rule. From row 5 on, rules
// come every four rows and leave three free rows each; the totals have rows 22 and 23.
constexpr RuleLine kC4Rules[] = {
    {4, kBright, {5, " PRESCRIZIONI PER IL CEDUO A REGIME "_pc}},
    {5, kBright, {5, " PRIMA PRESA "_pc}},
    {9, kBright, {5, " SECONDA PRESA "_pc}},
    {13, kBright, {5, " TERZA PRESA "_pc}},
    {17, kBright, {5, " QUARTA PRESA "_pc}},
    {21, kBright, {5, " T O T A L I  "_pc}},
};
// Each of the two sections has four free rows, 8 to 11 and 13 to 16, and the totals have 18 and
// 19. Moving a rule means moving the fields of this mask in the field table too.
constexpr RuleLine kC5Rules[] = {
    {6, kBright, {5, " PRESCRIZIONI PER IL CEDUO DA CONVERTIRE "_pc}},
    {7, kBright, {5, " PRIMA PRESA "_pc}},
    {12, kBright, {5, " SECONDA PRESA "_pc}},
    {17, kBright, {5, " T O T A L I  "_pc}},
    {20, kBright},
    {21, kBright, {5, " O P E R E    D I    M I G L I O R I A "_pc}},
};
// This mask uses Titles::kNone and writes its own title lines. The prompt on row 10 is 47
// characters long from column 5, so the inverse text follows directly at 52.
constexpr FixedText kStartTexts[] = {
    {1, 20, kBright, " REGIONE DEL KORBAL - BOSCANDIA"_pc},
    {2, 14, kBright, " DORMELLO - Q.V.T. "_pc},
    {10, 5, kPlain, "FORMA DI GOVERNO nuove particelle da inserire: "_pc},
    {10, 52, kInverse, " FUSTAIA-INCOLTO-PRATERIA "_pc},
    {15, 22, kBright, "            Attendere  ! ! !"_pc},
    {22, 22, kBlinking, "CARICAMENTO INDICI E TABELLE IN CORSO"_pc},
};
// These texts must come after the frames, because headings and tees are written over the frame
// lines. A separator runs down its panel and ends in a tee on the next line: the one at column 40
// covers rows 6 to 11 and ends on row 12. The heading on row 22 fills columns 27 to 52 and so
// leaves the tees at 25 and 55 alone.
constexpr FixedText kSelectionTexts[] = {
    {1, 1, kBright, "REGIONE DEL KORBAL-BOSCANDIA-DORMELLO - Q.V.T."_pc},
    {2, 8, kBright, " SELEZIONE: determinazione di caratteri per prospetti di riepilogo "_pc},
    {3, 5, kBright, " LISTA DEI CODICI DELLE ENTITA` SCELTE PER LE AGGREGAZIONI TERRITORIALI "_pc},
    {5, 18, kBright, " CARATTERISTICHE INDIVIDUABILI CON RANGE "_pc},
    {13, 21, kBright, "COMPOSIZIONE ARBOREA DEL SOPRASSUOLO"_pc},
    {16, 18, kBright, " CARATTERISTICHE INDIVIDUABILI CON VALORE UNICO "_pc},
    {22, 27, kBright, " GESTIONE PIANO DEI TAGLI "_pc},
    // Column separators of the panels.
    {6, 40, kBright, "│"_pc},
    {7, 40, kBright, "│"_pc},
    {8, 40, kBright, "│"_pc},
    {9, 40, kBright, "│"_pc},
    {10, 40, kBright, "│"_pc},
    {11, 40, kBright, "│"_pc},
    {12, 40, kBright, "\xC1"},
    {14, 20, kBright, "│"_pc},
    {14, 57, kBright, "│"_pc},
    {15, 20, kBright, "\xC1"},
    {15, 57, kBright, "\xC1"},
    {17, 25, kBright, "│"_pc},
    {18, 25, kBright, "│"_pc},
    {19, 25, kBright, "│"_pc},
    {20, 25, kBright, "│"_pc},
    {21, 25, kBright, "│"_pc},
    {17, 55, kBright, "│"_pc},
    {18, 55, kBright, "│"_pc},
    {19, 55, kBright, "│"_pc},
    {20, 55, kBright, "│"_pc},
    {21, 55, kBright, "│"_pc},
    {22, 25, kBright, "\xC1"},
    {22, 55, kBright, "\xC1"},
    {23, 51, kBright, "│"_pc},
    {24, 51, kBright, "\xCF"},
};
// The plus-minus signs over the exposure signs, in the colours of an input area.
constexpr FixedText kSelectionAfter[] = {
    {7, 26, kInverse, "\xF1"},
    {7, 35, kInverse, "\xF1"},
};

// The order here is the drawing order. Omitted trailing members are empty spans; a mask with texts
// but no rules needs `{}` in the rules' place, or its texts would be taken for rules. An empty id
// makes DrawMask skip both the fields and the label on row 24.
constexpr std::array kLayouts = {
    MaskLayout{"DATIQVT\\MASC-F1.MAS", " F1", kDoubleFrom3, Titles::kA, true, false},
    MaskLayout{"DATIQVT\\MASC-F2.MAS", " F2", kDoubleFrom1, Titles::kB, true, false, kF2Rules},
    MaskLayout{"DATIQVT\\MASC-F3.MAS", " F3", kDoubleFrom1, Titles::kB, true, false, kF3Rules,
               kF3Texts},
    MaskLayout{"DATIQVT\\MASC-F4.MAS", " F4", kDoubleFrom1, Titles::kB, true, false, kF4Rules,
               kF4Texts, kF4After},
    MaskLayout{"DATIQVT\\MASC-F5.MAS", " F5", kDoubleFrom1, Titles::kB, true, false, kF5Rules,
               kF5Texts, kF5After},
    MaskLayout{"DATIQVT\\MASC-F6.MAS", " F6", kDoubleFrom3, Titles::kA, true, false, kF6Rules},
    MaskLayout{"DATIQVT\\MASC-C1.MAS", " C1", kDoubleFrom3, Titles::kA, true, false},
    MaskLayout{"DATIQVT\\MASC-C2.MAS", " C2", kDoubleFrom1, Titles::kB, true, false, kC2Rules},
    MaskLayout{"DATIQVT\\MASC-C3.MAS", " C3", kDoubleFrom1, Titles::kB, true, false, kC3Rules},
    MaskLayout{"DATIQVT\\MASC-C4.MAS", " C4", kDoubleFrom2, Titles::kA, true, true, kC4Rules},
    MaskLayout{"DATIQVT\\MASC-C5.MAS", " C5", kDoubleFrom3, Titles::kA, true, true, kC5Rules},
    MaskLayout{
        "DATIQVT\\MASC-F.MAS", "", kDoubleFrom2, Titles::kNone, false, false, {}, kStartTexts},
    MaskLayout{"DATIQVT\\MASC-R.MAS",
               " SR",
               kSelectionFrames,
               Titles::kNone,
               false,
               true,
               {},
               kSelectionTexts,
               kSelectionAfter},
};

}  // namespace

std::span<const MaskLayout> MaskLayouts() { return kLayouts; }

}  // namespace qvt
