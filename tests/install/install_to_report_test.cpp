// From the floppies to a printed summary: the system is installed on a drive that holds only a
// plot database, its batch file starts it, and the summaries of the stored plots are printed to
// the text file through the main menu, the selection mask, the summary screens and the printer
// dialog, as a person would do it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "install/install_programs.h"
#include "install/installer_fixture.h"
#include "lib/lists/plot_fixture.h"
#include "lib/stand/stand_fixture.h"

namespace qvt {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::InstallerTest;
using ::testing::Not;
using testing::SetTexts;

std::string Repeat(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// Four plots of two plans: one callipered, one of uncultivated land without a survey, one
// estimated and one of coppice.
std::vector<PlotRecord> StoredPlots() {
  using namespace plot;
  PlotRecord callipered = testing::TestPlot("101_1", "10010", "1");
  SetTexts(callipered, {{STOT, "0100000"}, {SBOS, "00800"}, {SIMP, "00100"}, {SPNB, "00100"}});
  PlotRecord uncultivated = testing::TestPlot("101_1", "10020", "4");
  SetTexts(uncultivated, {{FRST, "INCOLTO"}, {STOT, "0040000"}, {SIMP, "00300"}, {SPNB, "00100"}});
  PlotRecord estimated = testing::TestPlot("202_1", "20010", "3");
  SetTexts(estimated, {{STOT, "0060000"}, {SBOS, "00500"}, {SIMP, "00100"}});
  PlotRecord coppice = testing::TestPlot("202_1", "20020", "5");
  SetTexts(coppice, {{STOT, "0030000"}, {SBOS, "00300"}});
  std::vector<PlotRecord> plots = {callipered, uncultivated, estimated, coppice};
  for (PlotRecord& p : plots) p.PrepareForSave();
  return plots;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(bytes.substr(at, end - at));
  }
  if (at < bytes.size()) lines.push_back(bytes.substr(at));
  return lines;
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& piece) {
  for (const auto& line : lines) {
    if (line.find(piece) != std::string::npos) return true;
  }
  return false;
}

TEST_F(InstallerTest, TheInstalledSystemPrintsTheSummariesOfThePlotsAlreadyOnTheDrive) {
  // The drive holds nothing but a plot database, stored through the record store.
  const fs::path program_dir = home.path() / "C" / "QVT";
  fs::create_directories(program_dir / "DATIQVT");
  testing::StorePlots(machine, StoredPlots());
  machine.store().CloseAll();
  const fs::path database = program_dir / "DATIQVT" / "DATITQVT.MDB";
  const std::string stored = Read(database);
  ASSERT_FALSE(stored.empty());
  std::vector<fs::path> before;
  for (const auto& entry : fs::recursive_directory_iterator(program_dir)) {
    before.push_back(fs::relative(entry.path(), program_dir));
  }
  ASSERT_THAT(before, ElementsAre("DATIQVT", fs::path("DATIQVT") / "DATITQVT.MDB"));

  // 720 Kb floppies laid out from the built image: two of programs, two of data, the last for
  // the plan files.
  LayOut(2);
  keys.Type(KeysUpToTheType(2) + "12345");
  ASSERT_EQ(Install(machine, {}).exit_code, 0);
  EXPECT_THAT(inserted, ElementsAre("PROGRAMMI-1", "PROGRAMMI-2", "DATI-1", "DATI-2", "DATI-3"));
  EXPECT_EQ(Read(database), stored);
  ASSERT_EQ(disks.CurrentDirectory(), "C:\\QVT");

  // QVT.BAT: the title, then the main menu; entry 6 and its confirmation.
  std::string script = Repeat("{Down}", 5) + "{Enter}S";
  // The selection mask, with no earlier selection: survey types 1 to 4 (the coppice plot stays
  // out), the other 42 criteria left open, the tally asked for, and the end of the mask.
  script += "14" + Repeat("{Enter}", 42) + "P{Enter}";
  // The six summary screens (no period was set), then any key for the print.
  script += Repeat(" ", 6) + " ";
  // STRIEQV1's printer dialog: another printer, the text file; then its four pages and the plot
  // list of STRIEQV2, each asked for.
  script += "a" + Repeat("S", 5);
  // Back at the menu: Esc and the confirmation end the system.
  script += "{Esc}S";
  keys.Type(script);
  machine.started_by_hand = false;
  EXPECT_EQ(RunCommand(machine, AllPrograms(), "QVT.BAT"), 0);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  // What the person saw on the way: the menu, the mask's end, the last summary screen with
  // the print question, the page questions and the menu's farewell.
  const std::string all = AllScreens();
  for (const std::string_view seen :
       {"ELABORAZIONI  ed  AGGREGAZIONI", "FINE MASCHERA:   battere  RETURN  per proseguire",
        "RIEPILOGO             6ª videata", "un tasto qualsiasi per STAMPA",
        "Di quale tipo di stampante si dispone ? :", "LISTA PART. SELEZIONATE - 4ª parte",
        "Ritorno al DOS"}) {
    EXPECT_NE(all.find(seen), std::string::npos) << seen;
  }
  EXPECT_EQ(all.find("Errore"), std::string::npos);

  // The report's pages in the text file, from the stored plots: three of the four selected,
  // 10 + 4 + 6 ha in all, 8 + 5 wooded on the surveyed two, 1 + 3 + 1 unproductive, 1 + 1
  // productive but not wooded, the one without a survey uncultivated.
  const auto lines = Lines(Read(program_dir / "DATIQVT" / "PRINTQVT.TXT"));
  ASSERT_FALSE(lines.empty());
  const std::string gap = std::string(23, ' ') + "|" + std::string(8, ' ');
  for (const std::string& expected : std::vector<std::string>{
           " ARVENISCO FORESTALE :                  P A R A M E T R I    D I    S E L E Z I O "
           "N E ",
           " Tipo di rilievo:          min.      1     max.      4 ",
           " Calcolo del piedilista:    P",
           " ARVENISCO FORESTALE :                                     R I E P I L O G O     1^ "
           "parte",
           "Codici:|0000000|",  // the region of the installed environment
           " Numero  totale  particelle : 3    " + gap + "Superficie    totale         : ha 20" +
               std::string(12, ' '),
           " Numero particelle boscate  : 2    " + gap + "Superficie   boscata         : ha 13" +
               std::string(12, ' ') + "65   %",
           " Numero partic. a prateria  : 0    " + gap + "Superficie improduttiva      : ha 5" +
               std::string(13, ' ') + "25   %",
           " Numero partic. improduttive: 1    " + gap + "Superficie prod. non boscata : ha 2" +
               std::string(13, ' ') + "10   %",
           " ARVENISCO FORESTALE :                                 RIEPILOGO dati FUSTAIA - 2^ "
           "parte ",
           " ARVENISCO FORESTALE :                                 LISTA PARTICELLE SELEZIONATE - "
           "4^ parte ",
           " Piano di Assestamento : 101_1",
           " 10010  10020 ",
           " Piano di Assestamento : 202_1",
           " 20010 ",
       }) {
    EXPECT_TRUE(AnyLineHas(lines, expected)) << expected;
  }
  EXPECT_FALSE(AnyLineHas(lines, "20020"));
  // The plot database is still the one that was there, byte for byte.
  EXPECT_EQ(Read(database), stored);
}

}  // namespace
}  // namespace qvt
