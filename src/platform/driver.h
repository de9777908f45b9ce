// The program driver: runs a program of the set and each one it hands over to, keeps the shared
// block and the open files across the hand-over, and catches what a program did not: a short
// Italian message naming the file and the reason, a key, and the way back to the menu.
// The command interpreter on top of it runs what a DOS prompt would: a program by name, a batch
// file, or one of the few internal commands the system uses (COPY, DEL, REN, CD, a drive change,
// and the disk check CHKDSK, which reports on the screen).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace qvt {

struct ProgramInfo {
  std::string_view name;  // upper case, without ".EXE"
  Next (*main)(Machine& machine, std::string_view tail);
  std::size_t shared_bytes = 0;  // how much of the shared block the program declares
  bool line_tool = false;        // prints plain lines and needs no terminal
};

using ProgramTable = std::span<const ProgramInfo>;

const ProgramInfo* FindProgram(ProgramTable programs, std::string_view name);

// The program directory, where the programs' files lie.
inline constexpr std::string_view kProgramDirectory = "C:\\QVT";
// The name under which the menu is started after a failure.
inline constexpr std::string_view kMenuProgram = "MENU0QVT";

// Runs `first` and the programs it hands over to until one ends the chain; returns the exit code
// of the last. A program is started only when its NAME.EXE is in the current directory.
int RunChain(Machine& machine, ProgramTable programs, Next first);

// Runs a command line as the command interpreter would, and returns its exit code.
int RunCommand(Machine& machine, ProgramTable programs, std::string_view line);

// Lets the machine run programs of the set as children (the help viewer, the manual compiler):
// a child has the parent's screen, but its own traps and shared block.
void ConnectChildren(Machine& machine, ProgramTable programs);

// Shows a failure on the screen (rows 24 and 25) and waits for a key.
void ShowFailure(Machine& machine, std::string_view file, std::string_view reason);

// The entry of every NAME.EXE and of the launcher: finds the home, takes its lock, picks the
// console (the terminal, or plain lines for a line tool without one) and runs the command
// line made of `argv[first_argument..]`, prefixed with `program` when that is not empty.
int RunFromCommandLine(ProgramTable programs, std::string_view program, int argc, char** argv,
                       int first_argument = 1);

}  // namespace qvt
