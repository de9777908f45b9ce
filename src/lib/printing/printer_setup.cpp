/*
 * PrinterSetup asks for type, width and output, skips the questions that the type already settles,
 * opens the chosen output on the machine and arms the pause key. The PrintChannel it returns
 * collects lines in memory and passes them to that output in blocks. A print run calls OutputLine
 * for its lines, CheckTraps between them and Finish at the end; lines still gathered when the
 * channel goes away without Finish are lost. The channel refers to the machine, which must outlive
 * it.
 */
#include "lib/printing/printer_setup.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr int kRefusalTone = 300;
// A threshold, not a limit: the line that reaches it is added whole before the block goes out.
constexpr std::size_t kHandOverBytes = 1 << 20;

constexpr std::string_view kSheetSpoolLines[] = {
    "Il file di spool su cui vengono scaricati i dati (da poter",
    "stampare successivamente) è : DATIQVT\\PRINTQVT.SPL"_pc,
    "",
    "(è un file di tipo ASCI sequenziale stampabile con i comandi: "_pc,
    "PRINT DATIQVT\\PRINTQVT.SPL oppure COPY DATIQVT\\PRINTQVT.SPL PRN: /B)",
};
constexpr std::string_view kSheetTextFileLines[] = {
    "Il file di testo su cui vengono scaricati i dati (da poter",
    "stampare successivamente con Notepad, Wordpad, MSWord o altro) è"_pc,
    "il file: DATIQVT\\PRINTQVT.TXT",
};

void PrintLines(TextScreen& screen, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    screen.Print(line);
    screen.NewLine();
  }
}

void ShowCursorAt(TextScreen& screen, int row) {
  screen.Locate(row, 1);
  screen.SetCursorLines(0, 8);
  screen.SetCursor(true);
}

char AskType(Machine& machine, const PrinterDialogStyle& style) {
  TextScreen& screen = machine.screen();
  for (;;) {
    screen.Clear();
    ShowCursorAt(screen, 1);
    const std::string_view lines[] = {
        "",
        "",
        "Battere «E» per EPSON compatibile, "_pc,
        "        «I» per IBM compatibile,"_pc,
        "        «H» per Hewlett Packard/JP Olivetti compatibile,"_pc,
        style.text_type_line,
        "                    (in WORD può essere importato, editato e stampato su A4"_pc,
        "                    con carattere Courier New / dimensione del carattere 7).",
        ""};
    PrintLines(screen, lines);
    screen.Print("Di quale tipo di stampante si dispone ? : ");
    // Upper lets small letters answer too; a key whose text is longer than one character matches
    // nothing and is refused.
    const std::string key = Upper(machine.WaitKey());
    if (key == "E" || key == "I" || key == "H" || key == "A") {
      screen.Print(key);
      screen.NewLine();
      return key[0];
    }
    machine.Tone(kRefusalTone, 1);
  }
}

// A typed line, echoed, with Backspace; Enter ends it.
std::string ReadTypedLine(Machine& machine) {
  TextScreen& screen = machine.screen();
  std::string line;
  for (;;) {
    const Key key = machine.WaitKey();
    if (key == key::kEnter) break;
    if (key == key::kBackspace) {
      // With nothing typed, Backspace must not move the cursor back into the question.
      if (line.empty()) continue;
      line.pop_back();
      screen.Locate(screen.CursorRow(), screen.CursorColumn() - 1);
      screen.Print(" ");
      screen.Locate(screen.CursorRow(), screen.CursorColumn() - 1);
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ') {
      // The unsigned cast lets in code page characters above 127, which a signed char would make
      // negative.
      line += key;
      screen.Print(key);
    }
  }
  screen.NewLine();
  return line;
}

std::string AskWidth(Machine& machine, int field) {
  TextScreen& screen = machine.screen();
  for (;;) {
    ShowCursorAt(screen, 12);
    screen.Print("Di quale larghezza di stampa si può disporre (80 oppure 132 caratteri) ? : "_pc);
    std::string width(Trim(ReadTypedLine(machine)));
    if (field > 0) {
      // With a field of 3, "80" becomes "80 " and "1320" is cut to "132" and accepted; with 0 it
      // would be refused.
      width = std::string(Trim(width.substr(0, field)));
      width.resize(std::max<std::size_t>(width.size(), field), ' ');
    }
    if (Trim(width) == "80" || Trim(width) == "132") return width;
    machine.Tone(kRefusalTone, 1);
  }
}

char AskMode(Machine& machine) {
  TextScreen& screen = machine.screen();
  for (;;) {
    ShowCursorAt(screen, 14);
    screen.NewLine();
    screen.NewLine();
    screen.Print("Si desidera ottenere un FILE spool oppure la STAMPA diretta su printer? (F/S): ");
    const std::string key = Upper(machine.WaitKey());
    screen.Print(key.size() == 1 ? key : std::string());
    if (key == "F" || key == "S") return key[0];
    machine.Beep();
  }
}

}  // namespace

// The lines are views of the arrays above, which live as long as the program. Fields left out keep
// their defaults: the width is taken as typed and no closing line is written.
const PrinterDialogStyle kSheetPrinterDialog{
    .text_type_line =
        "        «A» altro - output solamente su file DATIQVT\\PRINTQVT.TXT tipo WINDOWS"_pc,
    .spool_lines = kSheetSpoolLines,
    .text_file_lines = kSheetTextFileLines,
    .printer_line_width = 200,
    .progress_heading = true,
    .pause = kPrintPause};

PrintChannel::PrintChannel(Machine& machine, PrintSettings settings)
    : machine_(machine), settings_(std::move(settings)) {}

void PrintChannel::OutputLine(std::string_view line) {
  gathered_ += line;
  gathered_ += "\r\n";
  if (gathered_.size() >= kHandOverBytes) HandOver();
}

void PrintChannel::HandOver() {
  // With nothing gathered a closed output is no error, so Finish can run after it.
  if (gathered_.empty()) return;
  PrintOutput* output = machine_.Printer();
  if (output == nullptr) throw FileError(std::string(kPrinterDevice), "uscita di stampa chiusa");
  output->Write(gathered_);
  // Reached only when Write did not throw; after a failure the text is still held.
  gathered_.clear();
}

void PrintChannel::CheckTraps() {
  // The hand-over is done just when a key waits, so a call without one costs no write and blocks
  // stay large.
  if (!machine_.console().PeekKey().empty()) HandOver();
  machine_.CheckTraps();
}

void PrintChannel::Finish() {
  HandOver();
  if (PrintOutput* output = machine_.Printer()) output->Flush();
}

PrintChannel PrinterSetup(Machine& machine, const PrinterDialogStyle& style) {
  TextScreen& screen = machine.screen();
  PrintSettings settings;
  settings.type = AskType(machine, style);
  if (settings.type == printer::kText) {
    settings.width = "132";
  } else if (settings.type == printer::kPcl) {
    // The fixed answer has the same shape as the one AskWidth returns for that field.
    settings.width = style.width_field == 3 ? "80 " : "80";
  } else {
    settings.width = AskWidth(machine, style.width_field);
  }
  settings.mode = settings.type == printer::kText ? 'F' : AskMode(machine);
  if (settings.type == printer::kText) {
    // Text files skip AskMode, so the cursor is moved here to the row where its question would
    // stand.
    ShowCursorAt(screen, 14);
    screen.NewLine();
    screen.NewLine();
  }
  screen.SetCursor(false);

  if (!settings.Direct()) {
    const bool text = settings.type == printer::kText;
    const std::string_view file = text ? kTextFile : kSpoolFile;
    screen.NewLine();
    screen.NewLine();
    PrintLines(screen, text ? style.text_file_lines : style.spool_lines);
    machine.Pause(5);
    screen.NewLine();
    screen.Print("Inizio scrittura sul file di spool '" + std::string(file) + "'");
    screen.NewLine();
    machine.OpenPrinter(std::string(file), true);
  } else {
    machine.OpenPrinter(std::string(kPrinterDevice), false);
    machine.disks().Append(kPrinterDevice, "");  // a printer that cannot be reached says so now
    machine.Beep();
    // Trim because the width may be "80 ".
    const std::string paper = Trim(settings.width) == "80"
                                  ? "della carta a 80 colonne - altezza 12"
                                  : "della carta a 132 colonne - altezza 11";
    // Kept in a named string because the array below holds only views; a temporary would be gone
    // before printing.
    const std::string hint = paper + "\", e che sia 'ON LINE'";
    const std::string_view lines[] = {
        "",
        "",
        "Inizio fase su stampante (PRN:)",
        "",
        "Assicurarsi che la stampante sia collegata al PC, che abbia montata ",
        hint,
        "",
        "Battere un tasto qualsiasi quando pronti (durante la stampa ESC per pausa)",
        ""};
    PrintLines(screen, lines);
    machine.WaitKey();
    if (style.progress_heading) {
      screen.Print("n.           Piano         Particella     Località"_pc);
      screen.NewLine();
      screen.Print(std::string(77, '-'));
      screen.NewLine();
    }
  }
  // Armed after the last question: until here this dialog takes Esc as an ordinary key, refused by
  // the type question and accepted as ready at the printer hint.
  ArmPauseKey(machine, style.pause);
  screen.NewLine();
  screen.NewLine();
  if (!style.closing_line.empty()) {
    screen.Put(kRows, 1, style.closing_line, Attribute(0, 7));
    screen.SetColors(7, 0);
  }
  return PrintChannel(machine, std::move(settings));
}

}  // namespace qvt
