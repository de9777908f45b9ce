/*
 * Converts plot records to fixed-column text lines and back. A stand line follows kStandFields in
 * both directions, so an entry changed there changes export and import together; the layout of a
 * tally line is computed from a few constants. On import a raw line first goes through
 * ImportLineArea, and the key functions, ApplyStandLine and ReadTallyLine cut its result by
 * position. ReadTallyLine only splits the text and leaves plot records to its caller.
 */
#include "lib/records/outside_system_records.h"

#include "lib/numbers/digit_text.h"
#include "lib/numbers/number_text.h"
#include "platform/disks.h"

namespace qvt {
namespace {

using namespace plot;

// How a field travels: whole, as its last two characters (the shares after the first, which
// never reach 100), or as its first two (the potential stature in whole units, of tenths).
enum class Transfer { kWhole, kLastTwo, kWholeUnits };

struct StandField {
  int position;  // from 1
  Field field;
  Transfer transfer = Transfer::kWhole;
};

// Columns that no entry covers stay blank on export. What travels must end before the next
// position: PER(1) has room for three characters, 245 to 247, but PER(2) only for two, 251 and
// 252.
constexpr StandField kStandFields[] = {
    {1, SOTB},     {5, UNAM},
    {12, IGM1},    {15, IGM2},
    {18, PIAS},    {21, UNDS},
    {22, REVP},    {23, PAR1},
    {24, PAR2},    {27, SUBP},
    {28, LOCA},    {63, RCAT},
    {107, CFR(1)}, {111, CFR(2)},
    {115, CFR(3)}, {119, CFR(4)},
    {123, STOT},   {130, SIMP},
    {135, SBOS},   {140, SPNB},
    {145, SPEC},   {147, RIL1},
    {148, RIL2},   {173, FRST},
    {191, FUNZ},   {203, CING},
    {215, ALTI},   {219, AMIN},
    {223, AMAX},   {227, SESP},
    {228, GESP},   {231, ASSO},
    {232, INCL},   {233, ROMA},
    {234, TSUO},   {235, HUMU},
    {236, PRSU},   {237, EROS},
    {238, UMID},   {239, PHOB},
    {240, PHHU},   {241, PASC},
    {242, SPE(1)}, {245, PER(1)},
    {248, SPE(2)}, {251, PER(2), Transfer::kLastTwo},
    {253, SPE(3)}, {256, PER(3), Transfer::kLastTwo},
    {258, SPE(4)}, {261, PER(4), Transfer::kLastTwo},
    {263, STAT},   {265, SPOT, Transfer::kWholeUnits},
    {267, SCOL},   {269, DMAT},
    {271, ETAR},   {274, ETMN},
    {277, RINR},   {278, DIST},
    {279, NTD(1)}, {281, STD(1)},
    {284, NTD(2)}, {286, STD(2)},
    {289, NTD(3)}, {291, STD(3)},
    {294, NTD(4)}, {296, STD(4)},
    {299, NTD(5)}, {301, STD(5)},
    {304, NTD(6)}, {306, STD(6)},
    {309, NTD(7)}, {311, STD(7)},
    {314, NTC(1)}, {316, STC(1)},
    {319, NTC(2)}, {321, STC(2)},
    {324, NTC(3)}, {326, STC(3)},
    {329, NTC(4)}, {331, STC(4)},
    {334, NTC(5)}, {336, STC(5)},
    {339, NTC(6)}, {341, STC(6)},
    {344, ACCI},   {345, MOVF},
    {346, VALA},   {347, VIA1},
    {348, KIL1},   {351, INFR},
    {352, TIPO},   {353, PRTU},
    {354, DATU},   {355, SFFU},
    {356, PROF},   {361, PROU},
    {364, INCR},   {366, METO},
    {367, CEDU},   {368, SDCE},
    {371, MSCE},   {376, SFCE},
};

constexpr int kTravelWidth = 2;  // of the fields that do not travel whole

// The width in the line, which may be less than in the record; with the record's width
// ApplyStandLine would read into the following field.
int TravelWidth(const StandField& entry) {
  return entry.transfer == Transfer::kWhole ? entry.field.Width() : kTravelWidth;
}

constexpr int kTallyYear = 11;
constexpr int kTallySpeciesAt = 13;
// Columns 13 to 30 before it leave room for six species codes of 3.
constexpr int kTallyCellsAt = 31;
constexpr int kSpeciesWidth = 3;
constexpr int kCellWidth = 4;

int CellPosition(int species, int diameter_class) {
  // A species has a block of 64 columns, room for 16 cells of 4. Species 2, class 3 starts at 31 +
  // 64 + 8 = 103.
  return kTallyCellsAt + 64 * (species - 1) + kCellWidth * (diameter_class - 1);
}

std::string FixedLine(std::string line, int length) {
  // The length includes the carriage return and line feed, so the text itself is cut or padded to
  // two less.
  line.resize(length - 2, ' ');
  return line + "\r\n";
}

void Place(std::string& line, int position, std::string_view text) {
  // Overwrites without moving what follows, provided the line already reaches past the text; this
  // is why both export functions start from a full line of blanks.
  line.replace(position - 1, text.size(), text);
}

}  // namespace

std::string StandFileName(std::string_view pias, std::string_view revp) {
  // "001" and "A" give S3001_A.DPS.
  std::string name = "S3" + std::string(pias) + "_" + std::string(revp) + ".DPS";
  Disks::CheckFileName(name);
  return name;
}

std::string TallyFileName(std::string_view pias, std::string_view revp) {
  std::string name = "PL3" + std::string(pias) + "_" + std::string(revp) + ".DPS";
  Disks::CheckFileName(name);
  return name;
}

std::string StandExportLine(const PlotRecord& plot) {
  std::string line(kStandLineLength - 2, ' ');
  for (const StandField& entry : kStandFields) {
    std::string_view text = plot.Text(entry.field);
    // A share "025" travels as "25"; ApplyStandLine puts the leading 0 back.
    if (entry.transfer == Transfer::kLastTwo) text = text.substr(text.size() - kTravelWidth);
    // The tenths are lost here: "235" travels as "23" and comes back as 23 whole units.
    if (entry.transfer == Transfer::kWholeUnits) text = text.substr(0, kTravelWidth);
    Place(line, entry.position, text);
  }
  return FixedLine(line, kStandLineLength);
}

std::string TallyExportLine(const PlotRecord& plot) {
  std::string line(kTallyLineLength - 2, ' ');
  Place(line, 1, plot.Key());
  Place(line, kTallyYear, plot.Text(ANNO));
  for (int species = 1; species <= kTallySpecies; ++species) {
    Place(line, kTallySpeciesAt + kSpeciesWidth * (species - 1), plot.Text(SPE(species)));
    for (int diameter_class = 1; diameter_class <= kDiameterClasses; ++diameter_class) {
      Place(line, CellPosition(species, diameter_class), plot.Text(NA(species, diameter_class)));
    }
  }
  return FixedLine(line, kTallyLineLength);
}

std::string ImportLineArea(std::string_view line) {
  std::string area(line.substr(0, kImportLineLength));
  // Padding a short line lets the later cuts by position find blanks instead of starting past the
  // end, where substr throws.
  area.resize(kImportLineLength, ' ');
  return area;
}

// The listed fields are all overwritten, even where the line is blank; the record's other fields
// keep their values.
void ApplyStandLine(std::string_view area, PlotRecord& plot) {
  for (const StandField& entry : kStandFields) {
    const std::string_view text = area.substr(entry.position - 1, TravelWidth(entry));
    switch (entry.transfer) {
      case Transfer::kWhole:
        plot.SetText(entry.field, text);
        break;
      case Transfer::kLastTwo:
        plot.SetText(entry.field, "0" + std::string(text));
        break;
      case Transfer::kWholeUnits:
        // Whole units become the tenths that the column holds; no figure stays blank.
        if (text.find_first_of("0123456789") == std::string_view::npos) {
          // Val would read a blank as 0, so this case keeps a missing stature apart from a stature
          // of 0.
          plot.SetText(entry.field, "");
        } else {
          plot.SetDigits(entry.field, Val(text));
        }
        break;
    }
  }
  // Must follow the loop, which copies column 21 of the line into UNDS; the record then holds "_"
  // whatever the line had there.
  plot.SetText(UNDS, "_");
}

// Columns 18 to 27, from PIAS to SUBP, as they stand in the line: column 21 is not forced to "_"
// here.
std::string_view StandLineKey(std::string_view area) { return area.substr(17, 10); }
std::string_view TallyLineKey(std::string_view area) { return area.substr(0, 10); }

TallyLine ReadTallyLine(std::string_view area) {
  TallyLine line;
  line.key = TallyLineKey(area);
  // Positions count from 1 and substr from 0, hence the 1 taken off here and in the cuts below.
  line.year = area.substr(kTallyYear - 1, 2);
  for (int species = 1; species <= kTallySpecies; ++species) {
    line.species[species - 1] =
        area.substr(kTallySpeciesAt - 1 + kSpeciesWidth * (species - 1), kSpeciesWidth);
    for (int diameter_class = 1; diameter_class <= kDiameterClasses; ++diameter_class) {
      line.cells[species - 1][diameter_class - 1] =
          area.substr(CellPosition(species, diameter_class) - 1, kCellWidth);
    }
  }
  return line;
}

}  // namespace qvt
