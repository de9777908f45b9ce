/*
 * Rebuilds the floppies of one type as folders: the range of each floppy picks entries from the
 * shared file lists, and a lookup blind to letter case finds them in the built image. A plan-file
 * floppy gets its folder and size file but no files, since Holds refuses it every entry. Absent
 * files are gathered for the caller and do not stop the work.
 */
#include "install/floppy_set.h"

#include <fstream>
#include <optional>

#include "platform/disks.h"
#include "platform/text.h"

namespace qvt {
namespace {

namespace fs = std::filesystem;

// The file of that name in the folder, found without regard to letter case.
std::optional<fs::path> FindNoCase(const fs::path& folder, std::string_view name) {
  // With the error code, a folder that cannot be opened reads as empty, so its files count as not
  // found.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && SameNoCase(entry.path().filename().string(), name)) {
      return entry.path();
    }
  }
  return std::nullopt;
}

void CopyOnto(const fs::path& source, const fs::path& floppy, std::string_view name) {
  fs::copy_file(source, floppy / std::string(name), fs::copy_options::overwrite_existing);
}

}  // namespace

std::vector<MissingFile> LayOutFloppies(const FloppyType& type, const fs::path& program_dir,
                                        const fs::path& target) {
  std::vector<MissingFile> missing;
  const fs::path data_dir = program_dir / "DATIQVT";
  // Everything under target goes, so it must not contain the image.
  fs::remove_all(target);
  bool first = true;
  for (const Floppy& floppy : type.floppies) {
    const fs::path folder = target / std::string(floppy.label);
    fs::create_directories(folder);
    std::ofstream(folder / std::string(kDiskSizeFile)) << type.disk_size << '\n';
    const fs::path from = floppy.list == FileList::kPrograms ? program_dir : data_dir;
    for (const InstallFile& file : FileListOf(floppy.list)) {
      // On 360K the first range is 2 to 8, so INST_QVT.EXE, entry 1, gets in only here.
      const bool starter = first && (file.name == kInstallerFile || file.entry == kRuntimeEntry) &&
                           floppy.list == FileList::kPrograms;
      if (!Holds(floppy, floppy.list, file.entry) && !starter) continue;
      if (file.need == Need::kNotDelivered || file.name == kPlanFilePattern) continue;
      if (const auto source = FindNoCase(from, file.name)) {
        CopyOnto(*source, folder, file.name);
      } else if (Holds(floppy, floppy.list, file.entry)) {
        missing.push_back({std::string(file.name), file.need == Need::kMandatory});
      }
    }
    first = false;
  }
  return missing;
}

}  // namespace qvt
