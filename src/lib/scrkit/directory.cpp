#include "lib/scrkit/directory.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/errors.h"

namespace qvt::scrkit {
namespace {

constexpr char kNormalFile = 0x20;
constexpr std::size_t kLongestName = 12;
// Where the number of the next match is kept, in the part of the transfer area that DOS keeps
// for itself.
constexpr std::size_t kNextAt = 13;

void PutWord(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetWord(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The pattern's directory (with its separator or drive colon) and its file part.
void SplitPattern(std::string_view pattern, std::string& directory, std::string& files) {
  const std::size_t cut = pattern.find_last_of("\\/:");
  directory = cut == std::string_view::npos ? "" : std::string(pattern.substr(0, cut + 1));
  files = std::string(pattern.substr(cut == std::string_view::npos ? 0 : cut + 1));
}

// The DOS date and time words of a file's last change, in local time.
void DosStamp(const std::filesystem::path& file, std::uint16_t& date, std::uint16_t& time) {
  std::error_code error;
  const auto changed = std::filesystem::last_write_time(file, error);
  date = (1 << 5) | 1;  // 1 January 1980 when the time cannot be read
  time = 0;
  if (error) return;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(changed)));
  const std::tm* local = std::localtime(&seconds);
  if (local == nullptr) return;
  const int year = std::clamp(local->tm_year + 1900, 1980, 2107);
  date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local->tm_mon + 1) << 5) |
                                    local->tm_mday);
  time = static_cast<std::uint16_t>((local->tm_hour << 11) | (local->tm_min << 5) |
                                    (local->tm_sec / 2));
}

}  // namespace

void FindFile(Machine& machine, std::string& record, int& state) {
  std::string pattern;
  std::size_t next = 0;
  if (state == 0) {
    pattern = record.substr(0, record.find('\0'));
    pattern.erase(pattern.find_last_not_of(' ') + 1);
  } else {
    if (record.size() <= kTransferAreaSize) {
      state = kNoMoreFiles;
      return;
    }
    const std::string rest = record.substr(kTransferAreaSize);
    pattern = rest.substr(0, rest.find('\0'));
    next = GetWord(record, kNextAt, 2);
  }
  std::string directory, files;
  SplitPattern(pattern, directory, files);
  const Disks& disks = machine.disks();
  std::vector<std::string> names;
  try {
    if (!directory.empty() && !disks.IsDirectory(directory)) {
      state = kPathNotFound;
      return;
    }
    for (const std::string& name : disks.List(directory, files)) {
      if (name.size() <= kLongestName) names.push_back(name);
    }
  } catch (const FileError&) {
    state = kPathNotFound;
    return;
  }
  if (next >= names.size()) {
    state = kNoMoreFiles;
    return;
  }
  const std::string& name = names[next];
  const std::string path = directory + name;
  std::uint16_t date = 0, time = 0;
  DosStamp(disks.Resolve(path), date, time);
  const std::uint64_t size = disks.Size(path).value_or(0);

  std::string area(kTransferAreaSize, '\0');
  PutWord(area, kNextAt, static_cast<std::uint32_t>(next + 1), 2);
  area[kAttributeAt] = kNormalFile;
  PutWord(area, kTimeAt, time, 2);
  PutWord(area, kDateAt, date, 2);
  PutWord(area, kSizeAt,
          static_cast<std::uint32_t>(
              std::min<std::uint64_t>(size, std::numeric_limits<std::int32_t>::max())),
          4);
  const std::string upper = Upper(name);
  std::copy(upper.begin(), upper.end(), area.begin() + kNameAt);
  record = area + pattern + '\0';
  state = kFileFound;
}

void ReadDirectory(Machine& machine, std::string_view pattern, std::vector<DirEntry>& entries,
                   int& count) {
  count = 0;
  std::string record(pattern);
  record.resize(std::max(record.size(), kTransferAreaSize), ' ');
  record += '\0';
  for (std::size_t slot = 1; slot < entries.size(); ++slot) {
    int state = slot == 1 ? 0 : 1;  // find the first, then the next ones
    FindFile(machine, record, state);
    if (state != kFileFound) break;
    DirEntry& entry = entries[slot];
    const std::string name = record.substr(kNameAt, record.find('\0', kNameAt) - kNameAt);
    entry.name = name + std::string(13 - name.size(), ' ');
    entry.size = static_cast<std::int32_t>(GetWord(record, kSizeAt, 4));
    entry.attribute = record[kAttributeAt];
    const auto date = static_cast<std::uint16_t>(GetWord(record, kDateAt, 2));
    entry.year = static_cast<std::int16_t>((date >> 9) + 80);
    entry.month = static_cast<std::int16_t>((date >> 5) & 0x0F);
    entry.day = static_cast<std::int16_t>(date & 0x1F);
    entry.time = static_cast<std::int16_t>(GetWord(record, kTimeAt, 2));
    ++count;
  }
}

}  // namespace qvt::scrkit
