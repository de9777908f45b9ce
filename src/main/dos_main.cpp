// The launcher behind ./qvt: runs a command line in the program directory as the PC's command
// interpreter would; with no arguments, the start batch file QVT.BAT.
#include "platform/driver.h"
#include "programs.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    char batch[] = "QVT.BAT";
    char* arguments[] = {argv[0], batch, nullptr};
    return qvt::RunFromCommandLine(qvt::AllPrograms(), "", 2, arguments);
  }
  return qvt::RunFromCommandLine(qvt::AllPrograms(), "", argc, argv);
}
