// The elaboration programs on the scripted PC: the selection run and the summaries for real,
// stand-ins for the programs around them that note how they were started, and a small set of
// plots stored through the plot table.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "elab/elab_programs.h"
#include "lib/records/menu_choice.h"
#include "lib/records/plot_table.h"
#include "lib/records/selection_record.h"
#include "lib/stand/stand_fixture.h"
#include "lib/summaries/summaries_fixture.h"
#include "platform/cp437.h"
#include "platform/driver.h"
#include "support/test_pc.h"

namespace qvt::testing {

// How a stand-in was started: its name, the menu choice it found, the screen it found and the
// clock.
struct Start {
  std::string program;
  int menu_choice;
  std::vector<std::string> rows;  // 1 to 25, UTF-8
  double clock;
};
inline std::vector<Start> g_starts;

inline std::vector<std::string> ScreenRows(Machine& machine) {
  std::vector<std::string> rows;
  TextScreen& screen = machine.screen();
  for (int row = 1; row <= kRows; ++row) {
    rows.push_back(ToUtf8(screen.RowText(screen.VisiblePage(), row)));
  }
  return rows;
}

template <int kName>
Next StandIn(Machine& machine, std::string_view) {
  constexpr std::array<const char*, 5> kNames = {"MENU0QVT", "MENUEQVT", "TABPAQVT", "STRIEQV1",
                                                 "CARIEQVT"};
  g_starts.push_back({kNames[kName], MenuChoice(machine), ScreenRows(machine), machine.Timer()});
  return Next::End();
}

inline constexpr std::array kElabPrograms = {
    ProgramInfo{"SERIEQVT", RunSelectionRun, 2}, ProgramInfo{"CARIEQVT", RunSummaries, 0},
    ProgramInfo{"MENU0QVT", StandIn<0>, 2},      ProgramInfo{"MENUEQVT", StandIn<1>, 2},
    ProgramInfo{"TABPAQVT", StandIn<2>, 0},      ProgramInfo{"STRIEQV1", StandIn<3>, 0},
};

inline PlotRecord Plot(std::string_view plan, std::string_view number,
                       const std::vector<FieldText>& fields) {
  PlotRecord plot = KeyedPlot(plan, number);
  SetTexts(plot, fields);
  return plot;
}

// Five plots of two plans: the first stands too high for the selection below; then a plot of
// calliper count, one of relascope, one unsurveyed and one of coppice. The figures of the
// screens are worked out from these in the tests.
inline std::vector<PlotRecord> MixedPlots() {
  using namespace plot;
  return {
      Plot("AAA_1", "A0005", {{RIL1, "1"}, {ALTI, "1800"}, {STOT, "0990000"}, {MOVF, "3"}}),
      Plot("AAA_1", "A0010",  // calliper count
           {{RIL1, "1"},       {ALTI, "1000"},    {STOT, "0100000"},  {SIMP, "00100"},
            {SBOS, "00800"},   {SPNB, "00100"},   {VATP, "00240000"}, {MAUR, "30000"},
            {NATP, "000800"},  {ABUR, "250"},     {STAT, "20"},       {SPOT, "210"},
            {SCOL, "18"},      {ICTR, "04800"},   {RTFU, "00240"},    {SFFU, "1"},
            {MOVF, "2"},       {VIA1, "2"},       {KIL1, "200"},      {PRTU, "3"},
            {SPE(1), "ABA"},   {PER(1), "100"},   {NA(1, 1), "0050"}, {NA(1, 2), "0030"},
            {AUFU(1), "2026"}, {RAFU(1), "0200"}, {ANOM(1), "2027"},  {MAOM(1), "0030"}}),
      Plot("AAA_1", "A0020",  // relascope
           {{RIL1, "2"},        {ALTI, "0900"},     {STOT, "0060000"}, {SBOS, "00500"},
            {VATP, "00100000"}, {MAUR, "20000"},    {NATP, "000400"},  {ABUR, "200"},
            {STAT, "16"},       {SPOT, "180"},      {SCOL, "00"},      {ICTR, "02000"},
            {RTFU, "00100"},    {SFFU, "2"},        {VIA1, "3"},       {KIL1, "100"},
            {SPE(1), "FAS"},    {PER(1), "060"},    {SPE(2), "ABA"},   {PER(2), "040"},
            {NA(1, 3), "0020"}, {NA(2, 1), "0010"}, {AUFU(1), "2025"}, {RAFU(1), "0300"},
            {AUFU(2), "2025"},  {RAFU(2), "0050"}}),
      Plot("AAA_1", "A0030",  // no survey
           {{RIL1, "4"},
            {ALTI, "1200"},
            {FRST, "INCOLTO"},
            {STOT, "0040000"},
            {SIMP, "00300"},
            {SPNB, "00100"},
            {MOVF, "3"},
            {ANOM(1), "2027"}}),
      Plot("BBB_1", "B0010",  // regular coppice
           {{RIL1, "5"},
            {ALTI, "0700"},
            {FRST, "A REGIME"},
            {STOT, "0050000"},
            {SBOS, "00500"},
            {MCEQ, "000400"},
            {RTPA, "000150"},
            {STCO, "00300"},
            {SFCE, "1"},
            {SOPM, "00050"},
            {AOPM, "2026"},
            {SPE(1), "CAS"},
            {PER(1), "100"}}),
  };
}

// Altitudes of 500 to 1500 m, the tally asked for, the years 2025 to 2027.
inline SelectionRecord MixedSelection() {
  SelectionRecord selection = BlankSelection();
  selection.SetScopeCode(1, "0000000");
  selection.SetText(selection::ALMI, "0500");
  selection.SetText(selection::ALMA, "1500");
  selection.SetText(selection::EEPI, "P");
  selection.SetText(selection::AUMI, "2025");
  selection.SetText(selection::AUMA, "2027");
  return selection;
}

// The pieces of a screen row as the user reads them, without the blanks at its end.
inline std::string Trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// A strict reader of comma-separated values (RFC 4180): quoted fields may hold commas,
// doubled quotes and line ends; records end with CR LF; a bare quote fails the test.
inline std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
        // A closing quote ends the field.
        const bool at_end = i + 1 == text.size() || text[i + 1] == ',' || text[i + 1] == '\r';
        EXPECT_TRUE(at_end) << "text after a closing quote, at byte " << i;
      } else {
        field += c;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == ',') {
      record.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      record.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(record));
      record.clear();
      ++i;
    } else {
      // A bare quote or line end belongs only inside a quoted field.
      EXPECT_TRUE(c != '"' && c != '\r' && c != '\n') << "a bare quote or line end at byte " << i;
      field += c;
    }
  }
  EXPECT_FALSE(quoted) << "a quoted field is not closed";
  EXPECT_TRUE(field.empty() && record.empty()) << "the file does not end with CR LF";
  return records;
}

class ElabTest : public ::testing::Test {
 protected:
  ElabTest() {
    pc.UsePrograms(kElabPrograms);
    for (const char* file : {"MENUEQVT.EXE", "TABPAQVT.EXE", "STRIEQV1.EXE"}) {
      pc.home.Write(std::string("C/QVT/") + file, "program");
    }
    g_starts.clear();
    // q takes a picture of the screen wherever the program waits.
    pc.machine.ArmTrap("q", [this] {
      screens.push_back(ScreenRows(pc.machine));
      pages.push_back(pc.machine.screen().PageCells(pc.machine.screen().VisiblePage()));
    });
  }
  void Store(const std::vector<PlotRecord>& plots) {
    OpenPlotDatabase(pc.machine);
    for (PlotRecord plot : plots) {
      plot.PrepareForSave();
      pc.machine.store().Insert(kPlotTableFile, plot.Bytes());
    }
    pc.machine.store().CloseAll();
  }
  void Select(const SelectionRecord& selection) { WriteSelectionRecord(pc.disks, selection); }
  void List(const std::vector<std::string>& keys) {
    std::string bytes;
    for (const auto& key : keys) bytes += key + "\r\n";
    pc.home.Write("C/QVT/DATIQVT/LISTAPAR.DAT", bytes);
  }
  const Cell& CellOf(int row, int column) { return pc.CellAt(row, column); }

  TestPc pc;
  std::vector<std::vector<std::string>> screens;  // rows 1 to 25 at index 0 to 24
  std::vector<Page> pages;                        // the same, with their colours
};

}  // namespace qvt::testing
