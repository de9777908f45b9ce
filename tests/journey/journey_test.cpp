// One planner's whole way through the system in a real terminal, on the programs of a home
// laid out as ./qvt lays it out: the working environment, a high-forest plot typed whole with
// its tally sheet and a coppice plot, their consultation and sheets, the summaries and their
// report, the tables and spreadsheet files, the export of the plan with removal and its import,
// the check and the compaction of the archive, and the way out. Each figure expected on the
// screen, on paper or on disk is worked out here from the typed values and the installed tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "elab/elab_fixture.h"
#include "lib/records/plot_record.h"
#include "lib/records/plot_table.h"
#include "platform/cp437.h"
#include "support/test_pc.h"
#include "support/tmux.h"

namespace qvt {
namespace {

using ::testing::HasSubstr;
using testing::ReadCsv;
using testing::ShellQuoted;
using testing::TestHome;
using testing::TmuxTerminal;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A number as the screens show it: zero-padded to `width`, `decimals` places, a decimal comma.
std::string Shown(double value, int width, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%0*.*f", width, decimals, value);
  std::string out = text;
  for (char& c : out) c = c == '.' ? ',' : c;
  return out;
}

// The installed volume tables: the volume of one tree of table `table`, row `row`, for the
// diameter classes from 20 cm in 5 cm steps. Rows are numbered in their first two columns;
// the tables follow one another, each headed by a comment "* TAVOLA n".
std::vector<double> VolumeRow(const std::string& tables, int table, int row) {
  std::istringstream in(tables);
  int current = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("* TAVOLA ", 0) == 0) current = std::atoi(line.c_str() + 9);
    if (line.empty() || line[0] == '*' || current != table) continue;
    if (std::atoi(line.substr(0, 2).c_str()) != row) continue;
    std::vector<double> volumes;
    for (int c = 0; c < 16; ++c) volumes.push_back(std::atof(line.substr(2 + 5 * c, 5).c_str()));
    return volumes;
  }
  return {};
}

// The volume table of a species in the installed code list: the last digit of its line.
int VolumeTableOf(const std::string& codes, const std::string& species) {
  std::istringstream in(codes);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("S," + species + " ", 0) != 0) continue;
    const std::size_t digit = line.find_last_of("0123456789");
    return line[digit] - '0';
  }
  return 0;
}

class Journey : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::Available()) GTEST_SKIP() << "tmux is not installed";
    // The home as ./qvt lays it out on first use, sample plots included.
    home_ = folder_.path() / "pc";
    const std::string layout =
        "QVT_BUILD=" + ShellQuoted(fs::path(QVT_IMAGE_DIR).parent_path().string()) +
        " QVT_HOME=" + ShellQuoted(home_.string()) + " bash -c " +
        ShellQuoted("source " + ShellQuoted(std::string(QVT_SOURCE_DIR) + "/tools/setup.sh") +
                    " && qvt_prepare_home");
    ASSERT_EQ(std::system(layout.c_str()), 0);
    ASSERT_TRUE(fs::exists(data_ / "DATITQVT.MDB"));
  }

  // Runs `program` (the launcher, or a program's file and its arguments) in the program
  // directory of the home, in a terminal of 80 x 25.
  void Start(const std::string& program) {
    fs::remove(exit_status_);
    terminal_ = std::make_unique<TmuxTerminal>(
        "cd " + ShellQuoted((home_ / "C" / "QVT").string()) + " && env QVT_PAUSES=off" +
            " QVT_HOME=" + ShellQuoted(home_.string()) + " " + program + "; echo $? >" +
            ShellQuoted(exit_status_.string()),
        80, 25);
    pid_ = terminal_->Format("#{pane_pid}");
  }
  // Closes the terminal, and waits until the program in it has ended (it holds the home); an
  // ended process may wait a while to be reaped.
  void Stop() {
    const std::string reader = Reader();
    terminal_.reset();
    const auto running = [&] {
      const std::string stat = ReadFile("/proc/" + reader + "/stat");
      const std::size_t name_end = stat.rfind(") ");
      return name_end != std::string::npos && stat.compare(name_end + 2, 1, "Z") != 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Waits for the exit status that the shell writes after the program; "" when none came.
  std::string ExitStatus() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReadFile(exit_status_).find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ReadFile(exit_status_);
  }

  // The process that reads the keys: the launcher under the pane's shell, or the last child
  // that it started.
  std::string Reader() const {
    std::string pid = pid_;
    for (;;) {
      std::istringstream children(ReadFile("/proc/" + pid + "/task/" + pid + "/children"));
      std::string child, last;
      while (children >> child) last = child;
      if (last.empty()) return pid;
      pid = last;
    }
  }
  // Bytes the process has read so far.
  static long long BytesRead(const std::string& pid) {
    std::istringstream io(ReadFile("/proc/" + pid + "/io"));
    for (std::string name; io >> name;) {
      long long value = 0;
      io >> value;
      if (name == "rchar:") return value;
    }
    return -1;
  }
  // Whether the process sits in the console's wait for a key: poll on two descriptors, with
  // no time limit (poll with -1 on x86-64, ppoll with no time on arm64).
  static bool WaitingForKey(const std::string& pid) {
    std::istringstream call(ReadFile("/proc/" + pid + "/syscall"));
    std::string number, fds, count, timeout;
    call >> number >> fds >> count >> timeout;
    return count == "0x2" &&
           ((number == "7" && timeout == "0xffffffff") || (number == "73" && timeout == "0x0"));
  }
  // Whether the launcher has ended; the shell around it then writes its exit status.
  bool Ended() const { return fs::exists(exit_status_); }

  // Types one field's keys ("35,5{Enter}", "{PgDn}") at once, then waits until the program has
  // read them all and waits for the next key, as a person looks before typing on: the entry
  // programs discard keys typed ahead at each field.
  void Type(const std::string& keys) {
    const std::string pid = Reader();
    const long long before = BytesRead(pid);
    long long bytes = 0;
    std::string text;
    const auto flush = [&] {
      if (!text.empty()) terminal_->Type(text);
      text.clear();
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != '{') {
        text += keys[i];
        ++bytes;
        continue;
      }
      const std::size_t end = keys.find('}', i);
      const std::string name = keys.substr(i + 1, end - i - 1);
      i = end;
      if (name == "Enter") {
        text += '\r';
        ++bytes;
        continue;
      }
      flush();
      static const std::map<std::string, std::string> kTmuxNames = {
          {"Esc", "Escape"}, {"PgDn", "NPage"}, {"PgUp", "PPage"}, {"Up", "Up"},
          {"Down", "Down"},  {"Left", "Left"},  {"Right", "Right"}};
      terminal_->SendKeys({kTmuxNames.at(name)});
      bytes += name == "Esc" ? 1 : 3;
    }
    flush();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string reader = Reader();
      if (Ended()) return;
      if ((reader != pid || BytesRead(reader) >= before + bytes) && WaitingForKey(reader)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (WaitingForKey(Reader())) return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ADD_FAILURE() << "the keys " << keys << " were not taken:\n" << terminal_->Screen();
  }
  void Type(std::initializer_list<std::string> fields) {
    for (const std::string& keys : fields) Type(keys);
  }
  void Repeat(const std::string& keys, int count) {
    for (int k = 0; k < count; ++k) Type(keys);
  }

  // Waits until the screen shows every text; false (with the screen reported) when it does not.
  bool Shows(std::initializer_list<std::string> texts) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string screen;
    for (;;) {
      screen = terminal_->Screen();
      bool all = true;
      for (const std::string& text : texts) all = all && screen.find(text) != std::string::npos;
      if (all) return true;
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string missing;
    for (const std::string& text : texts) {
      if (screen.find(text) == std::string::npos) missing += "  \"" + text + "\"\n";
    }
    ADD_FAILURE() << "the screen does not show:\n" << missing << screen;
    return false;
  }

  std::string Data(const std::string& file) const { return ReadFile(data_ / file); }

  TestHome folder_{false};
  fs::path home_;
  fs::path data_ = folder_.path() / "pc" / "C" / "QVT" / "DATIQVT";
  fs::path exit_status_ = folder_.path() / "exit-status";
  std::unique_ptr<TmuxTerminal> terminal_;
  std::string pid_;
};

constexpr const char* kMenu = "ESC per uscire";

TEST_F(Journey, FreshHomeWholeWay) {
  const auto started = std::chrono::steady_clock::now();
  Start(ShellQuoted(QVT_DOS));
  ASSERT_TRUE(Shows({">>>  *  CONFIGURAZIONE         dell'AMBIENTE", kMenu}));
  // An entry of the main menu, counted from the top, where the cursor stands after every return.
  const auto menu_entry = [&](int entry, const std::string& confirm) {
    std::string downs;
    for (int k = 1; k < entry; ++k) downs += "{Down}";
    if (!downs.empty()) Type(downs);
    Type("{Enter}");
    Type(confirm);
  };

  // --- The working environment: the plans' set with plan 003_1, and 003_1 to work on. ---
  menu_entry(1, "s");
  ASSERT_TRUE(Shows({">>>  DEFINIZIONE AMBIENTE PER LE ELABORAZIONI"}));
  Type({"{Enter}", "{Down}{Down}{Down}{Down}{Down}{Down}", "{Enter}"});
  ASSERT_TRUE(Shows({"Tipo amb. elaboraz. : 7     ( Piani di Ass. -  max.9 )"}));
  Type({"{Down}{Down}", "{Enter}"});
  ASSERT_TRUE(Shows({" 1 º codice tipo amb. : 003_1"}));
  Type({"{Esc}", "{Down}", "{Enter}", "{Down}{Down}", "{Enter}"});
  ASSERT_TRUE(Shows({"Piano di Assestamento: 003_1", "Battere un tasto qualsiasi per continuare"}));
  Type({"x", "{Esc}"});
  ASSERT_TRUE(Shows({kMenu}));
  EXPECT_THAT(Data("AMBIEQVT.DAT"), HasSubstr("FLG1,7\r\nCOD2,003_1   \r\nCOD3,003_1   \r\n"));

  // --- A high-forest plot typed whole: a calliper count of an uneven-aged beech wood. ---
  menu_entry(2, "s");
  ASSERT_TRUE(Shows({"Piano di assestamento n. 003_1", "maschera F1"}));
  Type({"{Enter}", "{Enter}", "1", "001", "0", "0101", "2300100", "101", "102",
        "Bosco del Corvo{Enter}", "F 7 MAPP 12{Enter}", "{Enter}", "{Enter}", "{Enter}",
        "{Enter}"});
  // 35,5 ha: 10 unproductive, 20 wooded, 5 pasture ("PA"); surveyed in 1995 by calliper.
  Type({"35,5{Enter}", "10{Enter}", "20{Enter}", "5{Enter}", "PA", "1995", "1", "D{Enter}",
        "P{Enter}", "FAGETUM{Enter}", "FAG", "{Enter}", "1200", "1000", "1400", "+", "90{Enter}"});
  Type({"3", "3", "3", "2", "3", "4", "2", "3", "2", "2", "1"});
  Type({"FAS", "ABA", "{Enter}", "{Enter}", "{Enter}", "{Enter}"});
  ASSERT_TRUE(Shows({"maschera F2", "Particella 10010", "Anno 1995"}));
  // Stature 28, cultural stature 30, 47 cm at most, 120 years; two type-1 nuclei on 1,5 ha.
  Type({"28", "30", "47", "120", "1", "2", "3", "02", "1,5{Enter}"});
  Repeat("{Enter}", 12);
  Type({"2",          "1",       "1", "2",       "1,5{Enter}", "1",       "{Enter}",
        "1",          "{Enter}", "1", "{Enter}", "2",          "{Enter}", "{Enter}",
        "2,5{Enter}", "2",       "1", "{Enter}", "{Enter}",    "{Enter}"});

  // The tally sheet, reached from the entry.
  ASSERT_TRUE(Shows({"P I E D I L I S T A", "maschera F3", "Specie FAS      ABA"}));
  // Beech: 10, 6 and 4 trees of 20, 25 and 30 cm; fir: 2, 8 and 5 of 25, 30 and 35 cm.
  const int beech[] = {10, 6, 4, 0};
  const int fir[] = {0, 2, 8, 5};
  Type({"10{Enter}", "6{Enter}", "4{Enter}", "{Right}", "{Up}", "{Up}", "{Up}", "{Enter}",
        "2{Enter}", "8{Enter}", "5{Enter}", "{PgDn}", "{Enter}"});
  ASSERT_TRUE(Shows({"RETURN per PIEDILISTA CUBATO", "Totali 000020   000015", "000035",
                     "25 cm   0006     0002     ____"}));
  Type("{Enter}");
  // The volumes: model A (a beech belt), cultural stature 30, so row 8 of the tables; beech
  // and fir use the tables that the code list gives them.
  const std::string tables = Data("TAVCUB.TAB");
  const std::string codes = Data("CODQVT.DAT");
  const std::vector<double> beech_volume = VolumeRow(tables, VolumeTableOf(codes, "FAS"), 8);
  const std::vector<double> fir_volume = VolumeRow(tables, VolumeTableOf(codes, "ABA"), 8);
  ASSERT_EQ(beech_volume.size(), 16u);
  ASSERT_EQ(fir_volume.size(), 16u);
  double beech_total = 0, fir_total = 0, basal_area = 0;
  std::vector<std::string> class_volumes;
  for (int c = 0; c < 4; ++c) {
    const double volume = beech[c] * beech_volume[c] + fir[c] * fir_volume[c];
    beech_total += beech[c] * beech_volume[c];
    fir_total += fir[c] * fir_volume[c];
    const double diameter = (20 + 5 * c) / 100.0;
    basal_area += (beech[c] + fir[c]) * std::numbers::pi * diameter * diameter / 4;
    class_volumes.push_back(Shown(std::round(volume * 100) / 100, 8, 2));
  }
  const double volume = std::round(beech_total * 100) / 100 + std::round(fir_total * 100) / 100;
  ASSERT_TRUE(Shows({"C U B A T O", "maschera F4", "20 cm   0010     ____" /* the counts */,
                     "│ " + class_volumes[0], "│ " + class_volumes[1], "│ " + class_volumes[2],
                     "│ " + class_volumes[3],
                     Shown(std::round(beech_total * 100) / 100, 8, 2) + " " +
                         Shown(std::round(fir_total * 100) / 100, 8, 2),
                     "│ " + Shown(volume, 9, 2)}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"ISTOGRAMMA DI DISTRIBUZIONE", "Piano 003_1 Part. 10010 anno: 1995"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"CUMULATIVO"}));
  Type("{Enter}");
  // Back in the entry on mask F5: shares of the 35 trees, 20 ha wooded, 2,5 % increment.
  const double mean_diameter = std::sqrt(basal_area / 35 * 4 / std::numbers::pi) * 100;
  ASSERT_TRUE(Shows({"maschera F5", "BOSCO REALE", "% 057        % 043",
                     "Numero di alberi a ettaro ..... 002",
                     "Diametro medio, cm ............ " + Shown(mean_diameter, 4, 1),
                     "Provvigione a ettaro, mc/ha ... " + Shown(volume / 20, 6, 2),
                     "Provvigione totale, mc ........ " + Shown(volume, 9, 2),
                     "Incremento corrente totale, mc  " + Shown(volume * 0.025, 6, 2)}));
  Type("{PgDn}");
  ASSERT_TRUE(Shows({"PIANO DEI TAGLI PER LA FUSTAIA", "maschera F6"}));
  // A felling of 10 m3 in 1998 and a work of 5 m3 in 2000.
  Type({"1998", "10{Enter}"});
  Repeat("{Enter}", 20);
  Type({"2000", "5{Enter}", "{Enter}", "{Enter}", "{Enter}", "{Enter}"});
  // The stock three years on: 3 years of 2,5 % on the volume, 23,52 m3, kept in tenths; a
  // hectare of the 20 holds 1,2; the cut is 10 of 23,5 m3, 42,6 %, 0,5 m3 a hectare.
  const double stock = std::round((volume + 3 * 0.025 * volume) * 10) / 10;
  ASSERT_TRUE(Shows(
      {"1) anno 1998 provv. mc " + Shown(stock, 7, 1) + " /ha " + Shown(stock / 20, 5, 1) +
           " ripresa mc 0010 /ha 000,5 % " + Shown(10 / stock * 100, 4, 1),
       "Ripresa totale della fustaia mc 00010", "1) anno 2000 mc 0005", "Totale opere mc 0005",
       "Ripresa totale particella mc 00015", "SALVATAGGIO SCHEDA SU DISCO ?  (S/N)"}));
  Type("S");
  ASSERT_TRUE(Shows({"Particella n. _____", "maschera F1"}));
  Type("{Esc}");
  ASSERT_TRUE(Shows({"Conferma  abbandono  ?  (S/N)"}));
  Type("S");
  ASSERT_TRUE(Shows({kMenu}));

  // --- A coppice plot: chestnut and black locust a regime, two cuts. ---
  menu_entry(3, "s");
  ASSERT_TRUE(Shows({"maschera C1"}));
  Type({"{Enter}",
        "{Enter}",
        "1",
        "002",
        "0",
        "0102",
        "2300201",
        "101",
        "102",
        "Ceduo del Mulino{Enter}",
        "F 9 MAPP 3{Enter}",
        "{Enter}",
        "{Enter}",
        "{Enter}",
        "{Enter}",
        "12{Enter}",
        "1{Enter}",
        "10{Enter}",
        "1{Enter}",
        "PA",
        "1995",
        "R{Enter}",
        "P{Enter}",
        "CASTANETUM{Enter}",
        "CAS",
        "{Enter}",
        "0800",
        "0700",
        "0950",
        "+",
        "90{Enter}"});
  Type({"3", "3", "3", "2", "3", "4", "2", "3", "2", "2", "1"});
  Type({"CAS", "70{Enter}", "A", "RPS", "30{Enter}", "B"});
  // The table letter typed, its digit from the code list.
  ASSERT_TRUE(Shows({"Tipo di rilievo 5 CEDUO", "Forma del ceduo A REGIME",
                     "CAS   % 070 tavola A" + std::to_string(VolumeTableOf(codes, "CAS")),
                     "RPS   % 030 tavola B" + std::to_string(VolumeTableOf(codes, "RPS"))}));
  Repeat("{Enter}", 12);
  ASSERT_TRUE(Shows({"maschera C2", "Numero di prese del ceduo"}));
  // Cut 1: 5 ha (4 wooded), 1200 q; cut 2: 7 ha (6 wooded), 1800 q, no conifers.
  Type({"2",        "5{Enter}",   "0,5{Enter}",  "4{Enter}", "0,5{Enter}",
        "12",       "15",         "2,5{Enter}",  "080",      "20",
        "010",      "18",         "1200{Enter}", "7{Enter}", "0,5{Enter}",
        "6{Enter}", "0,5{Enter}", "10",          "12",       "3{Enter}",
        "090",      "22",         "000",         "{Enter}",  "1800{Enter}"});
  ASSERT_TRUE(Shows({"massa totale q 001200", "massa totale q 001800", "FINE MASCHERA"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"maschera C3", "massa ceduo q 003000"}));
  Type({"1", "1", "1", "3", "1,5{Enter}", "2", "0,8{Enter}", "1", "{Enter}", "2", "2", "2",
        "40{Enter}", "2"});
  ASSERT_TRUE(Shows({"FINE MASCHERA:   battere  RETURN  per proseguire"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"PRESCRIZIONI PER IL CEDUO A REGIME", "maschera  C4"}));
  // Cuts of 1998 (4,5 ha, 1000 q, 30 m3 of conifers) and 2005 (6 ha, 1500 q).
  Type({"1998", "4,5{Enter}", "4{Enter}", "1000{Enter}", "080", "30{Enter}", "2005", "6{Enter}",
        "5,5{Enter}", "1500{Enter}", "090", "5{Enter}"});
  ASSERT_TRUE(Shows(
      {"Superficie ha 010,50            ripresa q 002500   conifere mc 0030", "FINE MASCHERA"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"maschera  C5", "O P E R E    D I    M I G L I O R I A"}));
  Type({"2000", "2{Enter}", "100{Enter}"});
  ASSERT_TRUE(Shows({"SALVATAGGIO DATI ?     (S/N)"}));
  Type("S");
  // The next plot starts with this one's values as defaults, but no plot number.
  ASSERT_TRUE(Shows({"maschera C1", "Particella n.  ___  ║", "Località CEDUO DEL MULINO"}));
  Type("{Esc}");
  ASSERT_TRUE(Shows({"Conferma  abbandono  ?  (S/N)"}));
  Type("S");
  ASSERT_TRUE(Shows({kMenu}));

  // --- Consultation: both plots through their masks. ---
  menu_entry(4, "s");
  ASSERT_TRUE(Shows({"CONSULTAZIONE MIRATA: SCELTA DEL PIANO DI ASSESTAMENTO",
                     "003_1   * Foresta demaniale di Malga Korbal"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"003_1  10010  FUSTAIA 1  BOSCO DEL CORVO       DISETANEA        035",
                     "003_1  10020  CEDUO   5  CEDUO DEL MULINO      A REGIME         012"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows(
      {"Particella n. 10010", "FAS   % 057 tavola H3", "ABA   % 043 tavola H1", "ESC per LISTA"}));
  Type({"{PgDn}", "{PgDn}"});
  ASSERT_TRUE(Shows({"P I E D I L I S T A", "30 cm   0004     0008"}));
  Type("{PgDn}");
  ASSERT_TRUE(Shows({"C U B A T O", Shown(volume, 9, 2)}));
  Type({"{PgDn}", "x"});
  ASSERT_TRUE(Shows({"CUMULATIVO"}));
  Type("x");
  ASSERT_TRUE(Shows({"maschera F5", "Provvigione totale, mc ........ " + Shown(volume, 9, 2)}));
  Type("{PgDn}");
  ASSERT_TRUE(Shows({"maschera F6", "ripresa mc 0010"}));
  Type("{Down}");
  ASSERT_TRUE(Shows({"Particella n. 10020", "ULTIMO RECORD", "Forma del ceduo A REGIME"}));
  Type({"x", "{PgDn}"});
  ASSERT_TRUE(Shows({"maschera C2", "massa totale q 001200"}));
  Type({"{Esc}", "{Esc}", "{Esc}"});
  ASSERT_TRUE(Shows({kMenu}));

  // --- The record sheets of the whole plan, on the text file. ---
  menu_entry(7, "s");
  ASSERT_TRUE(Shows({"Stampa dei dati delle particelle di tutto un piano"}));
  Type({"{Down}", "{Enter}"});
  ASSERT_TRUE(Shows({"STAMPE :  SCELTA DEL PIANO DI ASSESTAMENTO"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"Passaggio alla fase di stampa di  2  particelle"}));
  Type("S");
  ASSERT_TRUE(Shows({"Di quale tipo di stampante si dispone ?"}));
  Type("A");
  ASSERT_TRUE(Shows({kMenu}));
  {
    const std::string sheets = Data("PRINTQVT.TXT");
    EXPECT_THAT(sheets, HasSubstr("SCHEDA TIPO: FUSTAIA - INCOLTO - PRATERIA"));
    EXPECT_THAT(sheets, HasSubstr("Piano di assestamento cod. 003_1    Particella n. 1001/0"));
    EXPECT_THAT(sheets, HasSubstr("SCHEDA TIPO: CEDUO"));
    EXPECT_THAT(sheets, HasSubstr("Piano di assestamento cod. 003_1    Particella n. 1002/0"));
    EXPECT_THAT(sheets, HasSubstr("FAS    0010    0006    0004 "));
    EXPECT_THAT(sheets, HasSubstr("ABA            0002    0008    0005 "));
    // The class volumes with one decimal, cut.
    std::string volumes = "Vol.  ";
    for (int c = 0; c < 4; ++c) {
      const double v = beech[c] * beech_volume[c] + fir[c] * fir_volume[c];
      volumes += Shown(std::floor(std::round(v * 100) / 10) / 10, 7, 1) + " ";
    }
    EXPECT_THAT(sheets, HasSubstr(volumes));
    EXPECT_THAT(sheets, HasSubstr("Ripresa totale mc.: 00010"));
    EXPECT_THAT(sheets, HasSubstr("RIPRESA TOTALE PARTICELLARE: mc. 00015"));
    EXPECT_THAT(sheets, HasSubstr("Ripresa totale partic.: q.li 002500"));
  }

  // --- Summaries of the plan's plots on screen, then their printed report. ---
  menu_entry(6, "S");
  ASSERT_TRUE(Shows({"maschera  SR", "P.A. 003_1"}));
  Type({"{Enter}", "{Enter}", "500{Enter}", "1500"});
  Repeat("{Enter}", 38);
  Type({"1998", "2005", "P"});
  ASSERT_TRUE(Shows({"Periodo dal 1998   al 2005", "FINE MASCHERA"}));
  Type("{Enter}");
  // 47,5 ha in all, 30 wooded, 11 unproductive, 6 pasture; the masses of the composition:
  // the coppice's 3000 q as 300, the high forest's volume, each shared by the species' shares.
  const double mass = 300 + volume;
  char composition[128];
  std::snprintf(composition, sizeof composition, "CAS %5.1f%% RPS %5.1f%% FAS %5.1f%% ABA %5.1f%%",
                210 / mass * 100, 90 / mass * 100, 0.57 * volume / mass * 100,
                0.43 * volume / mass * 100);
  ASSERT_TRUE(Shows({"1ª videata", "N. totale  particelle:     2",
                     "Superficie    totale: ha        47.5000",
                     "Superficie   boscata: ha        30.00   63.2%",
                     "Superficie improdut.: ha        11.00   23.2%", composition}));
  Type(" ");
  char stock_line[64];
  std::snprintf(stock_line, sizeof stock_line, "Massa: mc %13.2f", volume);
  ASSERT_TRUE(Shows({"2ª videata", "N. alberi censiti:         35", stock_line}));
  Type(" ");
  // 10 m3 cut of the stock: its share in per cent.
  char cut_rate[32];
  std::snprintf(cut_rate, sizeof cut_rate, "Saggio di ut. : %4.1f%%", 10 / volume * 100);
  ASSERT_TRUE(Shows({"3ª videata", "Ripresa totale       :      10", cut_rate}));
  Type(" ");
  ASSERT_TRUE(Shows({"4ª videata", "TOTALI        20        15"}));
  Type(" ");
  // The coppice: 3000 q on 10 ha; 2500 q cut on 10,5 ha.
  ASSERT_TRUE(
      Shows({"5ª videata", "Provv.tot.: q.li      3,000",
             "Ripresa totale : q.li     2,500  Ripresa unit.:   238", "Saggio di util.:  83.3%"}));
  Type(" ");
  ASSERT_TRUE(Shows({"6ª videata", "Piano di Assestamento : 003_1 :    10010 10020"}));
  Type(" ");
  ASSERT_TRUE(Shows({"7/1ª videata", "10010       10"}));
  Type(" ");
  ASSERT_TRUE(Shows({"7/2ª videata", "10020     1000"}));
  Repeat(" ", 4);
  ASSERT_TRUE(Shows({"Di quale tipo di stampante si dispone ?"}));
  Type("a");
  ASSERT_TRUE(Shows({"Si desidera la stampa di questa pagina? (S/N)"}));
  Repeat("S", 9);
  ASSERT_TRUE(Shows({kMenu}));
  {
    const std::string report = Data("PRINTQVT.TXT");
    EXPECT_THAT(report, HasSubstr("R I E P I L O G O     1^ parte"));
    EXPECT_THAT(report, HasSubstr(" Numero  totale  particelle : 2 "));
    EXPECT_THAT(report, HasSubstr("Provvigione totale: q.li 3000"));
    EXPECT_THAT(report, HasSubstr("LISTA PARTICELLE SELEZIONATE - 4^ parte"));
    EXPECT_THAT(report, HasSubstr(" 10010  10020 "));
  }

  // --- The tables on the same selection, and the spreadsheet files. ---
  menu_entry(8, "S");
  ASSERT_TRUE(Shows({"Si vuole utilizzare lo stesso tipo di selezione precedente (S/N) ?"}));
  Type("S");
  ASSERT_TRUE(Shows({"Altitudine m        da 0500   a 1500", "Periodo dal 1998   al 2005"}));
  Repeat("{Enter}", 44);
  ASSERT_TRUE(Shows({"Battere «S» per stampa"}));
  Type("S");
  ASSERT_TRUE(Shows({"Di quale tipo di stampante si dispone ?"}));
  Type("a");
  Type("S");
  ASSERT_TRUE(Shows({"Un tasto qualsiasi per continuare con il tabulato delle particelle"}));
  Type(" ");
  ASSERT_TRUE(Shows({"sono contenuti nei file DATIQVT\\TAB-PART.CSV e DATIQVT\\TAB-FUST.CSV"}));
  Type(" ");
  ASSERT_TRUE(Shows({kMenu}));
  {
    // Stocks: the high forest's volume and the coppice's 40 m3 of conifers; cut: 10 + 5 m3
    // of the high forest, 30 m3 of conifers; the coppice 3000 q, cut 2500 + 100 q.
    char totals[256];
    std::snprintf(totals, sizeof totals,
                  " T O T A L I                           |    47,5000|    30,00|   11,00|"
                  "    6,00|%8.0f|%3.1f|%6.0f|     45|%4.1f|    3000|   2600|",
                  volume + 40, volume * 0.025 / (volume + 40) * 100, volume * 0.025,
                  45 / (volume + 40) * 100);
    std::string expected = totals;
    for (char& c : expected) c = c == '.' ? ',' : c;
    EXPECT_THAT(Data("PRINTQVT.TXT"), HasSubstr(expected));
    const auto plots = ReadCsv(Data("TAB-PART.CSV"));
    ASSERT_EQ(plots.size(), 3u);
    for (const auto& record : plots) EXPECT_EQ(record.size(), 73u) << record[0];
    EXPECT_EQ(plots[1][1], "10010");
    EXPECT_EQ(plots[2][1], "10020");
    const auto cuts = ReadCsv(Data("TAB-FUST.CSV"));
    ASSERT_EQ(cuts.size(), 3u);
    for (const auto& record : cuts) EXPECT_EQ(record.size(), 7u) << record[0];
    EXPECT_EQ(cuts[1], (std::vector<std::string>{"003_1", "10010", " 1998 ", "0010", "", "", " "}));
    EXPECT_EQ(cuts[2], (std::vector<std::string>{"003_1", "10010", " 2000 ", "", "", "", "0005"}));
    EXPECT_THAT(Data("TAB-PARZ.QVT"), HasSubstr("\r\n003_1,10020,  5,0800,"));
  }

  // --- The plan exported with removal of its plots, then imported again. ---
  menu_entry(9, "S");
  ASSERT_TRUE(Shows({">>>  DATI tipo «PC»: IMPORTAZIONE NELL'ARCHIVIO/SCHEDE (.DAT)"}));
  Type({"{Down}", "{Enter}"});
  ASSERT_TRUE(Shows({"ESTRAZIONE DA ARCHIVIO/SCHEDE", "Si conferma la scelta? (S/N)"}));
  Type("S");
  ASSERT_TRUE(Shows({"ESTRAZIONE: SCELTA DEL PIANO DI ASSESTAMENTO"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"dati su file e CANCELLAZIONE delle schede dal database"}));
  Type({"{Down}", "{Enter}"});
  ASSERT_TRUE(Shows({"PARTICELLE IN ESPORTAZIONE:", "003_1         10010         BOSCO DEL CORVO",
                     "003_1         10020         CEDUO DEL MULINO"}));
  Type(" ");
  ASSERT_TRUE(Shows({"DATIQVT\\P003_1.DAT    SU FLOPPY DISK"}));
  Type({"{Esc}", "{Esc}"});
  ASSERT_TRUE(Shows({">>>  DATI tipo «PC»: IMPORTAZIONE NELL'ARCHIVIO/SCHEDE (.DAT)"}));
  {
    const std::string exported = Data("P003_1.DAT");
    ASSERT_EQ(exported.size(), 2u * 1792);
    EXPECT_EQ(exported.substr(0, 10), "003_110010");
    EXPECT_EQ(exported.substr(1792, 10), "003_110020");
  }
  Type("{Enter}");
  Type("S");
  // The plan has no plots left: its star is gone.
  ASSERT_TRUE(Shows({"IMPORTAZIONE: SCELTA DEL PIANO DI ASSESTAMENTO",
                     "003_1     Foresta demaniale di Malga Korbal"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"Se il file P003_1.DAT si trova nella directory DATIQVT"}));
  Type("{Enter}");
  ASSERT_TRUE(Shows({"PARTICELLE IN IMPORTAZIONE :", "003_1         10010         BOSCO DEL CORVO",
                     "003_1         10020         CEDUO DEL MULINO"}));
  Type({" ", "{Esc}"});
  ASSERT_TRUE(Shows({">>>  DATI tipo «PC»: IMPORTAZIONE NELL'ARCHIVIO/SCHEDE (.DAT)"}));

  // --- The check and the compaction of the plot archive. ---
  Type({"{Down}{Down}{Down}{Down}{Down}{Down}", "{Enter}"});
  ASSERT_TRUE(Shows({"CONTROLLO DEL DATABASE DELLE SCHEDE DELLE PARTICELLE"}));
  Type("S");
  ASSERT_TRUE(Shows({"PROGRAMMA PER CONTROLLO DEL DATABASE DATIQVT\\DATITQVT.MDB"}));
  Type(" ");
  ASSERT_TRUE(
      Shows({"003_1         10010", "003_1         10020", "Fine database: controllo esaurito"}));
  Type(" ");
  ASSERT_TRUE(Shows({">>>  DATI tipo «PC»: IMPORTAZIONE NELL'ARCHIVIO/SCHEDE (.DAT)"}));
  // The sample plots of the fresh home and the two of the journey.
  int samples = 0;
  {
    std::istringstream source(ReadFile(fs::path(QVT_SOURCE_DIR) / "data" / "sample_plots.txt"));
    for (std::string line; std::getline(source, line);) samples += line.rfind("plot ", 0) == 0;
  }
  Type({"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}", "{Enter}"});
  ASSERT_TRUE(Shows({"COMPATTAMENTO ARCHIVIO/SCHEDE", "Si conferma la scelta? (S/N)"}));
  Type("S");
  ASSERT_TRUE(Shows({"Compattazione dell'archivio DATIQVT\\datitqvt.mdb",
                     "Archivio compattato: " + std::to_string(samples + 2) + " record"}));
  Type({" ", "{Esc}"});
  ASSERT_TRUE(Shows({kMenu}));

  // --- The way out. ---
  Type("{Esc}");
  ASSERT_TRUE(Shows({"Ritorno al DOS"}));
  Type("S");
  EXPECT_EQ(ExitStatus(), "0\n") << terminal_->Screen();

  // --- On disk: the two plots are back in the plot database as they were typed. ---
  ScriptedConsole console;
  Disks disks(home_);
  Machine machine(console, disks, Machine::Options{.pauses = false});
  OpenPlotTable(machine);
  IndexedTableStore& store = machine.store();
  store.SeekEqual(kPlotTableFile, {"003", "1", "1", "001", "0"});
  ASSERT_FALSE(store.AtEnd(kPlotTableFile));
  const PlotRecord high_forest(store.Retrieve(kPlotTableFile));
  store.MoveNext(kPlotTableFile);
  ASSERT_FALSE(store.AtEnd(kPlotTableFile));
  const PlotRecord coppice(store.Retrieve(kPlotTableFile));
  store.MoveNext(kPlotTableFile);
  EXPECT_TRUE(store.AtEnd(kPlotTableFile));  // plan 003_1 is the last; nothing after it
  using namespace plot;
  EXPECT_EQ(high_forest.Text(LOCA(1)).substr(0, 15), "BOSCO DEL CORVO");
  EXPECT_EQ(high_forest.Text(RIL1(1)), "1");
  EXPECT_EQ(high_forest.Text(NATP(1)), "000035");
  EXPECT_NEAR(high_forest.Value(VATP(1)), volume, 1e-9);
  EXPECT_EQ(high_forest.Text(NA(1, 1)), "0010");
  EXPECT_EQ(high_forest.Text(NA(2, 4)), "0005");
  EXPECT_EQ(high_forest.Text(RTFU(1)), "00010");
  EXPECT_EQ(high_forest.Text(RITP(1)), "00015");
  EXPECT_EQ(coppice.PlotNumber(), "10020");
  EXPECT_EQ(coppice.Text(RIL1(1)), "5");
  EXPECT_EQ(coppice.Text(FRST(1)), "A REGIME          ");
  EXPECT_EQ(coppice.Text(MCEQ(1)), "003000");
  EXPECT_EQ(coppice.Text(RTPA(1)), "002500");
  machine.CloseAllFiles();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  RecordProperty("seconds", std::to_string(seconds));
  std::cout << "[ journey  ] " << seconds << " s\n";
}

// Each program of the set is its own executable in the program directory: started by hand,
// it shows its first screen (programs that need the files of a chain go back to the main
// menu), or a line tool writes its lines and ends.
struct ProgramStart {
  const char* program;
  const char* arguments;
  const char* shows;
  bool ends;  // a line tool: it ends by itself
};
constexpr const char* kMainMenu = ">>>  *  CONFIGURAZIONE         dell'AMBIENTE";
constexpr ProgramStart kPrograms[] = {
    {"AGLISQVT", "", "AGGIORNAMENTO LISTE DEI PIANI DI ASSESTAMENTO", false},
    {"CAMBIQVT", "", "ESTRAZIONE PER REVISIONI: SCELTA DEL PIANO DI ASSESTAMENTO", false},
    {"CANCPQVT", "", "SCELTA DEL PIANO DI ASSESTAMENTO", false},
    {"CARIEQVT", "", kMainMenu, false},
    {"CONDBQVT", "", "PROGRAMMA PER CONTROLLO DEL DATABASE DATIQVT\\DATITQVT.MDB", false},
    {"CONFAQVT", "", "DEFINIZIONE AMBIENTE PER LE ELABORAZIONI", false},
    {"CONSPQVT", "", "CONSULTAZIONE MIRATA: SCELTA DEL PIANO DI ASSESTAMENTO", false},
    {"DISKVER", "", "", true},  // no floppy in the home to check
    {"EXPORQVT", "", "ESTRAZIONE: SCELTA DEL PIANO DI ASSESTAMENTO", false},
    {"EXSPLQVT", "", "ESTRAZIONE PER ESPORTAZIONE SU DPS6:  SCELTA DEL PIANO", false},
    {"GESCCQVT", "", "maschera C1", false},
    {"GESCFQVT", "", "maschera F1", false},
    {"IMPORQVT", "", "IMPORTAZIONE: SCELTA DEL PIANO DI ASSESTAMENTO", false},
    {"IMSPLQVT", "", "DATIQVT\\S3NT:    N O N    T R O V A T O !!!", false},
    {"INDEFQVT", "", "Ricordarsi di verificare la corrispondenza ad ogni modifica", true},
    {"INST_QVT", "", "installa il software denominato  'QVT'", false},
    {"LOGOQVT", "", kMainMenu, false},
    {"MASCHQVT", "", "REGIONE DEL KORBAL", false},
    {"MENU0QVT", "", kMainMenu, false},
    {"MENUEQVT", "", "SELEZIONE: determinazione di caratteri per prospetti di riepilogo", false},
    {"MENUFQVT", "", ">>>  DATI tipo «PC»: IMPORTAZIONE NELL'ARCHIVIO/SCHEDE (.DAT)", false},
    {"MENUSQVT", "", "Stampa dei dati di singole particelle", false},
    {"PIELIQVT", "", "maschera F1", false},  // no plot handed over: the entry starts afresh
    {"PRDOCQVT", "'DATIQVT\\TAVCUB.TAB'", "TAVOLE DI CUBATURA", false},
    {"RASTOUT", "", "", true},  // no print file: its message goes with the full screen
    {"SERIEQVT", "", kMainMenu, false},
    {"STRIEQV1", "", kMainMenu, false},
    {"STRIEQV2", "", kMainMenu, false},
    {"TABPAQVT", "", kMainMenu, false},
    {"TOMOBLD", "/H", "TOMOBLD [nometesto][,nomemanuale][,nomelista]", true},
    {"TOMOVIS", "'DATIQVT\\DOCQVT'", "Help  Q.V.T.", false},
};

TEST_F(Journey, EveryProgramStartsAsItsOwnExecutable) {
  ASSERT_EQ(std::size(kPrograms), 31u);
  for (const ProgramStart& start : kPrograms) {
    SCOPED_TRACE(start.program);
    ASSERT_TRUE(fs::exists(home_ / "C" / "QVT" / (std::string(start.program) + ".EXE")));
    Start("./" + std::string(start.program) + ".EXE " + start.arguments);
    if (*start.shows != '\0') {
      EXPECT_TRUE(Shows({start.shows}));
    }
    if (start.ends) {
      // Ended by itself; the disk check's code tells whether the disk was sound.
      const std::string status = ExitStatus();
      if (std::string_view(start.program) == "DISKVER") {
        EXPECT_FALSE(status.empty());
      } else {
        EXPECT_EQ(status, "0\n");
      }
    } else {
      EXPECT_FALSE(Ended()) << terminal_->Screen();
    }
    Stop();
  }
}

}  // namespace
}  // namespace qvt
