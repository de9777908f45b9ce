// The PC's disks, kept in the home folder: drive A: is HOME/A, C: is HOME/C and so on, and the
// printer LPT1 is the file HOME/LPT1. Paths are written as the programs write them
// ("DATIQVT\codqvt.mdb", "A:/P001_1.DAT", "C:\QVT") and resolved without regard to letter case;
// a file that does not exist yet gets an upper-case name. No path can lead out of its drive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvt {

namespace fs = std::filesystem;

// The largest byte count that a disk reports; larger disks stop there instead of wrapping.
constexpr std::int64_t kLargestByteCount = 2147483647;

struct DiskSpaceInfo {
  std::int64_t total = -1;
  std::int64_t free = -1;
};

// A floppy folder declares its size in this file: one line with the capacity in bytes.
inline constexpr std::string_view kDiskSizeFile = ".qvt-disk-size";

class Disks {
 public:
  // `home` holds the drive folders; the current directory starts at C:\QVT.
  explicit Disks(fs::path home);

  const fs::path& Home() const { return home_; }
  // "C:\QVT": drive, colon and the directory from its root.
  std::string CurrentDirectory() const;
  // CD: an absolute or relative DOS path; throws FileError when it names no directory.
  void ChangeDirectory(std::string_view path);
  char CurrentDrive() const { return drive_; }
  void ChangeDrive(char letter);

  // The Linux path of a DOS path. Components that exist are matched without regard to case;
  // the others are upper-cased. Throws FileError for a path that leads above its drive's root.
  fs::path Resolve(std::string_view path) const;
  // As Resolve, but a path that is an ordinary Linux path (it begins with "/", "./" or "../",
  // or names an existing Linux file) is taken as it stands: for file names on a command line.
  fs::path ResolveArgument(std::string_view path) const;
  // True when the drive's folder exists (a floppy in the drive).
  bool DriveReady(char letter) const;
  fs::path DriveFolder(char letter) const;

  bool Exists(std::string_view path) const;
  bool IsDirectory(std::string_view path) const;
  // Length in bytes, nullopt for a missing file.
  std::optional<std::uint64_t> Size(std::string_view path) const;

  // Whole-file access. Reading a missing or unreadable file throws FileError; writing replaces
  // the file only once the new content is complete on disk (written beside it, synced, renamed).
  std::string Read(std::string_view path) const;
  // Read of a file named on a command line (ResolveArgument).
  std::string ReadArgument(std::string_view path) const;
  void Replace(std::string_view path, std::string_view bytes) const;
  void Append(std::string_view path, std::string_view bytes) const;
  // Writes the file as Replace does, but from a file already complete on disk elsewhere.
  void Copy(std::string_view from, std::string_view to) const;
  void Delete(std::string_view path) const;  // a missing file is no error
  void Rename(std::string_view from, std::string_view to) const;
  void MakeDirectory(std::string_view path) const;
  // Names (as they are on disk) of the files in a directory that match a DOS pattern such as
  // "*.DAT" or "P001_?.DAT", without regard to case, sorted.
  std::vector<std::string> List(std::string_view directory, std::string_view pattern) const;

  // Total and free bytes of a drive, or -1 and -1 when it cannot be read. A folder that declares
  // its size counts what its files take against that size.
  DiskSpaceInfo Space(char letter) const;

  // Throws FileError unless `name` is a single file name: no separator, drive or "..".
  static void CheckFileName(std::string_view name);

 private:
  struct Parsed {
    char drive;
    std::vector<std::string> components;  // from the drive's root
  };
  Parsed Parse(std::string_view path) const;
  fs::path Locate(const Parsed& parsed, std::string_view original) const;
  std::string ReadAt(const fs::path& target, std::string_view path) const;
  void CheckRoom(std::string_view path, const fs::path& target, std::uint64_t new_size) const;

  fs::path home_;
  char drive_ = 'C';
  std::vector<std::string> directory_{"QVT"};  // current directory of drive C:
};

// A file read in pieces from its start, for files too large to hold whole (the plan file of a
// large plan runs to hundreds of megabytes). Opening a missing or unreadable file, and a failed
// read, throw FileError as Disks::Read does.
class FileReader {
 public:
  FileReader(const Disks& disks, std::string_view path);
  // The next `length` bytes; fewer only at the end of the file, and none after it.
  std::string Read(std::size_t length);

 private:
  std::string path_;
  std::ifstream in_;
};

// Lines of a DOS text file: split at CR LF (or a lone LF), the line ends removed, reading
// stopping at the end-of-file character 26.
std::vector<std::string> SplitTextLines(std::string_view bytes);
// Lines joined with CR LF after each.
std::string JoinTextLines(const std::vector<std::string>& lines);

}  // namespace qvt
