// ISAMREPR and ISAMPACK: the record store's repair and compaction, as line tools. The command
// tail names the database (a DOS path or a Linux path); the tool closes whatever the machine
// still has open on it, does its work and says in plain lines what it did.
#include "store_tools/store_tools.h"

#include <string>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qvt {
namespace {

void Line(Machine& machine, std::string_view text) {
  machine.screen().Print(text);
  machine.screen().NewLine();
}

// Runs one tool on the database of the command tail; `work` prints the result lines.
Next RunOnDatabase(Machine& machine, std::string_view tool, std::string_view tail,
                   std::string_view doing, void (*work)(Machine&, const fs::path&)) {
  const std::string_view database = Trim(tail);
  if (database.empty()) {
    Line(machine, "Uso: " + std::string(tool) + " archivio");
    return Next::End(2);
  }
  Line(machine, std::string(doing) + std::string(database));
  try {
    const fs::path path = machine.disks().ResolveArgument(database);
    machine.store().CloseDatabase(path);
    work(machine, path);
    return Next::End(0);
  } catch (const QvtError& error) {
    Line(machine, "Operazione non riuscita: " + error.reason());
    Line(machine,
         "L'archivio " + std::string(database) + std::string(" non è stato modificato."_pc));
    return Next::End(1);
  }
}

void Repair(Machine& machine, const fs::path& database) {
  const RepairResult result = RepairDatabase(database);
  if (result.damaged_copy.empty()) {
    Line(machine, std::string("L'archivio è integro: "_pc) + std::to_string(result.saved) +
                      " record, nessuna riparazione necessaria.");
    return;
  }
  Line(machine, "Archivio ricostruito: " + std::to_string(result.saved) + " record recuperati.");
  Line(machine,
       std::string("L'archivio danneggiato è conservato come "_pc) + result.damaged_copy + ".");
}

void Compact(Machine& machine, const fs::path& database) {
  const CompactionResult result = CompactDatabase(database);
  Line(machine, "Archivio compattato: " + std::to_string(result.records) + " record, da " +
                    std::to_string(result.bytes_before) + " a " +
                    std::to_string(result.bytes_after) + " byte.");
}

}  // namespace

Next RunStoreRepair(Machine& machine, std::string_view tail) {
  return RunOnDatabase(machine, "ISAMREPR", tail, "Riparazione dell'archivio ", Repair);
}

Next RunStoreCompaction(Machine& machine, std::string_view tail) {
  return RunOnDatabase(machine, "ISAMPACK", tail, "Compattazione dell'archivio ", Compact);
}

}  // namespace qvt
