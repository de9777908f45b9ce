// TOMOBLD: the manual compiler as a line tool. It settles the names of the source, the manual
// and the listing (from the command line, or by asking), compiles the source and writes the
// files. A manual that could not be written whole leaves the earlier one in place.
#include <cctype>
#include <string>
#include <vector>

#include "help/compiler.h"
#include "help/help_programs.h"
#include "lib/scrkit/text_routines.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qvt {
namespace {

using help::CompiledManual;

constexpr std::string_view kBanner =
    "*** TOMOBLD - Compilatore per Hypermanuale / On-line Help ***";
constexpr std::string_view kDefaultSource = "MANUALE.DOC";
constexpr std::string_view kDefaultManual = "MANUALE.HYP";
// A manual name that begins so writes neither manual nor index.
constexpr std::string_view kNoOutput = "NUL";
// The questions end here: the defaults for what is left, and no listing.
constexpr std::string_view kEndOfQuestions = ";";
// A source shorter than this is taken as missing.
constexpr std::uint64_t kShortestSource = 4;

constexpr std::string_view kUsage[] = {
    " Il programma prevede una riga di comando cosi' strutturata :",
    "",
    " TOMOBLD [nometesto][,nomemanuale][,nomelista];",
    " nometesto    e' il file ASCII da compilare, se manca viene richiesto",
    " nomemanuale  e' il nome dell'output, se manca viene richiesto ",
    "              se e' NULL non avviene scrittura dell'output",
    " nomelista e' il nome della stampa del manuale, se manca non viene prodotta",
    "",
    "Il file nometesto e' un file con i seguenti caratteri : ",
    " # se primo carattere di una riga indica l'inizio di un paragrafo.",
    "   di seguito viene riportato il titolo del capitolo",
    " > Se primo carattere di una riga riporta un punto di link a cui giungere",
    "   tramite chiave. Ogni chiave e' composta di 20 byte max. Vi possono ",
    "   essere piu' righe di seguito con il simbolo >",
    "   Genericamente e' posto prima della riga #",
    "{} qualsiasi frase o parola fra parentesi quadre va intesa come un possibile",
    "   link ad una chiave di accesso. Tale chiave dovra' essere definita",
    "   in testa ad un paragrafo.",
    " * Come primo carattere evidenzia una riga di commento non riportata",
    "   nella versione finale del manuale ma solo in stampa",
};

void PrintLine(Machine& machine, std::string_view text) {
  machine.screen().Print(text);
  machine.screen().NewLine();
}

// A typed answer, up to Enter (or the end of the input).
std::string Ask(Machine& machine, std::string_view question) {
  TextScreen& screen = machine.screen();
  screen.Print(question);
  screen.SendTeletypePrompt();  // started by hand, the question shows before the answer
  std::string answer;
  for (;;) {
    const Key key = machine.WaitKey();
    if (key == key::kEnter || key == key::kEsc) break;
    if (key == key::kBackspace) {
      if (!answer.empty()) {
        answer.pop_back();
        screen.Locate(screen.CursorRow(), std::max(1, screen.CursorColumn() - 1));
        screen.Put(screen.CursorRow(), screen.CursorColumn(), " ", screen.CurrentAttribute());
      }
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ') {
      answer += key;
      screen.Print(key);
    }
  }
  screen.NewLine();
  return std::string(Trim(answer));
}

struct Names {
  std::string source;
  std::string base;
  std::string manual;  // empty: no manual and no index
  std::string index;
  std::string listing;  // empty: no listing
};

std::string BaseNameOf(std::string_view source) {
  const std::size_t dot = source.find('.', 1);
  return Upper(dot == std::string_view::npos ? source : source.substr(0, dot));
}

// The three names, from the words of the command line or the answers, in their order.
Names SettleNames(Machine& machine, const std::vector<std::string>& words, int count) {
  Names names;
  const auto word_or_ask = [&](int n, const std::string& question) {
    return count >= n ? std::string(Trim(words[n])) : Ask(machine, question);
  };
  names.source = count >= 1 ? std::string(Trim(words[1]))
                            : Ask(machine, "Nome del file di testo (MANUALE.DOC) ");
  bool questions_end = names.source == kEndOfQuestions;
  if (names.source.empty() || questions_end) names.source = kDefaultSource;
  names.base = BaseNameOf(names.source);
  if (questions_end) {
    names.manual = kDefaultManual;
  } else {
    names.manual = Upper(word_or_ask(2, "Nome del file ipermanuale (" + names.base + ".HYP) "));
    questions_end = names.manual == kEndOfQuestions;
    if (names.manual.empty() || questions_end) names.manual = names.base + ".HYP";
  }
  if (!questions_end) {
    names.listing = word_or_ask(3, "Nome del file di stampa (" + names.base + ".LST) ");
    if (names.listing.empty() || names.listing == kEndOfQuestions)
      names.listing = names.base + ".LST";
  }
  if (names.manual.starts_with(kNoOutput)) {
    names.manual.clear();
  } else {
    names.index = names.base + std::string(help::kIndexExtension);
  }
  return names;
}

std::string RecordBytes(const CompiledManual& manual) {
  std::string bytes;
  bytes.reserve(manual.records.size() * help::kRecordLength);
  for (const auto& record : manual.records) bytes += record.Bytes();
  return bytes;
}

std::string IndexBytes(const CompiledManual& manual) {
  std::string bytes;
  for (const auto& line : manual.index) bytes += line.Bytes();
  return bytes;
}

bool SameFile(const Disks& disks, const std::string& a, const std::string& b) {
  return !b.empty() && disks.Resolve(a) == disks.Resolve(b);
}

// Why the manual cannot be written, or "" when it can.
std::string Refusal(const Disks& disks, const Names& names, const CompiledManual& manual) {
  for (const auto* output : {&names.manual, &names.index, &names.listing}) {
    if (SameFile(disks, names.source, *output)) {
      return " Il file " + *output + " e' il testo stesso: nessun file scritto";
    }
  }
  bool too_long = manual.records.size() > help::kLargestRecordNumber;
  for (const auto& line : manual.index)
    too_long = too_long || line.record > help::kLargestRecordNumber;
  if (too_long) {
    return " Il testo " + names.source + " supera le 9999 righe del manuale: nessun file scritto";
  }
  return {};
}

}  // namespace

Next RunManualCompiler(Machine& machine, std::string_view tail) {
  PrintLine(machine, kBanner);
  const std::string command = Upper(Trim(tail));
  if (command == "/H" || command == "/?") {
    for (const auto line : kUsage) PrintLine(machine, line);
    return Next::End();
  }
  std::vector<std::string> words(41);
  scrkit::SplitWords(command, words);
  const Names names = SettleNames(machine, words, std::stoi(words[0]));

  Disks& disks = machine.disks();
  const auto size = disks.IsDirectory(names.source) ? std::nullopt : disks.Size(names.source);
  if (!size || *size < kShortestSource) {
    PrintLine(machine, "File : " + names.source + " non trovato");
    return Next::End(1);
  }
  const std::vector<std::string> source = SplitTextLines(disks.Read(names.source));
  const CompiledManual manual = help::CompileManual(source, names.source, !names.listing.empty());
  // The count of source lines read, right-aligned in five columns.
  const std::string count = std::to_string(source.size());
  PrintLine(machine, std::string(count.size() < 5 ? 5 - count.size() : 0, ' ') + count);

  if (const std::string refusal = Refusal(disks, names, manual); !refusal.empty()) {
    PrintLine(machine, refusal);
    return Next::End(1);
  }
  if (!names.manual.empty()) {
    disks.Replace(names.manual, RecordBytes(manual));
    disks.Replace(names.index, IndexBytes(manual));
  }
  if (!names.listing.empty()) disks.Replace(names.listing, manual.listing);
  return Next::End();
}

}  // namespace qvt
