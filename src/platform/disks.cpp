/*
 * Maps DOS paths onto folders below a home folder and does the programs' file work there. A path
 * first goes through Parse, which applies the current drive and directory and gives a drive letter
 * with its components, then through Locate, which finds their spelling on disk; Resolve joins the
 * two steps. ChangeDirectory and ChangeDrive alter the drive_ and directory_ that Parse starts
 * from, so a relative path can mean another file after them. Replace and Append call CheckRoom
 * before WriteSynced, so that a folder with a declared size fills up like a real floppy. Failed
 * reads and writes surface as FileError with a short Italian reason.
 */
#include "platform/disks.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/errors.h"
#include "platform/text.h"

namespace qvt {
namespace {

// Takes an errno number. The value() of an error_code set by a filesystem call fits too, since on
// Linux these carry errno numbers.
std::string Reason(int error) {
  switch (error) {
    case ENOENT:
      return "file o cartella inesistente";
    case EACCES:
    case EPERM:
      return "accesso negato";
    case ENOSPC:
      return "disco pieno";
    case EROFS:
      return "disco protetto in scrittura";
    case EISDIR:
      return "e` una cartella";
    case ENOTDIR:
      return "percorso non valido";
    default:
      return std::string("errore di sistema: ") + std::strerror(error);
  }
}

// DOS wildcard match: "*" any run, "?" one character, without regard to case. A pattern
// without a dot also matches names with an extension only through "*".
bool Matches(std::string_view pattern, std::string_view name) {
  // star is the place of the last "*" seen and mark the first name character not yet given to it.
  // Going back to that one star is enough; earlier stars never need another try.
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || std::toupper(static_cast<unsigned char>(pattern[p])) ==
                                  std::toupper(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last "*" swallows one more character and the match resumes after it.
      // "*.DAT" against "A.B.DAT" fails at "B", restarts from there, and succeeds from the second
      // dot on.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '.')) ++p;
  // The name is used up here, and leftover stars and dots in the pattern match nothing. That is
  // how "*.*" also accepts "README", which has no dot.
  return p == pattern.size();
}

// Makes a rename in the directory durable, as syncing the file alone does not cover its directory
// entry. Best effort: a directory that cannot be opened is passed over.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Writes bytes to a new file and syncs it; false with errno set on failure.
bool WriteSynced(const fs::path& path, std::string_view bytes, int flags) {
  // The flags decide what happens to an existing file: Replace passes O_TRUNC to start it empty,
  // Append passes O_APPEND to go on at its end.
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than offered, so the loop goes on from done; a call interrupted
    // by a signal is simply repeated.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close can overwrite errno, and the callers build their message from it.
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // EINVAL means that the target does not support syncing, as with some special files, and does
  // not count as a failed write.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
  }
  return ::close(fd) == 0;
}

}  // namespace

Disks::Disks(fs::path home) : home_(std::move(home)) {}

std::string Disks::CurrentDirectory() const {
  std::string out{drive_, ':', '\\'};
  for (std::size_t i = 0; i < directory_.size(); ++i) {
    // The separator goes only between components, so the root gives "C:\" and one directory gives
    // "C:\QVT".
    if (i > 0) out += '\\';
    out += directory_[i];
  }
  return out;
}

Disks::Parsed Disks::Parse(std::string_view path) const {
  // Works on the text alone, without looking at the disk. With C:\QVT current, "..\DATI\X" gives
  // drive C with DATI and X, and "A:X" gives drive A with X alone. An empty path gives the current
  // directory.
  Parsed parsed{drive_, {}};
  bool absolute = false;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    parsed.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    path.remove_prefix(2);
    absolute = parsed.drive != drive_;  // another drive's current directory is its root
  }
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) absolute = true;
  if (!absolute) parsed.components = directory_;
  std::string component;
  auto flush = [&] {
    // Doubled or trailing separators produce empty components, which are dropped like ".".
    if (component.empty() || component == ".") {
    } else if (component == "..") {
      // A ".." at the root has nothing left to remove. Throwing here means that Locate never
      // receives a ".." to join to the drive folder.
      if (parsed.components.empty()) {
        throw FileError(std::string(path), "percorso fuori dal disco");
      }
      parsed.components.pop_back();
    } else {
      parsed.components.push_back(component);
    }
    component.clear();
  };
  for (char ch : path) {
    if (ch == '\\' || ch == '/') {
      flush();
    } else {
      component += ch;
    }
  }
  // The last component has no separator after it, so it is still waiting in the buffer.
  flush();
  return parsed;
}

fs::path Disks::DriveFolder(char letter) const {
  return home_ /
         std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

// Walks down one component at a time, because each folder's real spelling is needed before the
// next can be searched. Below a missing folder nothing can be found, so the remaining components
// all come out in upper case.
fs::path Disks::Locate(const Parsed& parsed, std::string_view original) const {
  fs::path current = DriveFolder(parsed.drive);
  for (const auto& component : parsed.components) {
    fs::path next = current / Upper(component);
    std::error_code error;
    // The exact spelling wins over a match that differs in case, so the folder is scanned only
    // when the name as written is absent.
    if (!fs::exists(current / component, error)) {
      if (fs::is_directory(current, error)) {
        for (const auto& entry : fs::directory_iterator(current, error)) {
          if (SameNoCase(entry.path().filename().string(), component)) {
            next = entry.path();
            break;
          }
        }
      }
    } else {
      next = current / component;
    }
    current = next;
  }
  (void)original;
  return current;
}

fs::path Disks::Resolve(std::string_view path) const {
  // The printer names are compared with the whole path, before Parse, so "LPT1" means the printer
  // file in any current directory while "A:\LPT1" is an ordinary path.
  const std::string upper = Upper(path);
  if (upper == "LPT1" || upper == "PRN" || upper == "LPT1:" || upper == "PRN:")
    return home_ / "LPT1";
  return Locate(Parse(path), path);
}

fs::path Disks::ResolveArgument(std::string_view path) const {
  if (path.starts_with("/") || path.starts_with("./") || path.starts_with("../"))
    return fs::path(path);
  const fs::path dos = Resolve(path);
  std::error_code error;
  // The DOS reading comes first: a Linux file is taken only when no DOS file answers to the name,
  // and a name with a backslash is never looked up as a Linux path.
  if (!fs::exists(dos, error) && fs::exists(fs::path(path), error) &&
      path.find('\\') == std::string_view::npos) {
    return fs::absolute(fs::path(path));
  }
  return dos;
}

void Disks::ChangeDirectory(std::string_view path) {
  Parsed parsed = Parse(path);
  std::error_code error;
  if (!fs::is_directory(Locate(parsed, path), error))
    throw FileError(std::string(path), "cartella inesistente");
  // Set only after Parse and the directory check have passed, so a failed CD leaves both fields as
  // they were. Drive and directory change together, because just one current directory is kept.
  drive_ = parsed.drive;
  directory_ = parsed.components;
}

void Disks::ChangeDrive(char letter) {
  if (!DriveReady(letter)) throw FileError(std::string{letter, ':'}, "unita` non pronta");
  drive_ = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  // No directory is remembered for each drive, so a drive change always lands in the root.
  directory_.clear();
}

bool Disks::DriveReady(char letter) const {
  std::error_code error;
  return fs::is_directory(DriveFolder(letter), error);
}

bool Disks::Exists(std::string_view path) const {
  // The error code silences filesystem errors only; Resolve still throws for a path that climbs
  // above its root.
  std::error_code error;
  return fs::exists(Resolve(path), error);
}

bool Disks::IsDirectory(std::string_view path) const {
  std::error_code error;
  return fs::is_directory(Resolve(path), error);
}

std::optional<std::uint64_t> Disks::Size(std::string_view path) const {
  std::error_code error;
  const auto size = fs::file_size(Resolve(path), error);
  if (error) return std::nullopt;
  return size;
}

std::string Disks::Read(std::string_view path) const { return ReadAt(Resolve(path), path); }

std::string Disks::ReadArgument(std::string_view path) const {
  return ReadAt(ResolveArgument(path), path);
}

std::string Disks::ReadAt(const fs::path& target, std::string_view path) const {
  std::ifstream in(target, std::ios::binary);
  if (!in) throw FileError(std::string(path), Reason(errno ? errno : ENOENT));
  // Read in large pieces into room for the whole file: a plan file can hold 180 MB.
  std::string bytes;
  std::error_code error;
  // The reservation only saves regrowing the buffer. When the size cannot be had, the loop still
  // reads everything.
  if (const std::uintmax_t size = fs::file_size(target, error); !error) bytes.reserve(size);
  std::array<char, 1 << 16> piece;
  // The last, short piece sets the stream's fail state but still has a count, hence the second
  // test. A file of 100000 bytes comes as 65536 and then 34464.
  while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
    bytes.append(piece.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw FileError(std::string(path), "errore di lettura");
  return bytes;
}

FileReader::FileReader(const Disks& disks, std::string_view path)
    : path_(path), in_(disks.Resolve(path), std::ios::binary) {
  if (!in_) throw FileError(path_, Reason(errno ? errno : ENOENT));
}

std::string FileReader::Read(std::size_t length) {
  std::string bytes(length, '\0');
  // A short read at the end leaves the stream failed, so later calls get a count of 0 and return
  // an empty string. Only bad() marks a real read error.
  in_.read(bytes.data(), static_cast<std::streamsize>(length));
  if (in_.bad()) throw FileError(path_, "errore di lettura");
  bytes.resize(static_cast<std::size_t>(in_.gcount()));
  return bytes;
}

void Disks::CheckRoom(std::string_view path, const fs::path& target, std::uint64_t new_size) const {
  const std::string text = std::string(path);
  // Picks the drive as Parse does: the letter in the path, or else the current drive.
  char drive = drive_;
  if (text.size() >= 2 && text[1] == ':')
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  const fs::path declaration = DriveFolder(drive) / std::string(kDiskSizeFile);
  std::error_code error;
  // Without a declared size there is nothing to enforce here; a full real disk shows up as ENOSPC
  // while writing.
  if (!fs::exists(declaration, error)) return;
  const DiskSpaceInfo space = Space(drive);
  std::uint64_t old_size = 0;
  if (fs::exists(target, error)) old_size = fs::file_size(target, error);
  // Only growth counts against the free bytes. With 1024 free, a file of 3000 bytes may become
  // 4024, while 4025 throws. Testing new_size > old_size first keeps the unsigned subtraction from
  // wrapping.
  if (space.free >= 0 && new_size > old_size &&
      new_size - old_size > static_cast<std::uint64_t>(space.free)) {
    throw FileError(text, "disco pieno");
  }
}

void Disks::Replace(std::string_view path, std::string_view bytes) const {
  const fs::path target = Resolve(path);
  CheckRoom(path, target, bytes.size());
  // Lies in the target's own folder so that the rename stays within one filesystem and swaps the
  // file in a single step. The leading dot hides it from List.
  const fs::path beside = target.parent_path() / ("." + target.filename().string() + ".new");
  if (!WriteSynced(beside, bytes, O_WRONLY | O_CREAT | O_TRUNC)) {
    // Kept before the clean-up, since removing the partial file can change errno.
    const int saved = errno;
    std::error_code ignored;
    fs::remove(beside, ignored);
    throw FileError(std::string(path), Reason(saved));
  }
  std::error_code error;
  fs::rename(beside, target, error);
  if (error) {
    fs::remove(beside, error);
    throw FileError(std::string(path), Reason(error.value()));
  }
  // The order matters: content synced first, then the rename, then the directory. After a power
  // cut the name leads to the old content or the whole new one.
  SyncDirectory(target.parent_path());
}

void Disks::Append(std::string_view path, std::string_view bytes) const {
  const fs::path target = Resolve(path);
  std::error_code error;
  // A missing file counts as 0 bytes, and O_CREAT below then makes it.
  const auto old_size = fs::exists(target, error) ? fs::file_size(target, error) : 0;
  CheckRoom(path, target, old_size + bytes.size());
  if (!WriteSynced(target, bytes, O_WRONLY | O_CREAT | O_APPEND)) {
    throw FileError(std::string(path), Reason(errno));
  }
}

// The source is read whole before the target is touched, so a failed read leaves the target alone.
void Disks::Copy(std::string_view from, std::string_view to) const { Replace(to, Read(from)); }

void Disks::Delete(std::string_view path) const {
  std::error_code error;
  fs::remove(Resolve(path), error);
  if (error) throw FileError(std::string(path), Reason(error.value()));
}

void Disks::Rename(std::string_view from, std::string_view to) const {
  const fs::path source = Resolve(from);
  const fs::path target = Resolve(to);
  std::error_code error;
  if (!fs::exists(source, error)) throw FileError(std::string(from), Reason(ENOENT));
  // Needed because a rename on Linux silently replaces an existing target.
  if (fs::exists(target, error)) throw FileError(std::string(to), "file gia` esistente");
  fs::rename(source, target, error);
  if (error) throw FileError(std::string(from), Reason(error.value()));
  SyncDirectory(target.parent_path());
}

void Disks::MakeDirectory(std::string_view path) const {
  std::error_code error;
  // Missing parent folders are made too, and a directory that already exists is no error.
  fs::create_directories(Resolve(path), error);
  if (error) throw FileError(std::string(path), Reason(error.value()));
}

std::vector<std::string> Disks::List(std::string_view directory, std::string_view pattern) const {
  std::vector<std::string> names;
  std::error_code error;
  const fs::path folder = Resolve(directory.empty() ? "." : directory);
  if (!fs::is_directory(folder, error)) return names;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // Names with a leading dot stay hidden, among them the disk size file and the temporary files
    // of Replace.
    if (name.starts_with(".") || !entry.is_regular_file(error)) continue;
    if (Matches(pattern, name)) names.push_back(name);
  }
  // Directory order is arbitrary; sorting by byte value makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

DiskSpaceInfo Disks::Space(char letter) const {
  const fs::path folder = DriveFolder(letter);
  std::error_code error;
  if (!fs::is_directory(folder, error)) return {};
  const fs::path declaration = folder / std::string(kDiskSizeFile);
  if (fs::exists(declaration, error)) {
    std::ifstream in(declaration);
    // Stays 0 when the file holds no number, which leaves the drive with no free room.
    std::int64_t capacity = 0;
    in >> capacity;
    std::int64_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
      if (entry.is_regular_file(error) && entry.path().filename() != std::string(kDiskSizeFile)) {
        // Sizes are rounded up to whole 512-byte units. With a capacity of 10240, files of 513 and
        // 1 bytes take 1024 + 512 = 1536 and leave 8704.
        used += static_cast<std::int64_t>((entry.file_size(error) + 511) / 512 * 512);
      }
    }
    return {std::min(capacity, kLargestByteCount),
            std::clamp<std::int64_t>(capacity - used, 0, kLargestByteCount)};
  }
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return {};
  // Computed in long double so that blocks times block size cannot overflow before it is capped:
  // 1000000 blocks of 4096 bytes report 2147483647.
  const auto total = static_cast<long double>(info.f_blocks) * info.f_frsize;
  const auto free = static_cast<long double>(info.f_bavail) * info.f_frsize;
  return {static_cast<std::int64_t>(std::min<long double>(total, kLargestByteCount)),
          static_cast<std::int64_t>(std::min<long double>(free, kLargestByteCount))};
}

void Disks::CheckFileName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("\\/:") != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    throw FileError(std::string(name), "nome di file non valido");
  }
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  // Everything from the first character 26 on is ignored, even when more text follows.
  const std::size_t eof = bytes.find('\x1a');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes.substr(start, stop - start));
    // Skips the line feed, so a final line end adds no empty line: "A" CR LF "B" gives two lines
    // with or without a closing CR LF. Empty input gives none.
    start = end + 1;
  }
  return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace qvt
