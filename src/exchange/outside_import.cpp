// IMSPLQVT: the files that the outside system returns, into the plot table: the stand lines
// (new plots, or the stand columns of stored ones), then the tallies, then the computed results.
// The three phases are one step in the store: a failure is reported and stores none of them.
#include <array>
#include <string>

#include "exchange/exchange_programs.h"
#include "exchange/stand_recoding.h"
#include "lib/exchange/archive_tool.h"
#include "lib/numbers/digit_text.h"
#include "lib/numbers/number_text.h"
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/boxes.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/qvtlib/file_test.h"
#include "lib/records/outside_system_records.h"
#include "lib/records/plot_table.h"
#include "platform/errors.h"

namespace qvt {
namespace {

using namespace plot;

constexpr int kErrorTone = 300;

struct ImportFile {
  std::string_view path;
  std::string_view missing;  // the message when it cannot be opened
};
constexpr ImportFile kStandFile{"DATIQVT\\S3NT", " file DATIQVT\\S3NT inesistente "};
constexpr ImportFile kTallyFile{"DATIQVT\\PL3NT", " file DATIQVT\\PL3NT inesistente "};
constexpr ImportFile kResultsFile{"DATIQVT\\L5NT", " file DATIQVT\\L5NT inesistente "};
// The order is fixed: Run reads the files by index and hands index 0 to the stand phase, 1 to the
// tally phase and 2 to the results phase.
constexpr std::array kImportFiles = {kStandFile, kTallyFile, kResultsFile};

// A result of the outside system: the number at a position of the results line, times the
// scale, goes into the column zero-filled (asterisks when it is too long for it).
struct ResultColumn {
  // Counted from 1, so position 11 is offset 10, just after the ten characters of the key.
  int position;
  Field field;
  double scale;
};
// The positions in the table lie at least this far apart, so no number reads into the next one.
constexpr int kResultWidth = 10;

// Characters 81 to 140 and 211 to 220 of the line belong to no entry and are passed over. VACD(n)
// stands at 221 + 10 * (n - 1), which puts VACD(16) at 371. As that number starts at offset 370,
// the line area has to hold at least 370 characters, or the substr in ResultsPhase throws.
constexpr std::array<ResultColumn, 30> kResultColumns = {{
    {11, NAUR, 1},        {21, NAUN, 1},        {31, DMAN, 1},        {41, ABUR, 10},
    {51, ABUN, 10},       {61, MAUR, 100},      {71, MAUN, 100},      {141, ICUR, 10},
    {151, VATP, 100},     {161, PRTN, 100},     {171, ICTR, 100},     {181, DMER, 10},
    {191, DMEN, 1},       {201, SPOT, 10},      {221, VACD(1), 100},  {231, VACD(2), 100},
    {241, VACD(3), 100},  {251, VACD(4), 100},  {261, VACD(5), 100},  {271, VACD(6), 100},
    {281, VACD(7), 100},  {291, VACD(8), 100},  {301, VACD(9), 100},  {311, VACD(10), 100},
    {321, VACD(11), 100}, {331, VACD(12), 100}, {341, VACD(13), 100}, {351, VACD(14), 100},
    {361, VACD(15), 100}, {371, VACD(16), 100},
}};

// The key of a line, and whether it names a plot: a plot number begins with a letter.
struct LineKey {
  std::string pias, revp, par1, par2, subp;
  // Splits by fixed offsets and leaves out the character at offset 3: "123/4A012b" gives pias 123,
  // revp 4, par1 A, par2 012 and subp b, so PlanCode is 123_4 and PlotNumber A012b. The parts are
  // copies, so the key passed in may be a temporary. A key shorter than nine characters makes
  // substr throw.
  explicit LineKey(std::string_view key)
      : pias(key.substr(0, 3)),
        revp(key.substr(4, 1)),
        par1(key.substr(5, 1)),
        par2(key.substr(6, 3)),
        subp(key.substr(9, 1)) {}
  // A blank number is turned down first, then one whose first character is not above '@', such as
  // a digit or a space. The unsigned cast lets bytes from 128 up count as above '@'; where char is
  // signed they would otherwise be negative and fail.
  bool NamesPlot() const {
    const std::string number = par1 + par2 + subp;
    if (number.find_first_not_of(' ') == std::string::npos) return false;
    return static_cast<unsigned char>(par1[0]) > '@';
  }
  // The values stand in the column order of the key index that Run selects, so Seek can pass them
  // on as they are.
  std::vector<std::string> Values() const { return {pias, revp, par1, par2, subp}; }
  std::string PlanCode() const { return pias + "_" + revp; }
  std::string PlotNumber() const { return par1 + par2 + subp; }
};

// Exactly two digits pass: "19" does, while "1 ", two spaces or an empty text do not, and
// StandPhase then writes 19.
bool HasCentury(std::string_view century) {
  return century.size() == 2 && century.find_first_not_of("0123456789") == std::string_view::npos;
}

class OutsideImport {
 public:
  explicit OutsideImport(Machine& machine)
      : machine_(machine), screen_(machine.screen()), store_(machine.store()) {}

  // Checks that the files are there, asks for confirmation, reads them and runs the phases; each
  // return leads back to kArchiveMenu. The plot table is not opened until the answer is yes and
  // all three files are in memory.
  Next Run() {
    machine_.SetScreenMode(0);
    screen_.SetColors(0, 0);
    screen_.ClearPage();
    int adapter_code = ReadAdapterCode(machine_);
    const ProgramKeys keys(machine_);
    machine_.ArmTrap(key::kF10, [this, &adapter_code] {
      OpenDosShell(machine_, DosShellStyle{}, adapter_code);
    });
    ShowStartScreen();
    // All three files must be present before the question is asked; a single missing one ends the
    // run.
    for (const ImportFile& file : kImportFiles) {
      if (FileExists(machine_, file.path) == 0) return ReportMissing(file);
    }
    machine_.CloseAllFiles();
    screen_.SetCursor(true);
    screen_.Put(15, 20, "                        Si conferma la scelta? (S/N) ", Attribute(15, 0));
    screen_.Locate(15, 73);
    if (!AnswerIsYes(machine_)) {
      machine_.Tone(kErrorTone, 2);
      machine_.CloseAllFiles();
      return Next::Program(std::string(kArchiveMenu));
    }
    std::array<std::vector<std::string>, 3> lines;
    for (std::size_t i = 0; i < kImportFiles.size(); ++i) {
      // Tested again, since a file may have gone while the question waited for its answer. Reading
      // ends before the transaction opens, so a file missing here leaves the table untouched.
      if (FileExists(machine_, kImportFiles[i].path) == 0) return Missing(kImportFiles[i]);
      lines[i] = SplitTextLines(machine_.disks().Read(kImportFiles[i].path));
    }
    machine_.CloseAllFiles();
    OpenPlotDatabase(machine_);
    // Seek looks plots up by their five key values, so this index has to be current before the
    // first phase.
    store_.SetIndex(kPlotTableFile, kPlotKeyIndex);
    bool stored = false;
    try {
      StoreTransaction transaction(store_, kPlotTableFile);
      // The stand lines go first because only they add plots. The other two phases update plots
      // they find and never insert, so if they ran earlier they would pass over the new ones.
      StandPhase(lines[0]);
      TallyPhase(lines[1]);
      ResultsPhase(lines[2]);
      transaction.Commit();
      // Reached only when Commit has returned. A StoreError from a phase or from Commit leaves the
      // flag false, and the closing line then omits OPERAZIONI TERMINATE.
      stored = true;
    } catch (const StoreError& error) {
      ReportStoreFailure(error);
    }
    screen_.SetColors(7, 0);
    machine_.Beep();
    screen_.NewLine();
    screen_.NewLine();
    screen_.NewLine();
    screen_.Locate(24, 5);
    // A failed import is never reported as done.
    screen_.Print(stored ? " OPERAZIONI TERMINATE : battere un tasto qualsiasi per continuare "
                         : " battere un tasto qualsiasi per continuare ");
    screen_.NewLine();
    return Finish();
  }

 private:
  void ShowStartScreen() {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    DrawBox(machine_, 15, 0, 0, kSingleLineBox, 1, 1, 80, 25);
    const std::uint8_t white = Attribute(15, 0);
    screen_.Put(3, 30, " REGIONE DEL KORBAL ", white);
    screen_.Put(5, 30, "BOSCANDIA", white);
    screen_.Put(7, 20, "DORMELLO", white);
    screen_.Put(10, 2, "                IMPORTAZIONE IN ARCHIVIO-SCHEDE DI FILES TIPO DPS6 ",
                white);
    screen_.Put(12, 2, "       (dai files ASCII S3NT, PL3NT e L5NT al file ISAM DATITQVT.MDB)    ",
                white);
    screen_.SetCursor(false);
  }

  // Serves the check made before the question: it names the absent file, waits for a key, then
  // goes on to Missing for the short message and the return.
  Next ReportMissing(const ImportFile& file) {
    machine_.CloseAllFiles();
    const std::uint8_t white = Attribute(15, 0);
    screen_.Put(18, 2, "                            Opzione non attivabile", white);
    machine_.Beep();
    screen_.Put(20, 2,
                "                 " + std::string(file.path) + ":    N O N    T R O V A T O !!!",
                white);
    screen_.Put(24, 2, " Battere un tasto qualsiasi per continuare", white);
    machine_.DiscardKeys();
    machine_.WaitKey();
    return Missing(file);
  }

  // Leaves for the menu without waiting for a key; a caller that wants a pause has to make it
  // first, as ReportMissing does.
  Next Missing(const ImportFile& file) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    screen_.Locate(12, 25);
    screen_.Print(file.missing);
    machine_.CloseAllFiles();
    return Next::Program(std::string(kArchiveMenu));
  }

  Next Finish() {
    // Keys typed while the import ran are dropped, so that they cannot dismiss the closing message
    // unread.
    machine_.DiscardKeys();
    machine_.WaitKey();
    machine_.CloseAllFiles();
    return Next::Program(std::string(kArchiveMenu));
  }

  // The stored plot of the key, or nullopt.
  std::optional<PlotRecord> Seek(const LineKey& key) {
    // A successful search also makes the plot the current record, the one that Update then
    // rewrites. Update is passed no key, so no other search may come between the two.
    store_.SeekEqual(kPlotTableFile, key.Values());
    if (store_.AtEnd(kPlotTableFile)) return std::nullopt;
    return PlotRecord(store_.Retrieve(kPlotTableFile));
  }

  // Adds or updates one plot for each stand line that names one. A stored plot keeps the columns
  // that the steps below do not set, because its record starts as a copy of the stored one. The
  // count rises before the key is tested, so the listing shows a line's place among all lines,
  // skipped ones included.
  void StandPhase(const std::vector<std::string>& lines) {
    screen_.SetColors(7, 0);
    screen_.ClearPage();
    screen_.Locate(1, 1);
    screen_.Print(" PARTICELLE IN IMPORTAZIONE : ");
    screen_.NewLine();
    screen_.NewLine();
    int count = 0;
    for (const std::string& line : lines) {
      ++count;
      const std::string area = ImportLineArea(line);
      const LineKey key(StandLineKey(area));
      if (!key.NamesPlot()) continue;
      const std::optional<PlotRecord> stored = Seek(key);
      // A new plot starts from the blank record, never from another plot's columns.
      PlotRecord record = stored.value_or(PlotRecord());
      ApplyStandLine(area, record);
      // Works on the stand as the line has left it, so it has to follow ApplyStandLine.
      RecodeUnsurveyedStand(record);
      // The century of a stored year stays; plots without one are of the 1900s.
      if (!stored || !HasCentury(stored->Text(AN19))) record.SetText(AN19, "19");
      record.SetText(CRLF, "\r\n");
      if (stored) {
        store_.Update(kPlotTableFile, record.Bytes());
      } else {
        store_.Insert(kPlotTableFile, record.Bytes());
      }
      PrintListingLine(machine_, count, key.PlanCode(), key.PlotNumber(),
                       stored ? "da S3NT - PREESISTENTE" : "da S3NT - NON PREESISTENTE");
      machine_.CheckTraps();
    }
  }

  void PhaseHeading(int foreground, int background, std::string_view text) {
    screen_.SetColors(foreground, background);
    machine_.Beep();
    screen_.NewLine();
    screen_.Print(text);
    screen_.NewLine();
    screen_.NewLine();
  }

  // Lines whose first three characters have no value above zero are skipped uncounted; lines that
  // pass this test but name no plot are counted and not listed. A tally for a plot that is not
  // stored is announced with a tone and passed over. That is no failure of the import: the phase
  // goes on and the rest can still be committed.
  void TallyPhase(const std::vector<std::string>& lines) {
    PhaseHeading(0, 7, "Caricamento dati di piedilista dal file DATIQVT\\PL3NT:");
    int count = 0;
    for (const std::string& line : lines) {
      const std::string area = ImportLineArea(line);
      if (Val(area.substr(0, 3)) <= 0) continue;
      ++count;
      const TallyLine tally = ReadTallyLine(area);
      const LineKey key(tally.key);
      if (!key.NamesPlot()) continue;
      // Printed before the search, so that a not-found message comes right under the line it
      // belongs to.
      PrintListingLine(machine_, count, key.PlanCode() + "    " + key.PlotNumber(), "",
                       "da PL3NT                              ");
      std::optional<PlotRecord> record = Seek(key);
      if (!record) {
        screen_.Print("!!! record non trovato !!! :   --->>>   " + key.PlanCode() + "    " +
                      key.PlotNumber());
        screen_.NewLine();
        machine_.Tone(kErrorTone, 0.5);
        continue;
      }
      ApplyTally(tally, *record);
      store_.Update(kPlotTableFile, record->Bytes());
      machine_.CheckTraps();
    }
  }

  // Sets the year, the species names, the tree counts and the sums derived from them. With counts
  // 3 and 2 for species 1, 4 and 0 for species 2 in the first two classes and zeros elsewhere,
  // NATS becomes 5 and 4, NACD 7 and 2, and NATP 9.
  static void ApplyTally(const TallyLine& tally, PlotRecord& record) {
    record.SetText(ANNO, tally.year);
    for (int species = 1; species <= kTallySpecies; ++species) {
      // Species 1 to 4 keep a stored name and take the tally's only when theirs is blank; from 5
      // on the tally's name goes in regardless.
      const bool always = species > 4;
      const std::string_view stored = record.Text(SPE(species));
      // The length 2 is needed for the zero byte to be among the characters looked for; a view
      // built from the literal alone would end before it.
      const bool blank = stored.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos;
      if (always || blank) record.SetText(SPE(species), tally.species[species - 1]);
    }
    std::array<std::int64_t, kDiameterClasses> class_sums{};
    std::int64_t total = 0;
    for (int species = 1; species <= kTallySpecies; ++species) {
      std::int64_t species_sum = 0;
      for (int diameter_class = 1; diameter_class <= kDiameterClasses; ++diameter_class) {
        record.SetText(NA(species, diameter_class), tally.cells[species - 1][diameter_class - 1]);
        // Read back from the record rather than from the tally text, so the sums agree with what
        // the columns hold. The cast drops any fraction.
        const auto trees = static_cast<std::int64_t>(record.Value(NA(species, diameter_class)));
        species_sum += trees;
        class_sums[diameter_class - 1] += trees;
      }
      record.SetText(NATS(species), SumText(species_sum, NATS.info().element_width));
      total += species_sum;
    }
    for (int diameter_class = 1; diameter_class <= kDiameterClasses; ++diameter_class) {
      record.SetText(NACD(diameter_class),
                     SumText(class_sums[diameter_class - 1], NACD.info().element_width));
    }
    record.SetText(NATP, SumText(total, NATP.info().width));
  }

  // A sum of trees, zero-filled; nothing above zero is all zeros.
  static std::string SumText(std::int64_t sum, int width) {
    return DigitText(sum > 0 ? static_cast<double>(sum) : 0, width);
  }

  // Only the columns of kResultColumns change, and only in plots already stored. A line for an
  // unknown plot is listed after a beep and left out, and the phase continues.
  void ResultsPhase(const std::vector<std::string>& lines) {
    PhaseHeading(7, 0, "Caricamento dati dal file DATIQVT\\L5NT:");
    int count = 0;
    for (const std::string& line : lines) {
      ++count;
      const std::string area = ImportLineArea(line);
      const LineKey key(std::string_view(area).substr(0, 10));
      if (!key.NamesPlot()) continue;
      std::optional<PlotRecord> record = Seek(key);
      if (!record) {
        machine_.Beep();
        PrintListingLine(machine_, count, key.PlanCode(), key.PlotNumber(),
                         "da L5NT - NON PREESISTENTE");
        continue;
      }
      PrintListingLine(machine_, count, key.PlanCode(), key.PlotNumber(), "da L5NT");
      for (const ResultColumn& result : kResultColumns) {
        // MAUR, for example, is read from offsets 60 to 69; a text of 12.5 times 100 goes in as
        // 1250, zero-filled to the column's width.
        const double value = Val(std::string_view(area).substr(result.position - 1, kResultWidth));
        record->SetText(result.field, DigitText(value * result.scale, result.field.Width()));
      }
      store_.Update(kPlotTableFile, record->Bytes());
      machine_.CheckTraps();
    }
  }

  void ReportStoreFailure(const StoreError& error) {
    PrintFailure(machine_, "ERRORE DELL'ARCHIVIO: " + error.file() + ": " + error.reason(),
                 " NESSUNA SCHEDA IMPORTATA");
  }

  Machine& machine_;
  TextScreen& screen_;
  IndexedTableStore& store_;
};

}  // namespace

Next RunOutsideImport(Machine& machine, std::string_view) { return OutsideImport(machine).Run(); }

}  // namespace qvt
