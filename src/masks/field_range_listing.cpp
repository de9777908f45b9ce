#include <array>
#include <string>

#include "lib/records/field_definition.h"
#include "masks/mask_programs.h"

namespace qvt {
namespace {

// The eleven entry masks; the selection mask has no entry program and is not listed.
constexpr int kEntryMasks = 11;

void PrintLine(TextScreen& screen, std::string_view text) {
  screen.Print(text);
  screen.NewLine();
}

// A number as the free number form prints it: a blank for the sign, the digits, a blank.
std::string FreeNumber(int value) { return " " + std::to_string(value) + " "; }

}  // namespace

Next RunFieldRangeListing(Machine& machine, std::string_view) {
  // The tool checks a file kept by hand, so it reads the records as they are, without the
  // checks of the field table reader.
  const std::string bytes = machine.disks().Read(kFieldDefinitionPath);
  TextScreen& screen = machine.screen();
  screen.Clear();
  PrintLine(screen, "CALCOLO VALORI INDICE MINIMO E MASSIMO");
  PrintLine(screen, "      per le varie maschere");
  PrintLine(screen, "       nel file DEFQVT.DAT");
  PrintLine(screen, "");
  PrintLine(screen, "");
  std::array<MaskRange, kEntryMasks> ranges{};
  const int count = static_cast<int>(bytes.size() / kFieldRecordLength);
  for (int number = 1; number <= count; ++number) {
    const FieldDefinition record(
        std::string_view(bytes).substr((number - 1) * kFieldRecordLength, kFieldRecordLength));
    if (!record.Active()) continue;
    const int mask = MaskHeaderNumber(record.MaskId());
    if (mask < 1 || mask > kEntryMasks) continue;
    MaskRange& range = ranges[mask - 1];
    if (range.first == 0) range.first = number;
    if (number > range.last) range.last = number;
  }
  PrintLine(screen, "Maschera n.   Minimo       Massimo");
  for (int k = 1; k <= kEntryMasks; ++k) {
    screen.Print("  " + FreeNumber(k));
    screen.NextZone();
    screen.Print(FreeNumber(ranges[k - 1].first));
    screen.NextZone();
    screen.Print(FreeNumber(ranges[k - 1].last));
    screen.NewLine();
  }
  for (int i = 0; i < 3; ++i) PrintLine(screen, "");
  PrintLine(screen, "Ricordarsi di verificare la corrispondenza ad ogni modifica");
  return Next::End();
}

}  // namespace qvt
