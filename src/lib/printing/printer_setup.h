// The printer dialog of the print programs: printer type, print width and output, then the
// print channel opened on the printer LPT1, the spool file or the text file, and the pause key
// armed. Each program passes the texts and limits that are its own; the answers live for the
// rest of the run and nothing of them is stored.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lib/printing/pause_key.h"
#include "lib/printing/printer_codes.h"
#include "platform/machine.h"

namespace qvt {

inline constexpr std::string_view kSpoolFile = "DATIQVT\\PRINTQVT.SPL";
inline constexpr std::string_view kTextFile = "DATIQVT\\PRINTQVT.TXT";
inline constexpr std::string_view kPrinterDevice = "LPT1";

// The answers of the dialog.
struct PrintSettings {
  char type = printer::kText;
  std::string width = "132";  // "80" or "132" ("80 " in a three-character field)
  char mode = 'F';            // 'F' a file, 'S' straight to the printer
  bool Direct() const { return mode == 'S'; }
  // Type "A" writes its fixed texts in Windows-1252; the others in code page 437.
  bool WindowsText() const { return type == printer::kText; }
};

struct PrinterDialogStyle {
  std::string_view text_type_line = {};  // the «A» line of the type question
  std::span<const std::string_view> spool_lines = {};
  std::span<const std::string_view> text_file_lines = {};
  int printer_line_width = 200;  // what the printer device is told for direct printing
  // Direct printing writes the heading of the progress lines under the hints.
  bool progress_heading = false;
  // 0: the typed width as it is, without blanks around it. 3: a field of three characters, as
  // the summary prints keep it: the first three typed characters, blank-padded ("80 ").
  int width_field = 0;
  // Written at row 25 in 0 on 7 once the output is open (empty: nothing), then colours 7 on 0.
  std::string_view closing_line = {};
  PauseStyle pause = kPrintPause;
};

// The record sheet program's dialog.
extern const PrinterDialogStyle kSheetPrinterDialog;

// The print output with the settings that chose it. Every line ends with CR LF. Lines are
// gathered and handed to the output in large blocks, so that a long run does not wait on the
// disk for every few lines; whatever was gathered reaches the output before a trapped key runs
// its handler (a pause, or End, which closes the output), and when the run finishes. A block
// that cannot be written is reported (FileError names the output).
class PrintChannel {
 public:
  PrintChannel(Machine& machine, PrintSettings settings);
  PrintChannel(PrintChannel&&) = default;
  const PrintSettings& Settings() const { return settings_; }
  // Adds one line and CR LF.
  void OutputLine(std::string_view line);
  // Between two lines of a run: the pause key and the other trapped keys.
  void CheckTraps();
  // Hands every gathered line to the output and writes it out.
  void Finish();

 private:
  void HandOver();

  Machine& machine_;
  PrintSettings settings_;
  std::string gathered_;
};

// Runs the dialog on the screen in the colours in force: it repeats each question until it is
// answered, opens the channel (a file output is created anew, the printer appended to; an
// output that cannot be opened throws FileError) and arms the pause key.
PrintChannel PrinterSetup(Machine& machine, const PrinterDialogStyle& style);

}  // namespace qvt
