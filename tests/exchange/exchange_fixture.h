// A PC for the tests of the exchange tools: the four tools, an archive menu that only ends the
// run, plans in the code table, and helpers that read back the plot table and the data files.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "exchange/exchange_programs.h"
#include "lib/lists/plot_fixture.h"
#include "lib/records/plan_export_file.h"
#include "platform/cp437.h"
#include "support/test_pc.h"

namespace qvt::testing {

inline Next ArchiveMenuStub(Machine&, std::string_view) { return Next::End(); }

inline constexpr std::array kExchangePrograms = {
    ProgramInfo{"EXPORQVT", RunPlanExport, 0},    ProgramInfo{"IMPORQVT", RunPlanImport, 0},
    ProgramInfo{"EXSPLQVT", RunOutsideExport, 0}, ProgramInfo{"IMSPLQVT", RunOutsideImport, 0},
    ProgramInfo{"MENUFQVT", ArchiveMenuStub, 0},
};

inline constexpr std::string_view kDataFolder = "C/QVT/DATIQVT/";

// A home with the plans 100_1, 101_1 and 102_1, the environment naming 101_1; F10 keeps a copy
// of page 0 as it stood.
class ExchangePc {
 public:
  ExchangePc() {
    pc.UsePrograms(kExchangePrograms);
    WritePlans(pc.machine,
               {{"100_1", "Piano Cento"}, {"101_1", "Bosco delle Lame"}, {"102_1", "Monte Rado"}});
    pc.home.Write("C/QVT/DATIQVT/AMBIEQVT.DAT", EnvironmentNaming("101_1"));
    // The archive menu may not be built yet; its program file lets the driver start the stub.
    if (!pc.home.Exists("C/QVT/MENUFQVT.EXE")) pc.home.Write("C/QVT/MENUFQVT.EXE", "stub");
    pc.console.OnShell([this] { pages.push_back(PageText(pc.machine.screen(), 0)); });
  }

  // Every record of the plot table in key order.
  std::vector<std::string> StoredRecords() {
    IndexedTableStore& store = pc.machine.store();
    OpenPlotDatabase(pc.machine);
    std::vector<std::string> records;
    for (store.MoveFirst(kPlotTableFile); !store.AtEnd(kPlotTableFile);
         store.MoveNext(kPlotTableFile)) {
      records.push_back(store.Retrieve(kPlotTableFile));
    }
    store.Close(kPlotTableFile);
    return records;
  }

  std::string Data(std::string_view name) const {
    return pc.home.Read(std::string(kDataFolder) + std::string(name));
  }
  bool HasData(std::string_view name) const {
    return pc.home.Exists(std::string(kDataFolder) + std::string(name));
  }
  void WriteData(std::string_view name, std::string_view bytes) const {
    pc.home.Write(std::string(kDataFolder) + std::string(name), bytes);
  }

  TestPc pc;
  std::vector<std::string> pages;
};

// The records of a file of 1792-byte records.
inline std::vector<std::string> RecordsOf(const std::string& bytes) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at + 1792 <= bytes.size(); at += 1792) {
    records.push_back(bytes.substr(at, 1792));
  }
  return records;
}

inline std::vector<std::string> BytesOf(const std::vector<PlotRecord>& plots) {
  std::vector<std::string> records;
  for (const PlotRecord& plot : plots) records.push_back(plot.Bytes());
  return records;
}

}  // namespace qvt::testing
