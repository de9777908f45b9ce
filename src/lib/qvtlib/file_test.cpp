#include "lib/qvtlib/file_test.h"

#include "platform/errors.h"

namespace qvt {

int FileExists(Machine& machine, std::string_view name) {
  const auto size = machine.disks().Size(name);
  if (!size) return 0;
  if (*size > 0) return 1;
  try {
    machine.disks().Delete(name);
  } catch (const FileError&) {
    // An empty file that cannot be removed still counts as missing.
  }
  return 0;
}

}  // namespace qvt
