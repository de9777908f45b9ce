/*
 * Turns records and key lines into their fixed-length bytes and back, and finds topics in a manual
 * held in memory. Opening reads both files whole: the index is parsed at once, while the records
 * stay as bytes and are parsed one by one when asked for. Index lines are written and topics
 * looked up through KeyField, so both sides give a key the same form before its bytes are
 * compared.
 */
#include "help/manual_files.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/errors.h"

namespace qvt::help {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Unsigned byte order of two 20-character keys.
int CompareKeys(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Without the casts, a platform where char is signed would sort the code page 437 letters
    // above 127 before the ASCII ones.
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

std::string ReadOrEmpty(const Disks& disks, const std::string& path) {
  try {
    if (!disks.Exists(path) || disks.IsDirectory(path)) return {};
    return disks.Read(path);
  } catch (const FileError&) {
    return {};
  }
}

}  // namespace

std::string ManualRecord::Bytes() const {
  std::string bytes(kRecordLength, ' ');
  std::fill_n(bytes.begin(), kLinkTableLength, '\0');
  for (std::size_t i = 0; i < links.size() && i < kMaxLinks; ++i) {
    bytes[2 * i] = static_cast<char>(links[i].start & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(links[i].end & 0xFF);
  }
  // The text must come in at its full 78 characters, as the replacement is as long as the text:
  // only then does the record keep its 100 bytes.
  bytes.replace(kLinkTableLength, kTextWidth, text.substr(0, kTextWidth));
  bytes[kRecordLength - 2] = '\r';
  bytes[kRecordLength - 1] = '\n';
  return bytes;
}

ManualRecord ManualRecord::FromBytes(std::string_view bytes) {
  std::string full(bytes.substr(0, kRecordLength));
  full.resize(kRecordLength, '\0');
  ManualRecord record;
  for (int i = 0; i < kMaxLinks; ++i) {
    const int start = static_cast<unsigned char>(full[2 * i]);
    if (start == 0) break;
    record.links.push_back({start, static_cast<unsigned char>(full[2 * i + 1])});
  }
  record.text = full.substr(kLinkTableLength, kTextWidth);
  return record;
}

std::string KeyField(std::string_view key) {
  std::string field(TrimBlanks(key).substr(0, kKeyWidth));
  for (char& ch : field) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  field.resize(kKeyWidth, ' ');
  return field;
}

std::string KeyIndexLine::Bytes() const {
  // The clamp leaves one to four digits, so the count of zeros below cannot go negative: 37
  // becomes 0037.
  std::string number = std::to_string(std::clamp(record, 0, kLargestRecordNumber));
  number.insert(0, 4 - number.size(), '0');
  return KeyField(key) + number + "\r\n";
}

KeyIndexLine KeyIndexLine::FromBytes(std::string_view bytes) {
  std::string full(bytes.substr(0, kIndexLineLength));
  full.resize(kIndexLineLength, ' ');
  KeyIndexLine line{full.substr(0, kKeyWidth), 0};
  std::string_view digits = std::string_view(full).substr(kKeyWidth, 4);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  // Stops at the first other character: "12A4" gives 12, and four blanks give 0.
  for (const char ch : digits) {
    if (ch < '0' || ch > '9') break;
    line.record = line.record * 10 + (ch - '0');
  }
  return line;
}

std::int64_t RecordsIn(std::uint64_t file_length, int record_length) {
  const auto whole = static_cast<std::int64_t>(file_length / record_length);
  const auto rest = static_cast<std::int64_t>(file_length % record_length);
  // Doubling the rest avoids fractions. With 100-byte records, 250 bytes count as 2 and 350 as 4,
  // while 251 count as 3.
  if (2 * rest > record_length || (2 * rest == record_length && whole % 2 == 1)) return whole + 1;
  return whole;
}

Manual Manual::Open(const Disks& disks, std::string_view name) {
  const std::string base(name);
  return FromBytes(ReadOrEmpty(disks, base + std::string(kManualExtension)),
                   ReadOrEmpty(disks, base + std::string(kIndexExtension)));
}

Manual Manual::FromBytes(std::string records, std::string index) {
  Manual manual;
  manual.record_count_ = static_cast<int>(std::min<std::int64_t>(
      RecordsIn(records.size(), kRecordLength), std::numeric_limits<std::int16_t>::max()));
  manual.records_ = std::move(records);
  const auto lines = RecordsIn(index.size(), kIndexLineLength);
  for (std::int64_t n = 0; n < lines; ++n) {
    const auto at = static_cast<std::size_t>(n * kIndexLineLength);
    // A last line that was rounded up is short, and its missing bytes are read as blanks: 46 bytes
    // make two lines, the second with a key and the number 0.
    manual.index_.push_back(
        KeyIndexLine::FromBytes(std::string_view(index).substr(std::min(at, index.size()))));
  }
  return manual;
}

ManualRecord Manual::Record(int number) const {
  if (number < 1 || number > record_count_) return {{}, std::string(kTextWidth, ' ')};
  const auto at = static_cast<std::size_t>(number - 1) * kRecordLength;
  if (at >= records_.size()) return ManualRecord::FromBytes({});
  return ManualRecord::FromBytes(std::string_view(records_).substr(at));
}

int Manual::Lookup(std::string_view topic) const {
  const std::string wanted = KeyField(topic);
  // A bisection to the first line not below the topic, so that a key defined twice opens at
  // its first definition. On an index that does not ascend it may miss a key, but it ends.
  std::size_t low = 0;
  std::size_t high = index_.size();
  // On an ascending index, the lines before low are below the topic and those from high on are
  // not. For B in A, B, B: middle 1 sets high to 1, middle 0 sets low to 1, and the first B is
  // found.
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (CompareKeys(index_[middle].key, wanted) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // low equals the size when the topic sorts after every key.
  if (low < index_.size() && CompareKeys(index_[low].key, wanted) == 0) return index_[low].record;
  return 0;
}

}  // namespace qvt::help
