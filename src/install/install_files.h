// What the installation floppies carry and where each file goes: the program list and the data
// list with their entry numbers, and the four floppy types, each with its disk size and its
// sequence of floppies. The installer and the build of the floppy set read the same tables.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qvt {

// How much the installation needs a file.
enum class Need {
  kMandatory,     // the floppy must hold it, with a length above 0
  kOptional,      // copied only when the floppy holds it
  kInternalUse,   // optional, but mandatory in an installation for internal use
  kNotDelivered,  // named by the list, but the system neither delivers nor reads it
};

enum class FileList { kPrograms, kData };

// One file of a list. Some entries stand for more than one file, which then share the number.
struct InstallFile {
  int entry;
  std::string_view name;
  Need need;
};

// The plan exchange files, copied with one wildcard copy from the last floppy.
inline constexpr std::string_view kPlanFilePattern = "P???_?.DAT";

std::span<const InstallFile> ProgramFileList();  // to <drive><path>QVT
std::span<const InstallFile> DataFileList();     // to <drive><path>QVT\DATIQVT
std::span<const InstallFile> FileListOf(FileList list);

// The entry of the run-time module, after whose copy the program directory becomes current.
inline constexpr int kRuntimeEntry = 3;
// The installer itself, which every first floppy carries so that it can be started from there.
inline constexpr std::string_view kInstallerFile = "INST_QVT.EXE";

// One floppy of a sequence: a range of entries of one list, or the plan files.
struct Floppy {
  std::string_view label;  // "PROGRAMMI-1", "DATI-2"
  FileList list = FileList::kPrograms;
  int first = 0;
  int last = 0;
  bool plan_files = false;
  bool on_request = false;  // copied only for an installation for internal use
};

struct FloppyType {
  int number;
  std::string_view menu_line;
  std::int32_t disk_size;        // bytes, as the free-space query reports the total
  std::string_view folder;       // the folder of the built floppy set: "360K"
  std::string_view insert_line;  // follows " Nel drive A:" before the first floppy
  std::string_view plan_floppy;  // how the plan-file question names the last floppy
  std::string_view end_line;
  std::span<const Floppy> floppies;
};

std::span<const FloppyType> FloppyTypes();

// True when a floppy of this sequence holds the entry of the list.
bool Holds(const Floppy& floppy, FileList list, int entry);

}  // namespace qvt
