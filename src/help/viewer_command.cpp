#include "help/viewer_command.h"

#include <cctype>
#include <vector>

#include "help/manual_files.h"
#include "lib/scrkit/text_routines.h"

namespace qvt::help {
namespace {

// Words 1 to 39 count, as the word splitter fills a list of 41 elements.
constexpr std::size_t kWordList = 41;

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The decimal value of a group of three characters, as far as it holds digits.
int GroupValue(std::string_view group) {
  int value = 0;
  for (const char ch : group) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
  }
  return value;
}

}  // namespace

std::string WithoutExtension(std::string_view path) {
  const std::size_t component = path.find_last_of("\\/:");
  const std::size_t name_at = component == std::string_view::npos ? 0 : component + 1;
  const std::size_t dot = path.find('.', name_at + 1);
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

HelpCommand ParseHelpCommand(std::string_view tail) {
  std::vector<std::string> words(kWordList);
  scrkit::SplitWords(tail, words);
  HelpCommand command;
  command.manual = words[1].empty() ? std::string(kDefaultManual) : WithoutExtension(words[1]);
  command.topic = KeyField(words[2]);
  std::string colours = Upper(TrimBlanks(words[3]));
  if (colours.size() < kDefaultColours.size()) colours += kDefaultColours.substr(colours.size());
  for (std::size_t k = 0; k < command.attributes.size(); ++k) {
    // An attribute is a byte; larger numbers keep their low byte.
    command.attributes[k] = GroupValue(std::string_view(colours).substr(3 * k, 3)) & 0xFF;
  }
  return command;
}

}  // namespace qvt::help
