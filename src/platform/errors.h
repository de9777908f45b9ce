// What the platform throws when a file, the store or the printer fails. The program driver
// catches what a program does not and shows it in Italian, naming the file and the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace qvt {

class QvtError : public std::runtime_error {
 public:
  // `file` as the program named it; `reason` a short Italian text.
  QvtError(std::string file, std::string reason)
      : std::runtime_error(file + ": " + reason),
        file_(std::move(file)),
        reason_(std::move(reason)) {}
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string reason_;
};

// A file that cannot be found, read or written, or a path that leads out of its drive.
class FileError : public QvtError {
 public:
  using QvtError::QvtError;
};

// A failure of the record store: a damaged database, a duplicate unique key, a failed write.
class StoreError : public QvtError {
 public:
  using QvtError::QvtError;
};

}  // namespace qvt
