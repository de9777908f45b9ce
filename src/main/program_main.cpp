// NAME.EXE: starts one program of the set by hand, in the program directory.
#include "platform/driver.h"
#include "programs.h"

int main(int argc, char** argv) {
  return qvt::RunFromCommandLine(qvt::AllPrograms(), QVT_PROGRAM_NAME, argc, argv);
}
