// The mask files: their format, what MASCHQVT draws into them, the loader, and the field-range
// listing of INDEFQVT.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/records/field_definition.h"
#include "lib/records/mask_screen.h"
#include "masks/mask_drawing.h"
#include "masks/mask_layouts.h"
#include "platform/errors.h"
#include "support/test_pc.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using namespace definition;

constexpr std::uint8_t kInput = 0x70;  // black on white

// The cells without the header. The header names the video segment and so differs between
// adapters, while the cells can be compared.
std::string Image(const std::string& bytes) { return bytes.substr(kMaskHeaderLength); }
// Rows and columns count from 1, and each cell takes two bytes, the character first. Row 24,
// column 3 is cell 23 * 80 + 2 = 1842, so its character lies 3684 bytes after the header. The
// result is unsigned so that characters above 0x7F compare equal to constants such as 0xF1.
std::uint8_t CharAt(const std::string& file, int row, int column) {
  return static_cast<std::uint8_t>(file[kMaskHeaderLength + 2 * ((row - 1) * 80 + column - 1)]);
}
std::uint8_t AttrAt(const std::string& file, int row, int column) {
  return static_cast<std::uint8_t>(file[kMaskHeaderLength + 2 * ((row - 1) * 80 + column - 1) + 1]);
}
// Index 0 of the result is column 1, so substr(2, ...) starts at column 3.
std::string RowOf(const std::string& file, int row) {
  std::string text;
  for (int column = 1; column <= 80; ++column) text += static_cast<char>(CharAt(file, row, column));
  return text;  // code page 437
}

TEST(MaskFiles, EveryMaskIsSavedWithItsHeaderAndShowsItsFields) {
  testing::TestHome home;
  const Disks disks(home.path());
  const auto fields = FieldDefinitionFile::Read(disks);
  for (const MaskLayout& layout : MaskLayouts()) {
    const std::string file = disks.Read(layout.file);
    // 7 bytes of header and 25 rows of 80 cells at two bytes each. The check stops the test here
    // because the reads below index the file without testing its length.
    ASSERT_EQ(file.size(), 4007u) << layout.file;
    // FD, segment B800 (no adapter file at installation), offset 0, length 4000.
    EXPECT_EQ(file.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\xA0\x0F", 7)) << layout.file;
    for (const FieldDefinition& field : fields.Records()) {
      // A layout without a mask id has no fields, so it must not pick up records whose own mask id
      // is empty.
      if (!field.Active() || field.MaskId() != layout.mask_id || layout.mask_id.empty()) continue;
      const std::string label(field.Label());
      // The label ends directly before the input area: five characters before column 20 begin in
      // column 15.
      const int start = field.Column() - static_cast<int>(label.size());
      for (std::size_t k = 0; k < label.size(); ++k) {
        EXPECT_EQ(CharAt(file, field.Row(), start + static_cast<int>(k)),
                  static_cast<std::uint8_t>(label[k]))
            << layout.file << " " << field.Code() << " label";
      }
      // InputCells counts the cells on the screen, the decimal comma included, so it can exceed
      // the field's width by one.
      for (int k = 0; k < field.InputCells(); ++k) {
        EXPECT_EQ(AttrAt(file, field.Row(), field.Column() + k), kInput) << field.Code();
      }
    }
  }
  const std::string f1 = disks.Read("DATIQVT\\MASC-F1.MAS");
  EXPECT_THAT(RowOf(f1, 1), HasSubstr(" REGIONE DEL KORBAL - BOSCANDIA"));
  EXPECT_THAT(RowOf(f1, 4), HasSubstr("Piano di assestamento n. ___"));
  EXPECT_EQ(RowOf(f1, 24).substr(2, 13), " maschera F1 ");
  EXPECT_THAT(RowOf(f1, 25), HasSubstr("RETURN per confermare"));
  EXPECT_EQ(RowOf(disks.Read("DATIQVT\\MASC-C4.MAS"), 24).substr(2, 14), " maschera  C4 ");
  const std::string start = disks.Read("DATIQVT\\MASC-F.MAS");
  EXPECT_THAT(RowOf(start, 10), HasSubstr(" FUSTAIA-INCOLTO-PRATERIA "));
  EXPECT_EQ(AttrAt(start, 22, 22), 0x87);  // blinking 7 on 0
  // The start mask carries no caption in row 24, unlike the masks with fields.
  EXPECT_THAT(RowOf(start, 24), Not(HasSubstr("maschera")));
  const std::string selection = disks.Read("DATIQVT\\MASC-R.MAS");
  EXPECT_EQ(CharAt(selection, 7, 26), 0xF1);  // the plus-minus signs over the exposure signs
  EXPECT_EQ(CharAt(selection, 24, 51), 0xCF);
}

// Three F1 fields, one inactive record and one field of F2, drawn on mask F1.
FieldDefinitionFile Fixture() {
  auto field = [](const char* code, int width, int factor, int row, const char* mask = "F1",
                  bool active = true) {
    FieldDefinition f;
    f.SetText(kActiveMark, active ? " " : "*");
    f.SetRight(kFieldCode, code);
    f.SetRight(kFieldWidth, std::to_string(width));
    f.SetRight(kDecimalFactor, std::to_string(factor));
    f.SetRight(kMaskId, mask);
    f.SetRight(kScreenRow, std::to_string(row));
    f.SetRight(kScreenColumn, "20");
    f.SetRight(kFieldLabel, std::string(code) + " ");
    return f;
  };
  // The first kMaskCount records are the place of the mask headers, so they are put in as blanks
  // and the fields follow after them.
  std::vector<FieldDefinition> records(kMaskCount);
  records.push_back(field("SBOS", 5, 100, 5));
  records.push_back(field("SPOT", 3, 10, 6));
  records.push_back(field("ALTI", 4, 1, 7));
  records.push_back(field("GONE", 4, 1, 8, "F1", false));
  records.push_back(field("STAT", 2, 1, 9, "F2"));
  return FieldDefinitionFile(std::move(records));
}

TEST(MaskDrawing, InputAreasShowTheirCommaAndOtherRecordsLeaveNoTrace) {
  testing::TestPc pc;
  DrawMask(pc.machine, MaskLayouts()[0], Fixture());
  const auto row = [&](int r) { return pc.machine.screen().RowText(0, r); };
  // Index 14 is column 15, where the label begins. The whole digits take columns 20 to 22, the
  // comma 23 and the decimals 24 and 25.
  EXPECT_EQ(row(5).substr(14, 12), "SBOS ___,__ ");  // width 5, factor 100: six cells
  EXPECT_EQ(row(6).substr(14, 10), "SPOT __,_ ");    // width 3, factor 10: four cells
  EXPECT_EQ(row(7).substr(14, 10), "ALTI ____ ");
  EXPECT_EQ(pc.CellAt(5, 23).attr, kInput);  // the comma is part of the input area
  EXPECT_EQ(pc.CellAt(5, 14).attr, 0x07);    // the label in 7 on 0
  // GONE is inactive and STAT belongs to F2, so rows 8 and 9 stay blank. Columns 1 and 80 are left
  // out of the comparison.
  EXPECT_EQ(row(8).substr(1, 78), std::string(78, ' '));
  EXPECT_EQ(row(9).substr(1, 78), std::string(78, ' '));
}

TEST(MaskLoader, LoadsTheImageOntoPageZeroAndRefusesADamagedFile) {
  testing::TestPc pc;
  pc.machine.screen().SetVisiblePage(0);
  LoadMaskScreen(pc.machine, "DATIQVT\\MASC-F2.MAS");
  EXPECT_THAT(pc.Row(1), HasSubstr("REGIONE DEL KORBAL - BOSCANDIA - DORMELLO -  Q.V.T."));
  EXPECT_THAT(pc.Row(6), HasSubstr(" SERIE DISETANEA "));
  // The first byte is the right one, FD, so the refusal has to come from the rest of the file,
  // which has 100 bytes instead of 4007.
  pc.home.Write("C/QVT/DATIQVT/MASC-X.MAS", std::string(100, '\xFD'));
  EXPECT_THROW(LoadMaskScreen(pc.machine, "DATIQVT\\MASC-X.MAS"), FileError);
}

TEST(MaskDrawingProgram, RedrawsTheMasksForTheAdapterAndStartsTheArchiveMenu) {
  testing::TestPc pc;
  // Kept before the file is emptied, to compare with the redrawn one at the end.
  const std::string installed = pc.home.Read("C/QVT/DATIQVT/MASC-C3.MAS");
  pc.home.Write("C/QVT/MODO-ADP.TMP", "3\r\n");  // Hercules: monochrome video memory
  // With the file emptied, whatever is read from it after the run must have been drawn by the run.
  pc.home.Write("C/QVT/DATIQVT/MASC-C3.MAS", "");
  // MASCHQVT goes on to this program when it has drawn the masks. Without it the run ends in an
  // error report, which explains the exit code other than 0 although the masks are written.
  std::filesystem::remove(pc.home.path() / "C/QVT/MENUFQVT.EXE");
  pc.console.Type("{Enter}");  // the key after the report that MENUFQVT is missing
  EXPECT_NE(pc.RunByHand("MASCHQVT"), 0);
  EXPECT_THAT(pc.Screen(), HasSubstr("MENUFQVT.EXE"));
  const std::string redrawn = pc.home.Read("C/QVT/DATIQVT/MASC-C3.MAS");
  // The words are stored low byte first: 00 B0 is segment B000 and A0 0F is 0FA0, or 4000. The
  // length 7 is given because the literal contains zero bytes, at which a plain C string would
  // end.
  EXPECT_EQ(redrawn.substr(0, 7), std::string("\xFD\x00\xB0\x00\x00\xA0\x0F", 7));
  EXPECT_EQ(Image(redrawn), Image(installed));
}

TEST(MaskDrawingProgram, ABadFieldTableIsReportedWithItsFileAndRecord) {
  testing::TestPc pc;
  std::string table = pc.home.Read("C/QVT/DATIQVT/DEFQVT.TAB");
  const int record = 20;
  // Records have a fixed length and count from 1, so record 20 starts after 19 others. Three
  // characters replace three, which keeps the later records in place; row 30 lies below the 25
  // rows of the screen.
  table.replace((record - 1) * kFieldRecordLength + kScreenRow.offset, 3, " 30");
  pc.home.Write("C/QVT/DATIQVT/DEFQVT.TAB", table);
  pc.console.Type("{Enter}");
  EXPECT_NE(pc.RunByHand("MASCHQVT"), 0);
  EXPECT_THAT(pc.Screen(), HasSubstr("defqvt.tab"));
  EXPECT_THAT(pc.Screen(), HasSubstr("record 20"));
}

// Each number is printed with a blank on both sides, at columns 1, 15 and 29. For 1, 13 and 15 the
// digits stand in column 4, columns 16 to 17 and columns 30 to 31. Each replacement is as long as
// what it replaces, so the line stays at 80 characters.
std::string ListingLine(int mask, int lowest, int highest) {
  std::string line(80, ' ');
  const std::string items[] = {"   " + std::to_string(mask) + " ",
                               " " + std::to_string(lowest) + " ",
                               " " + std::to_string(highest) + " "};
  line.replace(0, items[0].size(), items[0]);
  line.replace(14, items[1].size(), items[1]);
  line.replace(28, items[2].size(), items[2]);
  return line;
}

TEST(FieldRangeListing, ListsTheLowestAndHighestActiveRecordOfEachEntryMask) {
  testing::TestPc pc;
  // Records 13 and 15 of F1 with an F2 record between them, an inactive F1 record after,
  // a selection-mask record and a partial record at the end; the headers say nothing here.
  auto field = [](const char* mask, bool active = true) {
    FieldDefinition f;
    f.SetText(kActiveMark, active ? " " : "*");
    f.SetRight(kMaskId, mask);
    return f.Bytes();
  };
  // The asterisks also fill the active mark, so these records count as inactive, and the field
  // records begin at 13.
  std::string table = std::string(kMaskCount * kFieldRecordLength, '*');
  // Records 13 to 17 in this order, then 90 blanks that do not fill a record.
  table += field("F1") + field("F2") + field("F1") + field("F1", false) + field("SR") +
           std::string(90, ' ');
  pc.home.Write("C/QVT/DATIQVT/DEFQVT.TAB", table);
  EXPECT_EQ(pc.RunByHand("INDEFQVT"), 0);
  EXPECT_EQ(pc.Row(1).substr(0, 38), "CALCOLO VALORI INDICE MINIMO E MASSIMO");
  EXPECT_EQ(pc.Row(3).substr(0, 26), "       nel file DEFQVT.DAT");
  EXPECT_EQ(pc.Row(6).substr(0, 34), "Maschera n.   Minimo       Massimo");
  // The range runs from the lowest to the highest record, over the F2 record 14 in between; the
  // inactive record 16 does not extend it.
  EXPECT_EQ(pc.Row(7), ListingLine(1, 13, 15));
  EXPECT_EQ(pc.Row(8), ListingLine(2, 14, 14));
  // A mask without an active record is still listed, with 0 for both limits.
  EXPECT_EQ(pc.Row(17), ListingLine(11, 0, 0));
  EXPECT_EQ(pc.Row(21).substr(0, 59),
            "Ricordarsi di verificare la corrispondenza ad ogni modifica");
}

TEST(FieldRangeListing, InstalledRangesAgreeWithTheMaskHeaders) {
  testing::TestPc pc;
  const auto headers = FieldDefinitionFile::Read(pc.disks).MaskHeaders();
  EXPECT_EQ(pc.RunByHand("INDEFQVT"), 0);
  // F1 holds the 62 fields of the plot key, location, survey, site and species.
  EXPECT_EQ(pc.Row(7), ListingLine(1, 13, 74));
  // Mask k stands in row 6 + k of the listing, while headers counts from 0. The listing finds its
  // ranges by going through the records, so this holds only while the headers match the records.
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(pc.Row(6 + k), ListingLine(k, headers[k - 1].first, headers[k - 1].last));
  }
}

}  // namespace
}  // namespace qvt
