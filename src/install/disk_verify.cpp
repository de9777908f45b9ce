// DISKVER: runs the disk check on a drive and turns its report into an exit code that a batch
// file can test: 255 when the report tells of an error, 0 otherwise. The report goes to a work
// file, read back and deleted. The argument reaches the disk check as its argument, never
// through a command line that something could reinterpret.
#include <algorithm>
#include <string>

#include "install/install_programs.h"
#include "platform/disk_check.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace qvt {
namespace {

constexpr std::string_view kReportFile = "DISKVER.TMP";
constexpr std::string_view kDefaultDrive = "A:";
// Any form of the word in the report: ERROR, ERRORS, errore, Errori.
constexpr std::string_view kErrorMark = "RROR";
constexpr int kErrorFound = 255;

// The platform's disk check, its report written where a redirection would put it.
bool PlatformDiskCheck(Machine& machine, std::string_view argument, std::string_view report) {
  Disks& disks = machine.disks();
  try {
    disks.Delete(report);  // a report left by an earlier run must not stand in for this one
    disks.Replace(report, JoinTextLines(CheckDisk(disks, argument)));
  } catch (const FileError&) {
    // No report: reading it fails, and that counts as an error.
  }
  return true;
}

}  // namespace

int VerifyDisk(Machine& machine, std::string_view tail, const DiskCheckRunner& check) {
  const std::string argument = tail.empty() ? std::string(kDefaultDrive) : std::string(tail);
  if (!check(machine, argument, kReportFile)) {
    machine.screen().Print("CHKDSK NOT FOUND");
    machine.screen().NewLine();
    return 0;
  }
  bool error = true;
  try {
    const auto lines = SplitTextLines(machine.disks().Read(kReportFile));
    error = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return Upper(line).find(kErrorMark) != std::string::npos;
    });
  } catch (const FileError&) {
    // an unreadable report: the error code
  }
  try {
    machine.disks().Delete(kReportFile);
  } catch (const FileError&) {
    // nothing more to do about it
  }
  return error ? kErrorFound : 0;
}

Next RunDiskVerify(Machine& machine, std::string_view tail) {
  return Next::End(VerifyDisk(machine, tail, PlatformDiskCheck));
}

}  // namespace qvt
