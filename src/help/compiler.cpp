/*
 * Compiles the source lines of a manual into fixed-width records, an index of defined keys and, on
 * request, a printable listing. CompileManual goes by the first character of each line: '#' is a
 * title, '>' defines keys, '*' is a remark for the listing alone, and the rest is text whose links
 * in braces CompileTextLine resolves. Keys defined and referred to gather in one list, which is
 * sorted once the source has been read. The index and the cross-reference are both drawn from that
 * sorted list.
 */
#include "help/compiler.h"

#include <algorithm>
#include <cctype>

#include "lib/scrkit/text_routines.h"
#include "platform/text.h"

namespace qvt::help {
namespace {

// A line of the listing page holds the heading and at most 61 lines.
constexpr int kPageLines = 60;
// A cross-reference line is carried on to the next once it is this long.
constexpr std::size_t kCrossReferenceWidth = 96;
constexpr std::size_t kWordList = 41;

constexpr std::string_view kTwelvePitch = "\x1bM";
constexpr std::string_view kTenPitch = "\x1bP";
constexpr std::string_view kBoldOn = "\x1bG";
constexpr std::string_view kBoldOff = "\x1bH";
constexpr std::string_view kUnderlineOn = "\x1b-1";
constexpr std::string_view kUnderlineOff = "\x1b-0";
constexpr std::string_view kPageHeading =
    "*** TOMOVIS - Compilatore  vers. 2.0/1990 - Documento : ";

enum class KeyKind { kDefined, kReferred };

struct KeyEntry {
  std::string key;  // 20 characters
  KeyKind kind;
  int record;
};

std::string FourDigits(int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

std::string RightAligned(int number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// The listing: contents written as titles come, the body beside them, joined at the end.
class Listing {
 public:
  explicit Listing(std::string_view source_name) : source_name_(source_name) {
    contents_ += std::string(kTwelvePitch) + "\r\n";
  }

  // Has to be called before NewPage opens the title's page, as it prints the current page number
  // plus one. An odd title gets one more space, so that the two-character dots end at column 84: a
  // title of 11 becomes 12 and takes 36 pairs, 12 + 72 = 84. A title longer than 84 gets no dots.
  void ContentsEntry(std::string_view title_line) {
    if (contents_lines_ > kPageLines) {
      contents_lines_ = 0;
      Heading(contents_);
    }
    std::string title(Trim(title_line));
    if (title.size() % 2 == 1) title += ' ';
    const int dots = title.size() > 84 ? 0 : static_cast<int>(84 - title.size()) / 2;
    contents_ += title + scrkit::RepeatText(dots, ". ") + std::to_string(page_number_ + 1) + "\r\n";
    ++contents_lines_;
  }

  void NewPage() {
    if (page_number_ > 0) {
      // The page test is off because the full page's count is not yet reset: with it on, BodyLine
      // would call NewPage again without end.
      BodyLine(std::string(69, ' ') + "pag. " + RightAligned(page_number_, 4), false);
    }
    body_lines_ = 0;
    ++page_number_;
    Heading(body_);
  }

  // A line of the body, on a new page when the page is full.
  void BodyLine(const std::string& line, bool page_test = true) {
    if (page_test && body_lines_ > kPageLines) NewPage();
    body_ += line + "\r\n";
    ++body_lines_;
  }

  std::string Finish() {
    body_ += std::string(kTenPitch) + "\r\n";
    return contents_ + body_;
  }

 private:
  void Heading(std::string& out) const {
    out += "\f\r\n";
    out += std::string(kPageHeading) + source_name_ + "\r\n";
    out += " \r\n";
    out += std::string(80, '-') + "\r\n";
  }

  std::string source_name_;
  std::string contents_;
  std::string body_;
  // Both line counts start above kPageLines, so the first contents entry and the first tested body
  // line bring out a heading by themselves.
  int body_lines_ = 90;
  int contents_lines_ = 90;
  int page_number_ = 0;
};

std::string Numbered(int record, std::string_view text) {
  return Padded(std::to_string(record), 5) + std::string(text);
}

// The cross-reference: each defined key with its record, then the records that refer to it;
// a key that is only referred to is marked " ----,".
void CrossReference(const std::vector<KeyEntry>& entries, Listing& listing) {
  listing.NewPage();
  std::string pending;
  const KeyEntry* before = nullptr;
  for (const auto& entry : entries) {
    if (entry.kind == KeyKind::kDefined) {
      // Puts out the finished line of the entry before. At the first entry it is still empty,
      // which leaves a blank line under the heading.
      listing.BodyLine(pending);
      pending = entry.key + " " + FourDigits(entry.record);
    } else if (before != nullptr && before->key == entry.key) {
      if (pending.size() > kCrossReferenceWidth) {
        listing.BodyLine(pending);
        // The 26 blanks match 20 for the key, a space, four digits and a comma, so carried-on
        // numbers begin under the first reference.
        pending = std::string(26, ' ') + std::to_string(entry.record);
      } else {
        pending += "," + std::to_string(entry.record);
      }
    } else {
      listing.BodyLine(pending);
      pending = entry.key + " ----," + std::to_string(entry.record);
    }
    before = &entry;
  }
  listing.BodyLine(pending);
}

}  // namespace

// Builds the plain text and the underlined listing side by side. "See {abc} now" gives the text
// "See ABC now" and a link from 5 to 7, counted from 1. A brace that is never closed takes the
// rest of the line as its key.
TextLine CompileTextLine(std::string_view line) {
  TextLine out;
  std::string text;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t open = line.find('{', at);
    if (open == std::string_view::npos) {
      text += line.substr(at);
      out.listing += line.substr(at);
      break;
    }
    text += line.substr(at, open - at);
    out.listing += line.substr(at, open - at);
    const std::size_t close = line.find('}', open + 1);
    const std::size_t inner_end = close == std::string_view::npos ? line.size() : close;
    const std::string key = Upper(Trim(line.substr(open + 1, inner_end - open - 1)));
    const int start = static_cast<int>(text.size()) + 1;
    const int end = start + static_cast<int>(key.size()) - 1;
    // A link that begins beyond the record's text gets no pair: its place, kept as one byte,
    // would otherwise come round onto other text.
    if (out.record.links.size() < kMaxLinks && start <= kTextWidth) {
      out.record.links.push_back({start, std::min(end, 255)});
    }
    // Kept even when the link got no pair above, so the reference still reaches the
    // cross-reference.
    out.keys.push_back(key);
    text += key;
    out.listing += std::string(kUnderlineOn) + key + std::string(kUnderlineOff);
    at = close == std::string_view::npos ? line.size() : close + 1;
  }
  out.record.text = Fit(text, kTextWidth);
  return out;
}

// Records, index and sorting are the same with or without the listing; with_listing only decides
// whether the listing is filled.
CompiledManual CompileManual(const std::vector<std::string>& source, std::string_view source_name,
                             bool with_listing) {
  CompiledManual manual;
  Listing listing(source_name);
  std::vector<KeyEntry> entries;
  const auto add_key = [&entries](std::string_view key, KeyKind kind, int record) {
    const std::string field = KeyField(key);
    // An empty key could only be reached by an empty topic; it is not kept.
    if (Trim(field).empty()) return;
    entries.push_back({field, kind, record});
  };
  for (const auto& line : source) {
    // The number, counted from 1, that the next record added will have. Lines with '>' and '*' add
    // none, so a key line's definitions point to the title or text record that follows it.
    const int record = static_cast<int>(manual.records.size()) + 1;
    const char kind = line.empty() ? ' ' : line[0];
    if (kind == '#') {
      const std::string_view title = std::string_view(line).substr(1);
      ManualRecord title_record{{}, Fit(title, kTextWidth)};
      if (with_listing) {
        listing.ContentsEntry(title);
        listing.NewPage();
        listing.BodyLine(
            Numbered(record, std::string(kBoldOn) + title_record.text + std::string(kBoldOff)));
      }
      manual.records.push_back(std::move(title_record));
    } else if (kind == '>') {
      std::vector<std::string> words(kWordList);
      scrkit::SplitWords(line, words);
      // Place 0 holds the word count and the keys start at place 2: a count of 3 gives words[2]
      // and words[3]. The cap of 39 keeps the loop inside the list.
      const int count = std::min(std::stoi(words[0]), static_cast<int>(kWordList) - 2);
      for (int w = 2; w <= count; ++w) add_key(words[w], KeyKind::kDefined, record);
    } else if (kind == '*') {
      if (with_listing) listing.BodyLine("****" + line);
    } else {
      TextLine text = CompileTextLine(line);
      for (const auto& key : text.keys) add_key(key, KeyKind::kReferred, record);
      if (with_listing) listing.BodyLine(Numbered(record, text.listing));
      manual.records.push_back(std::move(text.record));
    }
  }
  // Each key's definitions first, in source order, then the references to it.
  std::stable_sort(entries.begin(), entries.end(), [](const KeyEntry& a, const KeyEntry& b) {
    // Compared as unsigned bytes, so characters from 128 up sort after the ASCII ones whatever the
    // sign of char. Each key must hold kKeyWidth bytes, since that many are read.
    const auto ua = reinterpret_cast<const unsigned char*>(a.key.data());
    const auto ub = reinterpret_cast<const unsigned char*>(b.key.data());
    if (!std::equal(ua, ua + kKeyWidth, ub)) {
      return std::lexicographical_compare(ua, ua + kKeyWidth, ub, ub + kKeyWidth);
    }
    return a.kind == KeyKind::kDefined && b.kind == KeyKind::kReferred;
  });
  for (const auto& entry : entries) {
    // Keys that are only referred to stay out of the index; the cross-reference shows them without
    // a record.
    if (entry.kind == KeyKind::kDefined) manual.index.push_back({entry.key, entry.record});
  }
  if (with_listing) {
    CrossReference(entries, listing);
    manual.listing = listing.Finish();
  }
  return manual;
}

}  // namespace qvt::help
