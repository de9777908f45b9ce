/*
 * Checks a drive by reading its files and turns the result into report lines. CheckDisk picks the
 * drive from the argument, lets Walk descend its folders, and formats what Walk gathered in one
 * Tally shared by all levels of the recursion. Read failures do not stop the walk; they are
 * collected as DOS paths and reported together.
 */
#include "platform/disk_check.h"

#include <cctype>
#include <fstream>

#include "platform/text.h"

namespace qvt {
namespace {

struct Tally {
  std::int64_t files = 0;
  // Sum of what was actually read, counting only files that reached their end.
  std::int64_t bytes = 0;
  std::vector<std::string> unreadable;  // DOS paths
};

// Reads the whole file; false when it cannot be opened or read to its end.
bool ReadsToTheEnd(const fs::path& file, std::int64_t& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // A 70000-byte file gives one full block, then 4464 bytes with read() failing; gcount() keeps
  // that last part in the count.
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes += in.gcount();
  // Reaching the end sets the fail bit as well, so only bad() tells a real read error apart.
  return !in.bad();
}

// Walks a folder of the drive. Links to folders are not followed, so that no loop can form.
void Walk(const fs::path& folder, const std::string& dos_folder, bool root, Tally& tally) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    tally.unreadable.push_back(dos_folder);
    return;
  }
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) break;
    const fs::path& path = entries->path();
    const std::string name = path.filename().string();
    // Skipped only in the drive's root; the same name in a subfolder is counted.
    if (root && name == kDiskSizeFile) continue;
    const std::string dos_path = dos_folder + (dos_folder.ends_with("\\") ? "" : "\\") + name;
    const fs::file_status link = fs::symlink_status(path, error);
    const fs::file_status target = fs::status(path, error);
    if (fs::is_directory(target)) {
      if (!fs::is_symlink(link)) Walk(path, dos_path, false, tally);
      continue;
    }
    std::int64_t bytes = 0;
    // A link to a file is read like a file; a link whose target is gone is neither folder nor
    // regular file and counts as unreadable.
    if (fs::is_regular_file(target) && ReadsToTheEnd(path, bytes)) {
      ++tally.files;
      tally.bytes += bytes;
    } else {
      tally.unreadable.push_back(dos_path);
    }
  }
  // Every pass, `continue` included, ends in increment(), which resets `error`. What is left here
  // therefore comes from listing the folder, not from a status call on an entry.
  if (error) tally.unreadable.push_back(dos_folder);
}

// For example 1234567 gets a point where six and three digits remain, giving "1.234.567" behind
// four blanks. Longer results are not cut.
std::string Bytes(std::int64_t count) {
  // Thousands parted by points, right-aligned in 13 columns.
  const std::string digits = std::to_string(count);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') text += '.';
    text += digits[i];
  }
  return std::string(text.size() < 13 ? 13 - text.size() : 0, ' ') + text;
}

}  // namespace

std::vector<std::string> CheckDisk(const Disks& disks, std::string_view argument) {
  const std::string_view text = Trim(argument);
  // Ends at a blank, tab or slash: "/F" leaves it empty and selects the current drive, "b:/F"
  // gives "b:".
  const std::string_view word = text.substr(0, text.find_first_of(" \t/"));
  char drive = disks.CurrentDrive();
  if (!word.empty()) {
    // Only the first two characters are tested, so "C:\QVT" passes and the whole of drive C is
    // checked.
    if (word.size() < 2 || word[1] != ':' || !std::isalpha(static_cast<unsigned char>(word[0]))) {
      return {"errore: specifica di unita` non valida: " + std::string(word)};
    }
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  }
  const std::string name{drive, ':'};
  if (!disks.DriveReady(drive)) return {"errore: unita` " + name + " non pronta"};

  Tally tally;
  Walk(disks.DriveFolder(drive), name + "\\", true, tally);
  const DiskSpaceInfo space = disks.Space(drive);
  std::vector<std::string> report;
  report.push_back("Controllo dell'unita` " + name);
  report.push_back("");
  for (const auto& path : tally.unreadable) report.push_back("errore di lettura: " + path);
  if (!tally.unreadable.empty()) report.push_back("");
  report.push_back(Bytes(space.total) + " byte di spazio totale su disco");
  report.push_back(Bytes(tally.bytes) + " byte in " + std::to_string(tally.files) + " file");
  report.push_back(Bytes(space.free) + " byte disponibili su disco");
  if (!tally.unreadable.empty()) {
    report.push_back("");
    // The count includes folders that could not be listed.
    report.push_back(std::to_string(tally.unreadable.size()) +
                     " file illeggibili: errore di lettura del disco");
  }
  return report;
}

}  // namespace qvt
