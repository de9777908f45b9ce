/*
 * Prepares the text screen, arms the DOS shell, loads the field table and has all masks drawn and
 * saved before naming the menu as the next program.
 */
#include "lib/qvtlib/adapter_file.h"
#include "lib/qvtlib/dos_shell.h"
#include "lib/records/field_definition.h"
#include "lib/scrkit/text_mode.h"
#include "masks/mask_drawing.h"
#include "masks/mask_programs.h"

namespace qvt {

Next RunMaskDrawing(Machine& machine, std::string_view) {
  TextScreen& screen = machine.screen();
  StartTextScreen(machine, 7, 0);
  screen.Locate(1, 1);
  // Read first, because both the shell and the saved mask files need it.
  const int adapter_code = ReadAdapterCode(machine);
  ArmDosShell(machine, kAlwaysPageTwoShell, adapter_code);
  const FieldDefinitionFile fields = FieldDefinitionFile::Read(machine.disks());
  DrawAndSaveMasks(machine, fields, adapter_code);
  screen.SetColors(7, 0);
  machine.CloseAllFiles();
  return Next::Program("MENUFQVT");
}

}  // namespace qvt
