/*
 * Turns the class code in a plot's column into the fixed text printed for it. The tables pair a
 * column with its texts and its highest class; CodedText reads the column's digits through
 * SheetValue and picks from the table. The texts are cells of a sheet where more cells follow
 * directly, so a change in a text's length moves what stands to its right. Tables that borrow from
 * another one depend on the order of the definitions here.
 */
#include "sheets/coded_texts.h"

#include "lib/numbers/rounding.h"
#include "platform/cp437.h"

namespace qvt {
namespace coded {

using namespace plot;

// The byte F7 hex between the hour bounds: "≈" in code page 437.
const CodedTexts kInsolation{ASSO,
                             " < 800     hn./anno ",
                             {" < 800     hn./anno ",
                              " 800\xF7"
                              "1000  hn./anno ",
                              " 1000\xF7"
                              "1400 hn./anno ",
                              " 1400\xF7"
                              "1800 hn./anno ",
                              " > 1800    hn./anno "},
                             5,
                             true};
// Value 0 prints the text of class 1 here, as it does for the insolation; the tables below print
// blanks for it. A slope column left blank therefore reads " oltre 50°".
const CodedTexts kSlope{INCL,
                        " oltre 50°     "_pc,
                        {" oltre 50°     "_pc, " da 50° a 30°  "_pc, " da 30° a 20°  "_pc,
                         " da 20° a 10°  "_pc, " < 10° o piana "_pc},
                        5};
const CodedTexts kRock{
    ROMA,
    "                  ",
    {" Sfavorevole      ", " Moderatam. sfav. ", " Favorevole       ", " Molto favorevole "},
    4};
const CodedTexts kSoil{TSUO,
                       "                             ",
                       {"Umoc./sil./rankers/rendzina  ", "Evoluto (terre brune, ...)   ",
                        "Evid. eff. lisciv. / podsol. ", "Podsol tipico                ",
                        "Idromorfo/cond. da falde sup."},
                       5};
const CodedTexts kHumus{HUMU,
                        "                            ",
                        {"Molto gr.: mor fino / torba ", "Grezzo: torba / moder micog.",
                         "Mod. evol.: moder gr. / gem.", "Evoluto: moder zoogenico    "},
                        4};
const CodedTexts kDepth{
    PRSU,
    "               ",
    {"< di 30 cm.    ", "da 30 a 50 cm. ", "da 50 a 70 cm. ", "da 70 a 90 cm. ", " > di 90 cm.   "},
    5};
const CodedTexts kErosion{
    EROS,
    "                     ",
    {"Fino a roccia madre  ", "Asport. orizz. organ.", "Suolo decapitato     ",
     "Asport. lettiera     ", "Tracce di e. assenti "},
    5};
const CodedTexts kMoisture{
    UMID,
    "                 ",
    {"Suolo secco      ", "Suolo mod. secco ", "Suolo fresco     ", "Suolo umido      "},
    4};
const CodedTexts kHorizonBPh{PHOB,
                             "                    ",
                             {"< 5 / acido         ", "5 ÷ 6.5 / subacido  "_pc,
                              "6.5 ÷ 7.5 / neutro  "_pc, "> 7.5 / sub a.- alc."},
                             4};
// Copies the views of kHorizonBPh, so both pH cells share one wording. Objects in one source file
// are initialised from top to bottom, so the table copied from must stay above the one that copies
// it; otherwise it could be read while still empty. The same holds for kDistribution2, kRoad2 and
// kCoppiceHealth.
const CodedTexts kHumusPh{PHHU, kHorizonBPh.zero, kHorizonBPh.classes, 4};
const CodedTexts kGrazing{PASC,
                          "                            ",
                          {"Danni di entità nulla       "_pc, "Danni di entità scarsa      "_pc,
                           "Danni di entità media       "_pc, "Danni di entità forte       "_pc,
                           "Danni di entità molto forte "_pc},
                          5};
const CodedTexts kRegeneration{RINR,
                               "                      ",
                               {"Abbondante            ", "Sufficiente           ",
                                "Insufficiente         ", "Assente               "},
                               4};
const CodedTexts kDistribution1{DIST,
                                "                       ",
                                {"Allo scoperto          ", "In chiarie             ",
                                 "Ai margini del popolam.", "Sotto copertura        "},
                                4};
const CodedTexts kDistribution2{DIS2, kDistribution1.zero, kDistribution1.classes, 4};
const CodedTexts kIncrementMethod{
    METO, "         ", {"Stimato  ", "Schneider", "Controllo", "Susmel   ", "Altro    "}, 5};
const CodedTexts kRoughness{
    ACCI, "                     ", {"Assente    ", "Localizzata", "Parziale   ", "Prevalente "}, 4};
// With `last` at 2, the codes 3 to 9 also print "Presenti". The other four slots of the array stay
// empty views, and `last` keeps the index away from them.
const CodedTexts kLandslides{MOVF, "        ", {"Assenti ", "Presenti"}, 2};
const CodedTexts kAvalanches{VALA, "        ", {"Effetti assenti ", "Effetti presenti"}, 2};
const CodedTexts kRoad1{
    VIA1,
    "                 ",
    {"Assente          ", "Strada trattorab.", "Pista            ", "Camionabile      "},
    4};
const CodedTexts kRoad2{VIA2, kRoad1.zero, kRoad1.classes, 4};
const CodedTexts kInfrastructure{
    INFR, "                 ", {"Assenti          ", "Presenti         "}, 2};
// Fills the six slots of the array; a seventh class would need a larger array in CodedTexts.
const CodedTexts kInfrastructureKind{
    TIPO,
    "                 ",
    {"Pista da sci     ", "Impianto di ris. ", "Elettrodotto     ", "Acquedotto       ",
     "Edifici          ", "Altro            "},
    6};
const CodedTexts kTouristPressure{PRTU, "       ", {"Assente", "Scarsa ", "Media  ", "Forte  "}, 4};
const CodedTexts kTourismDamage{
    DATU, "          ", {"Assenti   ", "Scarsi    ", "Medi      ", "Forti     "}, 4};
const CodedTexts kHighForestHealth{
    SFFU,
    "                 ",
    {"Ottimo           ", "Buono            ", "Mediocre         ", "Scadente         "},
    4};
const CodedTexts kCoppiceHealth{SFCE, kHighForestHealth.zero, kHighForestHealth.classes, 4};
const CodedTexts kCoppiceBeneath{
    CEDU, "           ", {"Assente    ", "Localizzato", "Diffuso    "}, 3};

}  // namespace coded

double SheetValue(std::string_view stored) {
  double value = 0;
  for (const char c : stored) {
    // A blank does not end the number: "1 2" reads 12.
    if (c == ' ') continue;
    // Stops at the first other character and keeps what was read: "12,5" gives 12 and "-5" gives
    // 0, so the result is never negative.
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string_view CodedText(const CodedTexts& texts, const PlotRecord& record) {
  const auto value = Nearest(SheetValue(record.Text(texts.column(1))));
  // Guards the index below: with value 0 the subtraction would give -1, which turns into a huge
  // unsigned index.
  if (value < 1) return texts.zero;
  // For kLandslides a stored "7" is cut to 2, and less one gives index 1, "Presenti". The cut
  // needs `last` to lie between 1 and the number of texts filled in.
  return texts.classes[static_cast<std::size_t>(std::min<std::int64_t>(value, texts.last) - 1)];
}

}  // namespace qvt
