// The manual viewer's command line: which manual, at which topic, in which colours. Every
// program that offers help starts the viewer with one; the code-list and general manuals are
// opened the same way.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qvt::help {

// The colours when the command line gives none: frame 7, window 15, links 112.
inline constexpr std::string_view kDefaultColours = "007015112001007112001007001120";
// A manual that the command line does not name.
inline constexpr std::string_view kDefaultManual = "Manuale";

struct HelpCommand {
  std::string manual;  // path without extension
  std::string topic;   // as the index compares it: 20 characters, upper case
  std::array<int, 10> attributes{};

  // The three attributes the viewer uses.
  int frame() const { return attributes[0]; }
  int window() const { return attributes[1]; }
  int link() const { return attributes[2]; }
};

// Splits the tail into words (blanks and commas, quotes group): the manual, the topic and the
// colour list. A "." in the manual's file name drops the extension; a colour list shorter than
// the default takes the rest of its groups from the default.
HelpCommand ParseHelpCommand(std::string_view tail);

// The file name of a path without its extension: the part from the first "." of the last
// component on is dropped, unless that "." begins the component.
std::string WithoutExtension(std::string_view path);

}  // namespace qvt::help
