// The build step `samples SOURCE IMAGE`, the sample plots of a fresh home: types each plot of
// SOURCE on the entry programs of a staging home laid out from IMAGE, and installs the
// resulting plot database in IMAGE, so that every computed column is the system's own.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "entry/entry_programs.h"
#include "entry/plot_entry_block.h"
#include "lib/records/plot_table.h"
#include "main/build/build_tool.h"
#include "platform/cp437.h"
#include "platform/driver.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"

namespace {

namespace fs = std::filesystem;

// One plot of the source: its values by name, and its species lines (a code, then the trees
// of the diameter classes from 20 cm up, or the share of an estimate).
struct Block {
  std::map<std::string, std::string> values;
  std::vector<std::vector<std::string>> species;
  const std::string& at(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end()) throw std::runtime_error("manca " + name + " in una particella");
    return found->second;
  }
  std::string Or(const std::string& name, std::string fallback) const {
    return values.contains(name) ? values.at(name) : fallback;
  }
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A number field: a full one moves on by itself, a shorter one is closed with Enter.
std::string Number(const std::string& value, std::size_t width) {
  return value.size() >= width ? value : value + "{Enter}";
}

std::string Enters(int count) {
  std::string keys;
  for (int k = 0; k < count; ++k) keys += "{Enter}";
  return keys;
}

// The head of masks F1 and C1: plan and revision as the environment says, the plot, its
// basin, municipality, map sheets 101 and 102, locality and cadastre, no reference plots.
std::string Heading(const Block& b) {
  return "{Enter}{Enter}" + b.at("plot") + b.at("basin") + b.at("municipality") + "101102" +
         b.at("place") + "{Enter}" + "F 12 MAPP 4{Enter}" + Enters(4);
}

// Mask F1 up to the species: 35,5 ha (10 unproductive, 20 wooded, 5 pasture), surveyed in
// 1995, a beech wood at 1000 to 1400 m facing east, middling site classes.
std::string HighForestPlot(const Block& b, std::string_view method, std::string_view structure,
                           std::string_view function = "P",
                           std::string_view forest_types = "FAG{Enter}",
                           std::string_view surfaces = "35,5{Enter}10{Enter}20{Enter}5{Enter}") {
  return Heading(b) + std::string(surfaces) + "PA" + "1995" + std::string(method) +
         std::string(structure) + "{Enter}" + std::string(function) + "{Enter}" + "FAGETUM{Enter}" +
         std::string(forest_types) + "12001000" + "1400" + "+90{Enter}" + "33323423221";
}

// Mask F2 from the roughness on: roads, infrastructures, the stock (nothing for a tallied
// plot), 2,5 % increment, no coppice beneath.
std::string SpecialInformation(std::string_view stock) {
  std::string keys = "21121,5{Enter}1{Enter}1{Enter}1{Enter}2";
  keys += stock.empty() ? "{Enter}{Enter}" : std::string(stock);
  return keys + "2,5{Enter}21{Enter}{Enter}{Enter}";
}

// The species of mask F1: the codes of the species lines, the share of an estimate after
// its code, the six rows filled with Enter.
std::string Species(const Block& b, bool shares) {
  std::string keys;
  for (const auto& line : b.species) {
    keys += line.at(0);
    if (shares) keys += Number(line.at(1), 3);
  }
  return keys + Enters(static_cast<int>(6 - b.species.size()) * (shares ? 2 : 1));
}

// The tally sheet: the trees of each species class by class from 20 cm, Enter moving down and
// Right with Up back to the top of the next species; PgDn and Enter end the sheet.
std::string TallySheet(const Block& b) {
  std::string keys;
  for (std::size_t s = 0; s < b.species.size(); ++s) {
    const auto& line = b.species[s];
    if (s > 0) {
      keys += "{Right}";
      for (std::size_t k = 1; k < b.species[s - 1].size(); ++k) keys += "{Up}";
    }
    for (std::size_t k = 1; k < line.size(); ++k) {
      keys += line[k] == "0" ? "{Enter}" : line[k] + "{Enter}";
    }
  }
  return keys + "{PgDn}{Enter}";
}

// Mask F6, the cutting plan: the fellings ("year m3, ...") and improvement works ("year m3,
// ...") of the block, the rest left empty; then the plot is saved and the program left.
std::string CuttingPlanAndSave(const Block& b) {
  auto pairs = [&](const std::string& name, int rows) {
    std::string keys;
    int used = 0;
    std::string text = b.Or(name, "");
    for (auto& c : text) c = c == ',' ? ' ' : c;
    const auto words = Words(text);
    for (std::size_t k = 0; k + 1 < words.size(); k += 2, ++used) {
      keys += words[k] + Number(words[k + 1], 4);
    }
    return keys + Enters(2 * (rows - used));
  };
  return pairs("fellings", 5) + Enters(12) + pairs("works", 3) + "S{Esc}S";
}

// A calliper count of an uneven-aged wood: cultural stature 30, one uneven-aged type of
// 1,5 ha; the tally sheet, its question, the cubed tally and the two histograms.
std::string Calliper(const Block& b) {
  return HighForestPlot(b, "1", "D") + Species(b, false) + "2830" + "471202" + "12" +
         "021,5{Enter}" + Enters(12) + SpecialInformation("") + TallySheet(b) + Enters(4) +
         "{PgDn}" + CuttingPlanAndSave(b);
}

// An even-aged relascope survey: stature 28, three type-1 nuclei of 2 ha.
std::string Relascope(const Block& b) {
  return HighForestPlot(b, "2", "C") + Species(b, false) + "28" + "47120100" + "212" + "03" +
         "2{Enter}" + Enters(10) + SpecialInformation("") + TallySheet(b) + Enters(4) + "{PgDn}" +
         CuttingPlanAndSave(b);
}

// An estimate of the stock per hectare (`stock`): statures 25 and 27; the tally sheet shows
// the normal forest only.
std::string Estimate(const Block& b) {
  return HighForestPlot(b, "3", "D") + Species(b, true) + "2527" + "471202" + "12" +
         SpecialInformation(Number(b.at("stock"), 3)) + "{Enter}" + "{Enter}" +
         CuttingPlanAndSave(b);
}

// A meadow without survey, saved from the end of mask F2.
std::string Unsurveyed(const Block& b) {
  return HighForestPlot(b, "4", "P", "I", "") + Enters(8) + "2111" + Enters(3) + "1{Enter}1" +
         Enters(10) + "S{Esc}S";
}

// Mask C1 of a chestnut and black locust coppice of 12 ha (10 wooded) at 700 to 950 m.
std::string CoppicePlot(const Block& b, std::string_view form) {
  return Heading(b) + "12{Enter}1{Enter}10{Enter}1{Enter}PA1995" + std::string(form) +
         "{Enter}P{Enter}CASTANETUM{Enter}CAS{Enter}" + "08000700" + "0950" + "+90{Enter}" +
         "33323423221" + "CAS70{Enter}A" + "RPS30{Enter}B" + Enters(12);
}

// Mask C3 from the special information on, with the masses given.
std::string CoppiceSpecialInformation(std::string_view masses) {
  return "11131,5{Enter}20,8{Enter}1{Enter}22" + std::string(masses);
}

// A regular coppice of two cuts, 5 and 7 ha, of the masses in q of `masses` (1200 and 1800
// by default), cut again in 1998 and 2005 for five sixths of their mass, with works in 2000.
std::string Regular(const Block& b) {
  const auto masses = Words(b.Or("masses", "1200 1800"));
  auto cut = [](const std::string& mass) { return std::to_string(std::stoi(mass) * 5 / 60 * 10); };
  return CoppicePlot(b, "R") + "2" + "5{Enter}0,5{Enter}4{Enter}0,5{Enter}" + "12152,5{Enter}" +
         "0802001018" + masses.at(0) + "{Enter}" + "7{Enter}0,5{Enter}6{Enter}0,5{Enter}" +
         "10123{Enter}" + "0902200" + "0{Enter}" + masses.at(1) + "{Enter}" + "{Enter}" +
         CoppiceSpecialInformation("240{Enter}2") + "{Enter}" + "19984,5{Enter}4{Enter}" +
         cut(masses.at(0)) + "{Enter}08030{Enter}" + "20056{Enter}5,5{Enter}" + cut(masses.at(1)) +
         "{Enter}0905{Enter}" + "{Enter}" + "20002{Enter}100{Enter}S" + "{Esc}S";
}

// A coppice to convert to high forest: two cuts, converted in 1999 and 2006.
std::string ToConvert(const Block& b) {
  return CoppicePlot(b, "D") + "2" + "5{Enter}0,5{Enter}4{Enter}0,5{Enter}" + "142518,5{Enter}" +
         "150{Enter}12,5{Enter}08020030187{Enter}0,5{Enter}6{Enter}0,5{Enter}" +
         "122220{Enter}120{Enter}0{Enter}10018{Enter}{Enter}" +
         CoppiceSpecialInformation("2{Enter}2") + "{Enter}" +
         "19994{Enter}60{Enter}80{Enter}320{Enter}0320{Enter}" +
         "20066{Enter}50{Enter}60{Enter}360{Enter}04{Enter}" + "0{Enter}{Enter}{Enter}N" +
         "{Enter}S{Esc}S";
}

// A coppice without cuts (left to age, or to its natural evolution): density 8, the `age`
// (35 years by default), the `mass` in q (2500); works in 2003.
std::string WithoutCuts(const Block& b, std::string_view form) {
  return CoppicePlot(b, form) + "08" + b.Or("age", "35") + "060240" + "00{Enter}" +
         CoppiceSpecialInformation(b.Or("mass", "2500") + "{Enter}3{Enter}{Enter}") + "{Enter}" +
         "20033{Enter}400{Enter}S{Esc}S";
}

struct Kind {
  std::string_view name;
  std::string_view program;
  std::string (*keys)(const Block&);
};

const Kind kKinds[] = {
    {"calliper", "GESCFQVT", Calliper},
    {"relascope", "GESCFQVT", Relascope},
    {"estimate", "GESCFQVT", Estimate},
    {"unsurveyed", "GESCFQVT", Unsurveyed},
    {"regular", "GESCCQVT", Regular},
    {"convert", "GESCCQVT", ToConvert},
    {"ageing", "GESCCQVT", [](const Block& b) { return WithoutCuts(b, "I"); }},
    {"natural", "GESCCQVT", [](const Block& b) { return WithoutCuts(b, "E"); }},
};

// The menu the entry programs go back to: here it ends the chain.
qvt::Next Menu(qvt::Machine&, std::string_view) { return qvt::Next::End(); }

constexpr qvt::ProgramInfo kPrograms[] = {
    {"GESCFQVT", qvt::RunHighForestEntry, qvt::kPlotEntryBlockSize},
    {"GESCCQVT", qvt::RunCoppiceEntry, 0},
    {"PIELIQVT", qvt::RunTallySheet, qvt::kPlotEntryBlockSize},
    {"MENU0QVT", Menu, 2},
};

std::vector<Block> ReadBlocks(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": file non trovato");
  std::vector<Block> blocks(1);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) {
      if (!blocks.back().values.empty()) blocks.emplace_back();
      continue;
    }
    if (line[0] == '#') continue;
    const auto space = line.find(' ');
    if (space == std::string::npos) throw std::runtime_error("riga senza valore: " + line);
    const std::string name = line.substr(0, space);
    if (name == "species") {
      blocks.back().species.push_back(Words(line.substr(space + 1)));
    } else {
      blocks.back().values[name] = line.substr(space + 1);
    }
  }
  if (blocks.back().values.empty()) blocks.pop_back();
  return blocks;
}

// Sets the plan of the working environment, which the entry programs offer.
void SetPlan(const fs::path& environment, const std::string& plan) {
  std::string bytes = qvt::build::ReadFile(environment);
  const auto at = bytes.find("COD3,");
  if (at == std::string::npos) throw std::runtime_error("AMBIEQVT.DAT senza COD3");
  bytes.replace(at + 5, 5, plan + "_1");
  std::ofstream(environment, std::ios::binary | std::ios::trunc) << bytes;
}

int Generate(const fs::path& source, const fs::path& image) {
  const fs::path staging = image.parent_path() / "sample-home";
  fs::remove_all(staging);
  fs::create_directories(staging);
  fs::copy(image / "C", staging / "C", fs::copy_options::recursive);
  const fs::path data = staging / "C" / "QVT" / "DATIQVT";
  fs::remove(data / "DATITQVT.MDB");
  for (const qvt::ProgramInfo& program : kPrograms) {
    std::ofstream(staging / "C" / "QVT" / (std::string(program.name) + ".EXE")) << "program";
  }
  std::ofstream(staging / "C" / "QVT" / "MODO-ADP.TMP", std::ios::binary) << "637\r\n";
  for (const Block& block : ReadBlocks(source)) {
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds) {
      if (k.name == block.at("kind")) kind = &k;
    }
    if (!kind) throw std::runtime_error("tipo sconosciuto: " + block.at("kind"));
    SetPlan(data / "AMBIEQVT.DAT", block.at("plan"));
    qvt::ScriptedConsole console;
    qvt::Disks disks(staging);
    qvt::Machine machine(console, disks, qvt::Machine::Options{.pauses = false});
    qvt::ConnectChildren(machine, kPrograms);
    console.Type(kind->keys(block));
    const int code = qvt::RunCommand(machine, kPrograms, kind->program);
    const std::string& plot = block.at("plot");
    qvt::OpenPlotTable(machine);
    machine.store().SeekEqual(qvt::kPlotTableFile, {block.at("plan"), "1", plot.substr(0, 1),
                                                    plot.substr(1, 3), plot.substr(4, 1)});
    const bool stored = !machine.store().AtEnd(qvt::kPlotTableFile);
    machine.CloseAllFiles();
    if (code != 0 || !stored || console.KeysLeft() != 0) {
      std::cerr << "particella " << block.at("plan") << "_1 " << plot << " non registrata (codice "
                << code << ", " << console.KeysLeft() << " tasti avanzati):\n"
                << console.ScreenText() << "\n";
      return 1;
    }
  }
  SetPlan(data / "AMBIEQVT.DAT", "001");
  fs::copy_file(data / "DATITQVT.MDB", image / "C" / "QVT" / "DATIQVT" / "DATITQVT.MDB",
                fs::copy_options::overwrite_existing);
  fs::remove_all(staging);
  return 0;
}

}  // namespace

namespace qvt::build {

int BuildSamplePlots(const Arguments& arguments) { return Generate(arguments[0], arguments[1]); }

}  // namespace qvt::build
