// The two files of a hypertext manual: the .HYP file of fixed 100-byte records, one line of the
// manual each with the places of its links, and the .HND key index beside it, 26-byte lines that
// ascend by key and name the record where each topic begins. The compiler writes them, the
// viewer reads them; a reader never trusts what it reads, so any bytes give a usable manual.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disks.h"

namespace qvt::help {

inline constexpr int kRecordLength = 100;
inline constexpr int kLinkTableLength = 20;  // ten pairs of one byte each
inline constexpr int kMaxLinks = 10;
inline constexpr int kTextWidth = 78;
inline constexpr int kIndexLineLength = 26;
inline constexpr int kKeyWidth = 20;
// The index holds record numbers in four digits.
inline constexpr int kLargestRecordNumber = 9999;

inline constexpr std::string_view kManualExtension = ".HYP";
inline constexpr std::string_view kIndexExtension = ".HND";

// A link of a line: first and last position of its key in the text, counted from 1.
struct LinkPair {
  int start = 0;
  int end = 0;
  bool operator==(const LinkPair&) const = default;
};

// One line of the manual.
struct ManualRecord {
  std::vector<LinkPair> links;  // at most ten, in the order of the line
  std::string text;             // 78 characters, blank-padded

  // The 100 bytes: the link table (zeros after the last pair), the text, CR LF.
  std::string Bytes() const;
  // A record as read: the link table up to its first pair with a start of 0, the text as it
  // stands. Short input is taken as padded with zeros.
  static ManualRecord FromBytes(std::string_view bytes);
};

// A key as the index holds and compares it: upper case, no blanks at either end, cut or
// blank-padded to 20 characters.
std::string KeyField(std::string_view key);

// One line of the key index.
struct KeyIndexLine {
  std::string key;  // 20 characters
  int record = 0;

  // The 26 bytes: key, the record number in four digits with leading zeros, CR LF.
  std::string Bytes() const;
  // A line as read; the record number is the value of the digits of bytes 21-24 (leading
  // blanks allowed), 0 when they hold no number.
  static KeyIndexLine FromBytes(std::string_view bytes);
};

// Record or line count of a file: its length over the record length, rounded to the nearest
// (a half to the even count, as the PC's rounding does).
std::int64_t RecordsIn(std::uint64_t file_length, int record_length);

// A manual opened for reading: the records and the whole key index, held in memory.
class Manual {
 public:
  // Opens `name` + ".HYP" and `name` + ".HND"; a file that is missing or cannot be read counts
  // as empty, and nothing is created.
  static Manual Open(const Disks& disks, std::string_view name);
  // A manual from the bytes of its two files, for tests and tools.
  static Manual FromBytes(std::string records, std::string index);

  int RecordCount() const { return record_count_; }
  // Record 1 .. RecordCount(); any other number gives an empty record.
  ManualRecord Record(int number) const;
  // The record where the topic's page begins, or 0 when the index has no such key. The topic
  // is compared as a KeyField, byte by byte as unsigned values.
  int Lookup(std::string_view topic) const;

 private:
  std::string records_;
  int record_count_ = 0;
  std::vector<KeyIndexLine> index_;
};

}  // namespace qvt::help
