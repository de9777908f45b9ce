#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "archive/archive_fixture.h"
#include "platform/errors.h"
#include "platform/store.h"

namespace qvt {
namespace {

using testing::ArchivePc;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::StandInRuns;
using testing::TestPlot;

using Runs = std::vector<std::string>;

// The keys that bring the menu from option 1 to option n.
std::string To(int n) {
  // The steps are relative to the current option: To(n) moves n - 1 down, and To(1) is empty. From
  // option 6, where a refusal leaves the cursor, To(4) therefore reaches option 9.
  std::string keys;
  for (int i = 1; i < n; ++i) keys += "{Down}";
  return keys;
}

class ArchiveMenuTest : public ::testing::Test {
 protected:
  std::vector<PlotRecord> Plots(int count) {
    std::vector<PlotRecord> plots;
    for (int n = 0; n < count; ++n) {
      // Adding 1000 and cutting the first digit pads n to three digits: n = 7 gives "1007", then
      // "007", then the number "10070". The numbers are distinct and ascending up to n = 999; from
      // 1000 on they would repeat.
      const std::string number = "1" + std::to_string(1000 + n).substr(1) + "0";
      plots.push_back(TestPlot("101_1", number, "1", "Localita " + std::to_string(n)));
    }
    return plots;
  }
  std::set<std::string> StoredPlots() {
    // Holds the full bytes of the records, so comparing two sets shows a changed plot as well as a
    // lost one. The order of the walk plays no part.
    std::set<std::string> plots;
    OpenPlotDatabase(pc.machine);
    IndexedTableStore& store = pc.machine.store();
    for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) plots.insert(store.Retrieve(1));
    store.Close(1);
    return plots;
  }
  std::vector<std::string> PlanCodes() {
    // Opens the code table itself and closes it again before returning, so that a later run of the
    // menu does not start with the file open from here.
    OpenCodeTable(pc.machine.store());
    std::vector<std::string> codes;
    for (const CodeRecord& code : CodesOfType(pc.machine.store(), 'A')) {
      codes.push_back(code.TrimmedCode());
    }
    pc.machine.store().Close(kCodeTableFile);
    return codes;
  }
  // Bytes taken on drive C, counted in whole blocks of 512: a file of 513 bytes counts (513 + 511)
  // / 512 * 512 = 1024, an empty one 0. The file that sets the disk size is left out, so writing
  // it does not alter the sum it was computed from.
  std::int64_t UsedOnDriveC() const {
    std::int64_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(pc.home.path() / "C")) {
      if (entry.is_regular_file() && entry.path().filename() != ".qvt-disk-size") {
        used += static_cast<std::int64_t>((entry.file_size() + 511) / 512 * 512);
      }
    }
    return used;
  }

  // GoogleTest builds a new fixture for each test, and the constructor of ArchivePc empties the
  // static list behind StandInRuns, so the runs noted by one test do not count in the next.
  ArchivePc pc;
};

TEST_F(ArchiveMenuTest, TwelveLabelsFitTheBoxAndTheArrowsWrapRound) {
  // From option 1, {Up} wraps to 12; the two {Down} then wrap to 1 and go on to 2. The three {F10}
  // keep the menu at options 1, 12 and 2.
  pc.console.Type("{F10}{Up}{F10}{Down}{Down}{F10}{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(StandInRuns(), Runs{"MENU0QVT"});
  ASSERT_EQ(pc.pages.size(), 3u);
  const auto rows = [](const std::string& page) {
    std::vector<std::string> lines;
    // Relies on a newline after the last row too: without it, end would be npos, at would wrap to
    // 0 and the loop would start over. The rows count from 0, so option 1 is on row 10 and option
    // 12 on row 10 + 11 = 21.
    for (std::size_t at = 0; at < page.size();) {
      const std::size_t end = page.find('\n', at);
      lines.push_back(page.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  };
  const std::vector<std::string> first = rows(pc.Page(0));
  EXPECT_THAT(first[10],
              HasSubstr("║>>>  DATI tipo «PC»: IMPORTAZIONE NELL'ARCHIVIO/SCHEDE (.DAT)║"));
  EXPECT_THAT(first[21],
              HasSubstr("║      AGGIORNAMENTO LISTE CODICI DEI PIANI DI ASSESTAMENTO   ║"));
  EXPECT_THAT(first[24], HasSubstr(" ESC per ritornare al Menù iniziale "));
  EXPECT_THAT(rows(pc.Page(1))[21], HasSubstr("║>>>   AGGIORNAMENTO LISTE CODICI"));  // up from 1
  EXPECT_THAT(rows(pc.Page(2))[11], HasSubstr("║>>>  DATI tipo «PC»: ESTRAZIONE"));   // 12, 1, 2
}

// The options that start a program of their own: each after "S", each program starting the
// menu again at option 1.
TEST_F(ArchiveMenuTest, StartsTheProgramsOfTheOptionsAfterS) {
  testing::WritePlans(pc.machine, {{"101_1", "Bosco delle Lame"}});
  testing::StorePlots(pc.machine, {TestPlot("101_1", "10010")});
  const struct {
    int option;
    const char* leave;  // the keys that leave the program
    const char* seen;   // on its first screen
  } cases[] = {
      {1, "{Esc}", "IMPORTAZIONE: SCELTA DEL PIANO DI ASSESTAMENTO"},
      {2, "{Esc}", "ESTRAZIONE: SCELTA DEL PIANO DI ASSESTAMENTO"},
      {3, "x", "DATIQVT\\S3NT:    N O N    T R O V A T O !!!"},
      {4, "{Esc}", "ESTRAZIONE PER ESPORTAZIONE SU DPS6:  SCELTA DEL PIANO"},
      {5, "{Esc}", "ESTRAZIONE PER REVISIONI: SCELTA DEL PIANO DI ASSESTAMENTO"},
  };
  std::string script;
  // To(c.option) counts from option 1 each time, which holds because the program just left has
  // started the menu afresh. Odd options are confirmed with "s" and even ones with "S", so both
  // cases of the letter are tried. Each round keeps one page, so page i belongs to cases[i], and
  // the last {F10} adds the menu itself.
  for (const auto& c : cases) {
    script += To(c.option) + "{Enter}" + (c.option % 2 ? "s" : "S") + "{F10}" + c.leave;
  }
  pc.console.Type(script + "{F10}{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(StandInRuns(), Runs{"MENU0QVT"});
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_THAT(pc.Page(i), HasSubstr(cases[i].seen)) << cases[i].option;
  }
  EXPECT_THAT(pc.Page(std::size(cases)), HasSubstr("║>>>  DATI tipo «PC»: IMPORTAZIONE"));
}

TEST_F(ArchiveMenuTest, AnyKeyButSRefusesWithTheToneAndKeepsTheOption) {
  // The first {F10} keeps the question, the second the menu after the "n", still on option 4. The
  // tones are compared as a full list below, so a second tone would fail the test as well.
  pc.console.Type(To(4) + "{Enter}{F10}n{F10}{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(StandInRuns(), Runs{"MENU0QVT"});
  EXPECT_THAT(pc.Page(0), HasSubstr("(su files DATIQVT\\S3xxx_x.DPS e DATIQVT\\PL3xxx_x.DPS)"));
  EXPECT_THAT(pc.Page(0), HasSubstr("o incolte poichè sono le sole gestibili da DPS6)."));
  EXPECT_THAT(pc.Page(0), HasSubstr("Si conferma la scelta? (S/N)"));
  EXPECT_THAT(pc.Page(1), HasSubstr("║>>>  (per DPS6)  ESTRAZIONE DA ARCHIVIO"));
  EXPECT_EQ(pc.console.Tones(), (std::vector<ToneRecord>{{300, 2}}));
}

TEST_F(ArchiveMenuTest, AMissingProgramIsReportedAndNothingStarts) {
  // Removing the .EXE file is enough to make a program missing: its entry in kArchivePrograms
  // stays, but the menu goes by the file on the disk.
  for (const char* name : {"IMPORQVT", "IMSPLQVT", "MASCHQVT"}) {
    fs::remove(pc.home.path() / "C/QVT" / (std::string(name) + ".EXE"));
  }
  // Option 1 goes back at once, option 3 waits for a key, option 11 asks nothing.
  pc.console.Type("{Enter}S{F10}" + To(3) + "{Enter}S{F10}x" + To(11 - 2) + "{Enter}{F10}x{Esc}");
  // The last stretch of the script is To(11 - 2), eight steps down, because the menu is still on
  // option 3 after its message: 3 + 8 = 11.
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(StandInRuns(), Runs{"MENU0QVT"});
  ASSERT_EQ(pc.pages.size(), 3u);
  EXPECT_THAT(pc.Page(0), HasSubstr("║>>>  DATI tipo «PC»: IMPORTAZIONE"));
  EXPECT_THAT(pc.Page(1), HasSubstr("IMSPLQVT.EXE:    N O N    T R O V A T O !!!"));
  EXPECT_THAT(pc.Page(2), HasSubstr("MASCHQVT.EXE:    N O N    T R O V A T O !!!"));
  EXPECT_THAT(pc.Page(2), Not(HasSubstr("Si conferma")));
}

TEST_F(ArchiveMenuTest, TheMasksAreDrawnAgainAndTheMenuComesBack) {
  const fs::path mask = pc.home.path() / "C/QVT/DATIQVT/MASC-F1.MAS";
  // Must be read before the file is removed: these bytes are what the drawing has to reproduce
  // exactly.
  const std::string installed = pc.home.Read("C/QVT/DATIQVT/MASC-F1.MAS");
  fs::remove(mask);
  pc.console.Type(To(11) + "{Enter}S{F10}{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(pc.home.Read("C/QVT/DATIQVT/MASC-F1.MAS"), installed);
  EXPECT_THAT(pc.Page(0), HasSubstr("║>>>  DATI tipo «PC»"));  // MASCHQVT started the menu
}

TEST_F(ArchiveMenuTest, RepairBringsBackTheReadablePlotsOfADamagedDatabase) {
  const std::vector<PlotRecord> plots = Plots(300);
  testing::StorePlots(pc.machine, plots);
  {
    // Opened for reading and writing together, because an output stream alone would empty the
    // file. The enclosing block closes the stream, so the damage is on the disk before the
    // database is read again.
    std::fstream file(pc.home.path() / "C/QVT/DATIQVT/DATITQVT.MDB",
                      std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(60 * 4096);
    const std::string garbage(3 * 4096, '\xA5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  // Proves that the overwritten pages are ones the walk needs; otherwise the checks after the
  // repair could pass on an undamaged database.
  EXPECT_THROW(StoredPlots(), StoreError);

  pc.console.Type(To(6) + "{Enter}{F10}S{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_THAT(pc.Page(0), HasSubstr("NON INTERROMPERE L'ESECUZIONE !!!"));
  EXPECT_THAT(pc.Page(0), HasSubstr("Si conferma la scelta? (S/N): "));
  EXPECT_TRUE(pc.home.Exists("C/QVT/DATIQVT/DATITQVT.DAN"));
  const std::set<std::string> stored = StoredPlots();
  std::set<std::string> originals;
  for (const PlotRecord& plot : plots) originals.insert(plot.Bytes());
  // Three pages hold at most six whole plots; every plot saved is one that was stored.
  EXPECT_GE(stored.size(), 294u);
  // Guards against a repair that makes up records from the garbage: the count above alone would
  // accept them.
  for (const std::string& plot : stored) EXPECT_TRUE(originals.contains(plot));
}

TEST_F(ArchiveMenuTest, RepairAndCompactionNeedThePlotDatabase) {
  // No "S" follows either {Enter}, since the refusal comes with a tone and without a question. The
  // cursor stays on 6, so To(4) goes three down, to option 9.
  pc.console.Type(To(6) + "{Enter}" + To(4) + "{Enter}{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(pc.TonesOf(300), 2);
  EXPECT_FALSE(pc.home.Exists("C/QVT/DATIQVT/DATITQVT.MDB"));
}

TEST_F(ArchiveMenuTest, CompactionRunsWhenTheDriveHoldsACopyAndNotWithLess) {
  testing::StorePlots(pc.machine, Plots(200));
  OpenPlotDatabase(pc.machine);
  // Takes the first plot away 150 times, leaving 50 of the 200. MoveFirst is called before each
  // Delete so that there is a current record to delete.
  for (int n = 0; n < 150; ++n) {
    pc.machine.store().MoveFirst(1);
    pc.machine.store().Delete(1);
  }
  pc.machine.store().Close(1);
  const std::set<std::string> kept = StoredPlots();
  const std::string database = "C/QVT/DATIQVT/DATITQVT.MDB";
  // The room needed is measured by this exact length. The disk size is set to the used bytes plus
  // size - 1, then plus size, so the free room lies on either side of the limit by a single byte.
  // UsedOnDriveC is called anew for the second case, as the first run may have changed other
  // files.
  const std::int64_t size = static_cast<std::int64_t>(fs::file_size(pc.home.path() / database));

  // One byte short of a copy: refused, the file untouched.
  pc.home.Write("C/.qvt-disk-size", std::to_string(UsedOnDriveC() + size - 1));
  pc.console.Type(To(9) + "{Enter}{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_EQ(pc.TonesOf(300), 1);
  EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(pc.home.path() / database)), size);

  // Exactly a copy's room: compacted.
  pc.home.Write("C/.qvt-disk-size", std::to_string(UsedOnDriveC() + size));
  pc.console.Type(To(9) + "{Enter}S{F10}x{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_THAT(pc.Page(0), HasSubstr("Battere un tasto qualsiasi per continuare"));
  EXPECT_THAT(pc.Page(0), HasSubstr("Archivio compattato: 50 record"));
  EXPECT_LT(static_cast<std::int64_t>(fs::file_size(pc.home.path() / database)), size);
  EXPECT_EQ(StoredPlots(), kept);
}

TEST_F(ArchiveMenuTest, TheCodeTableIsRebuiltFromTheCodeListAndThenRepaired) {
  int code_lines = 0;
  // Counts the lines that must become records: a line starting with "*" is a comment, and an empty
  // one holds no code. The repair has to report this same number.
  for (const std::string& line : SplitTextLines(pc.home.Read("C/QVT/DATIQVT/CODQVT.DAT"))) {
    code_lines += !line.empty() && line[0] != '*';
  }
  // Option 10, then option 8 on the table that the rebuild left open.
  pc.console.Type(To(10) + "{Enter}{F10}S{F10}x{Up}{Up}{Enter}S");
  pc.console.TypeAhead("{F10}");  // during the pause that follows the repair
  pc.console.Type("{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_THAT(pc.Page(0), HasSubstr("(dal file ASCII codqvt.dat al file ISAM codqvt.mdb)"));
  EXPECT_THAT(pc.Page(1), HasSubstr(" OPERAZIONI TERMINATE : battere un tasto qualsiasi"));
  EXPECT_THAT(pc.Page(2), HasSubstr("RIGENERAZIONE ARCHIVIO CODICI"));
  EXPECT_THAT(pc.Page(2), HasSubstr("integro: " + std::to_string(code_lines) + " record"));
  EXPECT_EQ(PlanCodes(), (std::vector<std::string>{"001_1", "002_1", "003_1"}));
}

TEST_F(ArchiveMenuTest, AFailedRebuildIsReportedAndTheOldTableStays) {
  testing::WritePlans(pc.machine, {{"101_1", "Bosco delle Lame"}});
  pc.home.Write("C/QVT/DATIQVT/CODQVT.DAT",
                "* prova\r\nA,201_1   ,Uno\r\nA,201_1   ,Due\r\nR,0000000 ,Regione\r\n");
  pc.console.Type(To(10) + "{Enter}S{F10}x{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_THAT(pc.Page(0), HasSubstr("CODQVT.DAT riga 3"));
  EXPECT_THAT(pc.Page(0), HasSubstr("NON RIGENERATO"));
  EXPECT_THAT(pc.Page(0), Not(HasSubstr("OPERAZIONI TERMINATE")));
  EXPECT_EQ(PlanCodes(), (std::vector<std::string>{"101_1"}));
}

TEST_F(ArchiveMenuTest, WithoutTheCodeListTheRebuildIsNotOffered) {
  testing::WritePlans(pc.machine, {{"101_1", "Bosco delle Lame"}});
  fs::remove(pc.home.path() / "C/QVT/DATIQVT/CODQVT.DAT");
  // The key after {F10} only dismisses the message; had the question been asked, its text would be
  // on page 0.
  pc.console.Type(To(10) + "{Enter}{F10}x{Esc}");
  EXPECT_EQ(pc.Run("MENUFQVT"), 0);
  EXPECT_THAT(pc.Page(0), HasSubstr("file CODQVT.DAT:    N O N    T R O V A T O !!!"));
  EXPECT_THAT(pc.Page(0), Not(HasSubstr("Si conferma")));
  EXPECT_EQ(PlanCodes(), (std::vector<std::string>{"101_1"}));
}

}  // namespace
}  // namespace qvt
