/*
 * Generates the marked-up source lines of two manuals: the code lists and the fields of the entry
 * masks. For the first, code lines are grouped by type letter and written as one page per entry of
 * a fixed section table. For the second, fixed-width field records are gathered under topic keys,
 * joined with notes parsed beforehand, and written as an index by mask and a page per topic. Links
 * and pages meet by name alone: a key put in braces on one line needs a ">" line with that key
 * elsewhere in the result.
 */
#include "help/manual_sources.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "help/manual_files.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qvt::help {
namespace {

// The text window shows 18 lines: a code list fills its last page with blank lines, so that the
// next list begins on a page of its own.
constexpr int kWindowLines = 18;
// The lines of a list's page before its codes: the title, the spaced heading and three more.
constexpr int kLinesBeforeCodes = 5;

// --- Code lists ---

struct CodeSection {
  char type;
  std::string_view key_line;
  std::string_view title;
  std::string_view heading;
  std::string_view index_entry;  // after the link in the index
  // Has to be one of the keys of key_line, or the link in the index would lead to no page.
  std::string_view link;
  std::string_view list_name;  // "the list of ..."
};

// In the order of the manual: the plans first, then the hydrographic units, whose key line the
// plan list save looks for.
constexpr CodeSection kCodeSections[] = {
    {'A', "> A, PIANI", "LISTA DEI PIANI DI ASSESTAMENTO"_pc,
     " P I A N I  DI  A S S E S T A M E N T O"_pc, "piani di assestamento (PIAS e REVP)"_pc,
     "PIANI", "dei piani di assestamento"_pc},
    {'U', "> U, UNITA, IDROGRAFICHE", "LISTA DELLE UNITA' IDROGRAFICHE"_pc,
     " U N I T A '   I D R O G R A F I C H E"_pc, "unità idrografiche (ambiente)"_pc, "UNITA",
     "delle unità idrografiche"_pc},
    {'B', "> B, BACINI", "LISTA DEI BACINI"_pc, " B A C I N I"_pc, "bacini (SOTB)"_pc, "BACINI",
     "dei bacini"_pc},
    {'R', "> R, REGIONE", "LA REGIONE"_pc, " R E G I O N E"_pc, "la regione (ambiente)"_pc,
     "REGIONE", "della regione"_pc},
    {'P', "> P, PROVINCE", "LISTA DELLE PROVINCE"_pc, " P R O V I N C E"_pc,
     "province (ambiente)"_pc, "PROVINCE", "delle province"_pc},
    {'M', "> M, COMUNITA", "LISTA DELLE COMUNITA' MONTANE"_pc,
     " C O M U N I T A '   M O N T A N E"_pc, "comunità montane (ambiente)"_pc, "COMUNITA",
     "delle comunità montane"_pc},
    {'C', "> C, COMUNI", "LISTA DEI COMUNI"_pc, " C O M U N I"_pc, "comuni (UNAM)"_pc, "COMUNI",
     "dei comuni"_pc},
    {'I', "> I, FOGLI, TAVOLETTE", "LISTA DEI FOGLI DI MAPPA (TAVOLETTE I.G.M.)"_pc,
     " F O G L I   D I   M A P P A"_pc, "fogli di mappa I.G.M. (IGM1 e IGM2)"_pc, "FOGLI",
     "dei fogli di mappa I.G.M."_pc},
    {'T', "> T, TIPI", "LISTA DEI TIPI FORESTALI"_pc, " T I P I   F O R E S T A L I"_pc,
     "tipi forestali (TIF1 e TIF2)"_pc, "TIPI", "dei tipi forestali"_pc},
    {'V', "> V, FASCE, CINGOLI", "LISTA DELLE FASCE DI VEGETAZIONE"_pc,
     " F A S C E   D I   V E G E T A Z I O N E"_pc, "fasce o cingoli di vegetazione (CING)"_pc,
     "FASCE", "delle fasce di vegetazione"_pc},
    {'S', "> S, SPECIE", "LISTA DELLE SPECIE"_pc, " S P E C I E"_pc,
     "specie (SPE; l'ultima cifra è la tavola di cubatura)"_pc, "SPECIE", "delle specie"_pc},
    {'L', "> L, CEDUO", "LISTA DELLE SPECIE DEL CEDUO"_pc, " S P E C I E   D E L   C E D U O"_pc,
     "specie del ceduo (SDCE)"_pc, "CEDUO", "delle specie del ceduo"_pc},
};

struct Code {
  std::string code;
  std::string name;
};

// A code line is three items separated by commas: type, code and name.
std::map<char, std::vector<Code>> ReadCodeList(const std::vector<std::string>& lines) {
  // "b, 12 , Arno" files code 12 with the name Arno under B. Only the first comma after the code
  // splits, so a name may hold commas itself. Codes of one type keep the order of the lines.
  std::map<char, std::vector<Code>> codes;
  for (const auto& line : lines) {
    if (line.size() < 2 || line[0] == '*' || line[1] != ',') continue;
    const std::string_view rest = std::string_view(line).substr(2);
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) continue;
    codes[static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])))].push_back(
        {std::string(Trim(rest.substr(0, comma))), std::string(Trim(rest.substr(comma + 1)))});
  }
  return codes;
}

// --- Field table ---

constexpr std::size_t kFieldRecord = 171;
// The records before the first field. EntryMaskFields reads the first eleven as headers, one each
// for F1 to F6 and C1 to C5.
constexpr int kMaskHeaders = 12;

struct FieldRecord {
  std::string code;  // upper case, no blanks
  int first_subscript = 0;
  int width = 0;
  bool computed = false;
  char kind = ' ';
  char lookup = ' ';
  std::string allowed;
  // The power of ten that a stored number is scaled by: 100 means two decimals. ReadField keeps it
  // at 1 or more.
  long factor = 1;
  // Kept as text, since kind decides the reading: digits for N, single characters for A.
  std::string min;
  std::string max;
  std::string mask;
  int row = 0;
  int column = 0;
  std::string label;
  std::string help;
};

int Number(std::string_view text) {
  text = Trim(text);
  int value = 0;
  // Stops at the first character that is no digit, so "12A" gives 12 and an empty or signed text
  // gives 0. The longest text passed in has eight characters, a value that an int holds.
  for (const char ch : text) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
  }
  return value;
}

FieldRecord ReadField(std::string_view r) {
  // Expects a whole record: the columns are taken by fixed offsets, and the single characters are
  // indexed without a check.
  FieldRecord f;
  f.code = Upper(Trim(r.substr(4, 9)));
  f.first_subscript = Number(r.substr(13, 3));
  f.width = Number(r.substr(19, 3));
  f.computed = r.substr(24, 2) == " C";
  f.kind = r[27];
  f.lookup = r[29];
  f.allowed = std::string(Trim(r.substr(30, 16)));
  // A blank or zero factor becomes 1, which keeps the logarithms in Shown and FormOf and the
  // division in Shown defined.
  f.factor = std::max(1, Number(r.substr(46, 6)));
  f.min = std::string(Trim(r.substr(54, 8)));
  f.max = std::string(Trim(r.substr(62, 8)));
  f.mask = std::string(Trim(r.substr(70, 3)));
  f.row = Number(r.substr(73, 3));
  f.column = Number(r.substr(76, 3));
  f.label = std::string(Trim(r.substr(79, 33)));
  f.help = std::string(Trim(r.substr(112, 56)));
  return f;
}

// The fields of the entry masks F1 to F6 and C1 to C5, in the order of their records.
std::vector<FieldRecord> EntryMaskFields(std::string_view table) {
  std::vector<FieldRecord> fields;
  const std::size_t records = table.size() / kFieldRecord;
  if (records <= kMaskHeaders) return fields;
  for (int mask = 0; mask < kMaskHeaders - 1; ++mask) {
    const std::string_view header = table.substr(mask * kFieldRecord, kFieldRecord);
    // The header gives the mask's first and last record, counted from 1. With 13 to 20, the loop
    // starts at record 13, which begins at byte 12 * 171 = 2052.
    const int first = Number(header.substr(13, 3));
    const int last = std::min<int>(Number(header.substr(16, 3)), static_cast<int>(records));
    // The lower bound keeps a blank or low first number from reading headers as fields; last is
    // already held to the records present.
    for (int n = std::max(first, kMaskHeaders + 1); n <= last; ++n) {
      const std::string_view record = table.substr((n - 1) * kFieldRecord, kFieldRecord);
      if (record[0] == ' ') fields.push_back(ReadField(record));
    }
  }
  return fields;
}

// The code type that a field is looked up under, or 0.
char CodeTypeOf(const std::string& code, const std::string& mask) {
  // Several codes may share a list. The letters are all found in kCodeSections, so CodeTypeName
  // has words for each of them.
  static const std::map<std::string, char> kTypes = {
      {"REVP", 'A'}, {"SOTB", 'B'}, {"UNAM", 'C'}, {"IGM1", 'I'}, {"IGM2", 'I'}, {"TIF1", 'T'},
      {"TIF2", 'T'}, {"CING", 'V'}, {"SPE", 'S'},  {"SDCE", 'L'}, {"DECI", 'L'},
  };
  const auto found = kTypes.find(code);
  if (found == kTypes.end()) return 0;
  // On the coppice masks the species are those of the coppice.
  if (found->second == 'S' && !mask.empty() && mask[0] == 'C') return 'L';
  return found->second;
}

std::string CodeTypeName(char type) {
  for (const auto& section : kCodeSections) {
    if (section.type == type) return std::string(section.list_name);
  }
  return {};
}

// A stored number as the mask shows it, with its decimals after a comma.
std::string Shown(std::string_view digits, long factor) {
  const long value = Number(digits);
  const int decimals = static_cast<int>(std::lround(std::log10(static_cast<double>(factor))));
  if (decimals <= 0) return std::to_string(value);
  std::string fraction = std::to_string(value % factor);
  // The remainder loses its leading zeros, and they are put back: 1205 with a factor of 100 leaves
  // 5, padded to 05, and shows as 12,05.
  if (fraction.size() < static_cast<std::size_t>(decimals)) {
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  }
  return std::to_string(value / factor) + "," + fraction;
}

// What may be typed, in words.
std::vector<std::string> FormOf(const FieldRecord& f) {
  std::vector<std::string> lines;
  const int decimals = static_cast<int>(std::lround(std::log10(static_cast<double>(f.factor))));
  std::string form;
  if (f.computed) {
    form = "Campo calcolato dal programma: il cursore non vi si ferma."_pc;
  } else if (f.kind == 'N') {
    form =
        f.width == 1 ? std::string("Una cifra") : "Numero di " + std::to_string(f.width) + " cifre";
    if (decimals > 0) form += ", di cui " + std::to_string(decimals) + " decimali";
    if (!f.min.empty() && !f.max.empty()) {
      form += "; valori ammessi da " + Shown(f.min, f.factor) + " a " + Shown(f.max, f.factor);
    }
    form += ".";
  } else if (f.kind == 'X') {
    form = (f.width == 1 ? std::string("Un carattere fra: ")
                         : "Fino a " + std::to_string(f.width) + " caratteri fra: ") +
           f.allowed + ".";
  } else if (f.kind == 'A') {
    form = f.width == 1 ? std::string("Un carattere")
                        : "Testo di " + std::to_string(f.width) + " caratteri";
    if (!f.min.empty() && static_cast<unsigned char>(f.min[0]) < ' ') {
      form += " (lettere, cifre e spazi).";
    } else if (!f.min.empty() && !f.max.empty()) {
      // Only the first character of each limit counts: A and Z on a field three wide give
      // "ciascuno da A a Z".
      form += std::string(f.width == 1 ? ", da " : ", ciascuno da ") + f.min.substr(0, 1) + " a " +
              f.max.substr(0, 1) + ".";
    } else {
      form += ".";
    }
  }
  if (!form.empty()) lines.push_back(form);
  return lines;
}

// A line of links, as many as fit (and at most ten).
std::vector<std::string> LinkLines(const std::vector<std::string>& keys) {
  std::vector<std::string> lines;
  std::string line = " ";
  int links = 0;
  // Counts what the reader will see: the leading blank, then each key with the blank after it, but
  // not the braces. With nine-letter keys, seven bring it to 71 and an eighth would need 81 of the
  // 78 places, so it starts a new line.
  std::size_t shown = 1;
  for (const auto& key : keys) {
    if (links == kMaxLinks || shown + key.size() + 1 > kTextWidth) {
      lines.push_back(line);
      line = " ";
      links = 0;
      shown = 1;
    }
    line += "{" + key + "} ";
    shown += key.size() + 1;
    ++links;
  }
  if (links > 0) lines.push_back(line);
  return lines;
}

struct Topic {
  std::string key;
  std::vector<FieldRecord> fields;
};

// The topic key of a field: the species code has one topic for the first species and one for
// the others, as the help key asks for them.
std::string TopicKeyOf(const FieldRecord& f) {
  if (f.code == "SPE") return f.first_subscript <= 1 ? "SPE(1)" : "SPE(2)";
  return f.code;
}

// Writes one page: key line, title, masks, note paragraphs, form, code list hint and the way back.
// topic is null for a note without a field, note is null for a field without a note, and the parts
// that need the missing one are left out.
void AppendTopic(std::vector<std::string>& out, const std::string& key, const Topic* topic,
                 const TopicNote* note) {
  out.push_back("> " + key);
  // The title: the note's, else the field's help line, which says more than the labels (on
  // an array they name only the place of an element).
  std::string title = key;
  // Remembers the help text used in the title, so that it is not repeated below; it stays empty
  // when the note gives the title.
  std::string title_help;
  if (note != nullptr && !note->title.empty()) {
    title += "  -  " + note->title;
  } else if (topic != nullptr && !topic->fields.empty()) {
    const FieldRecord& first = topic->fields.front();
    title_help = first.help.empty() ? first.label : first.help;
    if (!title_help.empty()) title += "  -  " + title_help;
  }
  out.push_back("#" + title);
  // The first field met below, one being looked at per mask, that the user can type into. The page
  // describes it in preference to a computed one, and falls back to the topic's first field when
  // there is none.
  const FieldRecord* entered = nullptr;
  if (topic != nullptr && !topic->fields.empty()) {
    std::string masks = " Maschere:";
    std::vector<std::string> seen;
    for (const auto& f : topic->fields) {
      // A mask is named once, and its star follows the first of its fields: typed on F1 and
      // computed on F3 gives "F1 F3*".
      if (std::find(seen.begin(), seen.end(), f.mask) != seen.end()) continue;
      seen.push_back(f.mask);
      masks += " " + f.mask + (f.computed ? "*" : "");
      if (entered == nullptr && !f.computed) entered = &f;
    }
    out.push_back(masks);
    const FieldRecord& shown = entered != nullptr ? *entered : topic->fields.front();
    if (!shown.help.empty() && shown.help != title_help) out.push_back(" " + shown.help);
  }
  if (note != nullptr) {
    for (const auto& paragraph : note->paragraphs) {
      out.push_back("");
      for (auto& line : WrapParagraph(paragraph)) out.push_back(std::move(line));
    }
  }
  if (topic != nullptr && !topic->fields.empty()) {
    out.push_back("");
    const FieldRecord& shown = entered != nullptr ? *entered : topic->fields.front();
    for (const auto& line : FormOf(shown)) {
      for (auto& wrapped : WrapParagraph(line)) out.push_back(std::move(wrapped));
    }
    if (const char type = CodeTypeOf(shown.code, shown.mask); type != 0 && entered != nullptr) {
      const std::string list =
          std::string("Il valore deve essere un codice della lista ") + CodeTypeName(type) +
          std::string(shown.lookup == 'F' ? "; il campo può restare vuoto"_pc : "") +
          ". Il tasto F2 mostra la lista.";
      for (auto& wrapped : WrapParagraph(list)) out.push_back(std::move(wrapped));
    }
  }
  out.push_back(" Torna all'{INDICE}");
}

}  // namespace

// Fills lines greedily up to width shown characters, not counting braces or the blank put before
// each line. That blank also keeps a word such as "*" or "#" from being read as mark-up at the
// start of a line. Runs of blanks outside links shrink to one, and a word longer than width gets a
// line of its own, uncut.
std::vector<std::string> WrapParagraph(std::string_view paragraph, std::size_t width) {
  // Words, a link in braces with its blanks counting as one word.
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  for (const char ch : paragraph) {
    if (ch == '{') depth = 1;
    if (ch == '}') depth = 0;
    if (ch == ' ' && depth == 0) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(word);
  const auto shown_length = [](const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char ch) { return ch != '{' && ch != '}'; }));
  };
  std::vector<std::string> lines;
  std::string line;
  std::size_t length = 0;
  for (const auto& w : words) {
    const std::size_t n = shown_length(w);
    if (!line.empty() && length + 1 + n > width) {
      lines.push_back(" " + line);
      line.clear();
      length = 0;
    }
    if (!line.empty()) {
      line += ' ';
      ++length;
    }
    line += w;
    length += n;
  }
  if (!line.empty()) lines.push_back(" " + line);
  return lines;
}

std::vector<std::string> CodeListManualSource(const std::vector<std::string>& code_list) {
  const auto codes = ReadCodeList(code_list);
  std::vector<std::string> out = {
      "* Liste dei codici (tasto F2): generate dall'elenco dei codici DATIQVT\\CODQVT.DAT.",
      "> INDICE", "#INDICE DELLE LISTE DEI CODICI",
      " Portare il cursore su una lista e premere Invio; Backspace torna indietro.", ""};
  for (const auto& section : kCodeSections) {
    // The blanks put every entry 12 places after the start of its link: PIANI gets 7, PROVINCE 4.
    // The cap of 11 leaves at least one blank after a longer link.
    out.push_back("  {" + std::string(section.link) + "}" +
                  std::string(12 - std::min<std::size_t>(section.link.size(), 11), ' ') +
                  std::string(section.index_entry));
  }
  out.push_back("");
  out.push_back("  {XXX}         campi senza una lista di codici");
  for (const auto& section : kCodeSections) {
    out.push_back(std::string(section.key_line));
    out.push_back("#" + std::string(section.title));
    out.push_back(std::string(section.heading));
    out.push_back(" Torna all'{INDICE} delle liste");
    out.push_back(" Codice    Denominazione");
    out.push_back(" " + std::string(8, '-') + "  " + std::string(45, '-'));
    // A section without codes still gets its page, so that its link in the index has a target.
    const auto found = codes.find(section.type);
    const int count = found == codes.end() ? 0 : static_cast<int>(found->second.size());
    if (found != codes.end()) {
      for (const auto& code : found->second) {
        out.push_back(" " + Fit(code.code, 8) + "  " + Fit(code.name, 45));
      }
    }
    // The plans' page is filled as the plan list save fills it.
    int fill = section.type == 'A'
                   ? 13 - count % kWindowLines
                   : (kWindowLines - (count + kLinesBeforeCodes) % kWindowLines) % kWindowLines;
    // Ten codes and the five lines before them make 15, so 3 blank lines follow; with 13 codes the
    // page is exactly full and the outer modulo turns 18 into 0. The plans' figure can be
    // negative, and the loop then adds nothing.
    for (; fill > 0; --fill) out.push_back(" ");
  }
  out.push_back("> XXX");
  out.push_back("#CAMPO SENZA LISTA DI CODICI");
  for (auto& line : WrapParagraph(
           "Il campo su cui si trova il cursore non prende i suoi valori da una lista di codici. "
           "Che cosa vi si può scrivere lo dice la riga di aiuto in fondo alla maschera; il "
           "tasto F1 apre il manuale d'uso alla voce del campo."_pc)) {
    out.push_back(std::move(line));
  }
  out.push_back("");
  out.push_back(" Le liste dei codici sono elencate nell'{INDICE}.");
  return out;
}

// A line "= spe(1) Specie" opens the note SPE(1) with the title Specie; the lines after it form
// paragraphs, parted by empty lines. Text before the first "=" line belongs to no note and is
// dropped. A key that comes again adds to its earlier note.
TopicNotes ParseTopicNotes(const std::vector<std::string>& lines) {
  TopicNotes notes;
  TopicNote* current = nullptr;
  std::string paragraph;
  const auto end_paragraph = [&] {
    if (current != nullptr && !paragraph.empty()) current->paragraphs.push_back(paragraph);
    paragraph.clear();
  };
  for (const auto& raw : lines) {
    const std::string_view line = Trim(raw);
    // A comment does not end a paragraph: the lines around it are still joined.
    if (line.starts_with("*")) continue;
    if (line.starts_with("=")) {
      // Has to come before current changes, or the last paragraph would go to the next note.
      end_paragraph();
      std::string_view rest = Trim(line.substr(1));
      const std::size_t blank = rest.find(' ');
      const std::string key = Upper(rest.substr(0, blank));
      current = &notes[key];
      // When no title is given here, AppendTopic takes a field's title from its help or label.
      if (blank != std::string_view::npos) current->title = Trim(rest.substr(blank));
    } else if (line.empty()) {
      end_paragraph();
    } else {
      if (!paragraph.empty()) paragraph += ' ';
      paragraph += line;
    }
  }
  end_paragraph();
  return notes;
}

std::vector<std::string> FieldManualSource(std::string_view field_table, const TopicNotes& notes) {
  std::vector<Topic> topics;
  std::map<std::string, std::vector<std::string>> keys_by_mask;
  // Holds the masks in the order of the table, which the map, sorted by name, does not keep.
  std::vector<std::string> masks;
  for (const auto& field : EntryMaskFields(field_table)) {
    const std::string key = TopicKeyOf(field);
    auto topic =
        std::find_if(topics.begin(), topics.end(), [&](const Topic& t) { return t.key == key; });
    // The insertion may move the topics in memory, so the iterator is taken anew from its result.
    if (topic == topics.end()) topic = topics.insert(topics.end(), Topic{key, {}});
    topic->fields.push_back(field);
    if (std::find(masks.begin(), masks.end(), field.mask) == masks.end()) {
      masks.push_back(field.mask);
    }
    // A mask lists its fields, but not the key and heading that it only repeats.
    auto& mask_keys = keys_by_mask[field.mask];
    const bool listed = std::find(mask_keys.begin(), mask_keys.end(), key) != mask_keys.end();
    // The field was added just above, so a size of 1 means that the topic begins here. A computed
    // field is listed only then: typed on F1 and computed later on F2, a key stands under F1
    // alone.
    if (!listed && (!field.computed || topic->fields.size() == 1)) mask_keys.push_back(key);
  }
  std::vector<std::string> others;
  for (const auto& [key, note] : notes) {
    if (key == "INDICE") continue;
    if (std::none_of(topics.begin(), topics.end(), [&](const Topic& t) { return t.key == key; })) {
      others.push_back(key);
    }
  }

  std::vector<std::string> out = {
      "* Manuale d'uso delle maschere (tasto F1): generato dalla tabella dei campi.",
      "> INDICE",
      "#MANUALE D'USO - INDICE DEI CAMPI DELLE MASCHERE",
  };
  if (const auto intro = notes.find("INDICE"); intro != notes.end()) {
    for (const auto& paragraph : intro->second.paragraphs) {
      for (auto& line : WrapParagraph(paragraph)) out.push_back(std::move(line));
      out.push_back("");
    }
  }
  out.push_back(
      std::string(" Nella voce di un campo, * dopo una maschera vuol dire che lì il campo è"_pc));
  out.push_back(" solo mostrato o calcolato.");
  for (const auto& mask : masks) {
    out.push_back(" Maschera " + mask + ":");
    for (auto& line : LinkLines(keys_by_mask[mask])) out.push_back(std::move(line));
  }
  if (!others.empty()) {
    out.push_back(" Altre voci:");
    for (auto& line : LinkLines(others)) out.push_back(std::move(line));
  }
  for (const auto& topic : topics) {
    const auto note = notes.find(topic.key);
    AppendTopic(out, topic.key, &topic, note == notes.end() ? nullptr : &note->second);
  }
  // These keys came from notes, so at() finds each of them.
  for (const auto& key : others) AppendTopic(out, key, nullptr, &notes.at(key));
  return out;
}

}  // namespace qvt::help
