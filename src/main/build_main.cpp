// qvt-build: runs a command line of the system at build time, on the scripted console and
// without pauses, in a home that the build lays out (the image). The build uses it to have the
// system's own code draw the masks, build the code database and compile the manuals.
//
//   qvt-build HOME "COMMAND LINE" [KEYS]
//
// KEYS are typed as a person would, in the scripted console's form ("{Enter}", "S"). The exit
// code is the command's; a program that waits when the keys have run out fails with its screen.
#include <exception>
#include <iostream>

#include "platform/cp437.h"
#include "platform/disks.h"
#include "platform/driver.h"
#include "platform/machine.h"
#include "platform/scripted_console.h"
#include "programs.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: qvt-build HOME \"COMMAND LINE\" [KEYS]\n";
    return 2;
  }
  try {
    qvt::ScriptedConsole console;
    if (argc > 3) console.Type(argv[3]);
    qvt::Disks disks(argv[1]);
    qvt::Machine machine(console, disks, qvt::Machine::Options{.pauses = false});
    machine.started_by_hand = true;
    machine.screen().SetTeletype([](std::string_view line) { std::cout << line << '\n'; });
    qvt::ConnectChildren(machine, qvt::AllPrograms());
    return qvt::RunCommand(machine, qvt::AllPrograms(), qvt::FromUtf8(argv[2]));
  } catch (const std::exception& error) {
    std::cerr << "qvt-build: " << error.what() << '\n';
    return 1;
  }
}
