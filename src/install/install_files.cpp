/*
 * Holds the install tables as constants and hands them out as spans, which stay valid for the
 * whole run, so the installer can keep a pointer to the chosen type. A caller takes a type from
 * FloppyTypes, walks its floppies in order, fetches the list each one names with FileListOf and
 * filters it with Holds. Files are copied in table order, and the entry number ties a file to its
 * floppy and appears in the installer's status line. Changing a number therefore means checking
 * the ranges of all four types.
 */
#include "install/install_files.h"

#include <array>

#include "platform/cp437.h"

namespace qvt {
namespace {

using enum Need;

// The resident driver of the old record store, the auxiliary batch files and small tools stay in
// the list so that the entry numbers keep their meaning, but nothing of ours needs them.
constexpr std::array kProgramFiles = {
    InstallFile{1, "INST_QVT.EXE", kOptional},
    InstallFile{2, "QVT.BAT", kMandatory},
    InstallFile{3, "QVTRT.SO", kMandatory},
    InstallFile{4, "CANCPQVT.EXE", kMandatory},
    InstallFile{5, "CONFAQVT.EXE", kMandatory},
    InstallFile{6, "CONSPQVT.EXE", kMandatory},
    InstallFile{7, "EXPORQVT.EXE", kMandatory},
    InstallFile{8, "IMPORQVT.EXE", kMandatory},
    InstallFile{9, "LOGOQVT.EXE", kMandatory},
    InstallFile{10, "MENU0QVT.EXE", kMandatory},
    InstallFile{11, "MENUFQVT.EXE", kMandatory},
    InstallFile{12, "PIELIQVT.EXE", kMandatory},
    InstallFile{13, "GESCFQVT.EXE", kMandatory},
    InstallFile{14, "GESCCQVT.EXE", kMandatory},
    InstallFile{15, "TOMOVIS.EXE", kMandatory},
    InstallFile{16, "ISAMPACK.EXE", kMandatory},
    InstallFile{17, "ISAMREPR.EXE", kMandatory},
    InstallFile{18, "PRDOCQVT.EXE", kMandatory},
    InstallFile{19, "PROISAMD.EXE", kNotDelivered},
    InstallFile{20, "MENUEQVT.EXE", kMandatory},
    InstallFile{21, "MENUSQVT.EXE", kMandatory},
    InstallFile{22, "CONDBQVT.EXE", kMandatory},
    InstallFile{23, "CARIEQVT.EXE", kMandatory},
    InstallFile{24, "SERIEQVT.EXE", kMandatory},
    // The summary report comes in two programs, one after the other.
    InstallFile{25, "STRIEQV1.EXE", kMandatory},
    InstallFile{25, "STRIEQV2.EXE", kMandatory},
    InstallFile{26, "TABPAQVT.EXE", kMandatory},
    InstallFile{27, "CAMBIQVT.EXE", kInternalUse},
    InstallFile{28, "EXSPLQVT.EXE", kInternalUse},
    InstallFile{29, "IMSPLQVT.EXE", kInternalUse},
    // The two mask tools travel together.
    InstallFile{30, "MASCHQVT.EXE", kInternalUse},
    InstallFile{30, "INDEFQVT.EXE", kInternalUse},
    InstallFile{31, "TOMOBLD.EXE", kInternalUse},
    InstallFile{32, "ASK.EXE", kNotDelivered},
    InstallFile{33, "BEEP.EXE", kNotDelivered},
    InstallFile{34, "AGLISQVT.EXE", kInternalUse},
    InstallFile{35, "DISKVER.EXE", kInternalUse},
    InstallFile{36, "PREP_DSK.BAT", kNotDelivered},
    InstallFile{37, "PREPDSK1.BAT", kNotDelivered},
    InstallFile{38, "PREPDSK2.BAT", kNotDelivered},
    InstallFile{39, "PREPDSK3.BAT", kNotDelivered},
    InstallFile{40, "PREPDSK4.BAT", kNotDelivered},
    InstallFile{41, "ERR_EX_1.BAT", kNotDelivered},
    InstallFile{42, "ERR_EX_2.BAT", kNotDelivered},
    InstallFile{43, "QVT-JP.BAT", kNotDelivered},
    InstallFile{44, "RASTOUT.EXE", kOptional},
    InstallFile{45, "PRN2FILE.COM", kNotDelivered},
};

// Numbered apart from the programs: entry 3 is QVTRT.SO there and MASC-F1.MAS here. Entry 27 falls
// inside the floppy ranges but is a wildcard, not a file name, so the range copy and the floppy
// layout both pass over it; the files it matches come from the plan floppy.
constexpr std::array kDataFiles = {
    InstallFile{1, "QVT.PIC", kNotDelivered},     InstallFile{2, "MASC-F.MAS", kMandatory},
    InstallFile{3, "MASC-F1.MAS", kMandatory},    InstallFile{4, "MASC-F2.MAS", kMandatory},
    InstallFile{5, "MASC-F3.MAS", kMandatory},    InstallFile{6, "MASC-F4.MAS", kMandatory},
    InstallFile{7, "MASC-F5.MAS", kMandatory},    InstallFile{8, "MASC-F6.MAS", kMandatory},
    InstallFile{9, "MASC-C1.MAS", kMandatory},    InstallFile{10, "MASC-C2.MAS", kMandatory},
    InstallFile{11, "MASC-C3.MAS", kMandatory},   InstallFile{12, "MASC-C4.MAS", kMandatory},
    InstallFile{13, "MASC-C5.MAS", kMandatory},   InstallFile{14, "MASC-R.MAS", kMandatory},
    InstallFile{15, "CODQVT.HYP", kMandatory},    InstallFile{16, "CODQVT.HND", kMandatory},
    InstallFile{17, "MODCOL.TAB", kMandatory},    InstallFile{18, "TAVALT.TAB", kMandatory},
    InstallFile{19, "TAVCUB.TAB", kMandatory},    InstallFile{20, "CODQVT.MDB", kMandatory},
    InstallFile{21, "DEFQVT.TAB", kMandatory},    InstallFile{22, "DOCQVT.HYP", kMandatory},
    InstallFile{23, "DOCQVT.HND", kMandatory},    InstallFile{24, "DOCGEQVT.HYP", kMandatory},
    InstallFile{25, "DOCGEQVT.HND", kOptional},   InstallFile{26, "AMBIEQVT.DAT", kMandatory},
    InstallFile{27, kPlanFilePattern, kOptional}, InstallFile{28, "DOCGEQVT.DOC", kInternalUse},
    InstallFile{29, "CODQVT.DAT", kInternalUse},  InstallFile{30, "CODQVT.DOC", kInternalUse},
    InstallFile{31, "DOCQVT.DOC", kInternalUse},
};

using enum FileList;

// Ranges include both ends and follow on without a gap: 2-8, 9-15, 16-21, 22-26. An entry left
// between two ranges would be skipped without a message. The programs end at 26 and the data at
// 27, so no file for internal use travels on this type. The plan floppy must come after another
// one, because the installer names the floppy before it when asking for the change.
constexpr std::array kFloppies360 = {
    Floppy{"PROGRAMMI-1", kPrograms, 2, 8},   Floppy{"PROGRAMMI-2", kPrograms, 9, 15},
    Floppy{"PROGRAMMI-3", kPrograms, 16, 21}, Floppy{"PROGRAMMI-4", kPrograms, 22, 26},
    Floppy{"DATI-1", kData, 1, 16},           Floppy{"DATI-2", kData, 17, 21},
    Floppy{"DATI-3", kData, 22, 27},          Floppy{"DATI-4", kData, 0, 0, true},
};
// Carries the same entries as the 360K set, programs 2 to 26 and data 1 to 27, on five floppies
// instead of eight.
constexpr std::array kFloppies720 = {
    Floppy{"PROGRAMMI-1", kPrograms, 2, 15}, Floppy{"PROGRAMMI-2", kPrograms, 16, 26},
    Floppy{"DATI-1", kData, 1, 21},          Floppy{"DATI-2", kData, 22, 27},
    Floppy{"DATI-3", kData, 0, 0, true},
};
// PROGRAMMI-2 is not on request here, so the internal-use question is never put and entries such
// as 27 are copied only if the floppy holds them.
constexpr std::array kFloppies1200 = {
    Floppy{"PROGRAMMI-1", kPrograms, 1, 21},
    Floppy{"PROGRAMMI-2", kPrograms, 22, 41},
    Floppy{"DATI-1", kData, 1, 31},
    Floppy{"DATI-2", kData, 0, 0, true},
};
// The last flag of PROGRAMMI-2 makes the installer ask first. Its question names PROGRAMMI-2 and
// DATI-1 in fixed text, so these labels and their order must stay. After a refusal DATI-1 is
// already in the drive and no change is asked for; after a yes, the internal-use files of DATI-1,
// entries 28 to 31, become mandatory too.
constexpr std::array kFloppies1440 = {
    Floppy{"PROGRAMMI-1", kPrograms, 1, 26},
    Floppy{"PROGRAMMI-2", kPrograms, 27, 41, false, true},
    Floppy{"DATI-1", kData, 1, 31},
    Floppy{"DATI-2", kData, 0, 0, true},
};

constexpr std::string_view kEndLine =
    " battendo QVT (enter) si accede al Menu principale del package. ";

// The order is that of the menu, where the chosen row is the index into this table. The installer
// accepts a floppy only if its reported total equals disk_size exactly, so 730112 in the drive is
// refused when 360K was chosen.
constexpr std::array kFloppyTypes = {
    FloppyType{1, " 1)  360 Kb - 5\"¼ "_pc, 362496, "360K",
               " deve essere inserito il floppy PROGRAMMI-1 da 360 Kb.", "ultimo", kEndLine,
               kFloppies360},
    FloppyType{2, " 2)  720 Kb - 3\"½ "_pc, 730112, "720K",
               " deve essere inserito il floppy PROGRAMMI-1 da 720 Kb. ", "ultimo",
               " battendo QVT <ENTER> si accede al Menu principale del package.", kFloppies720},
    FloppyType{3, " 3)  1.2 Mb - 5\"¼ "_pc, 1213952, "1200K",
               " deve essere inserito il floppy PROGRAMMI-1 da 1.2 Mb. ", "quarto", kEndLine,
               kFloppies1200},
    FloppyType{4, " 4) 1.44 Mb - 3\"½ "_pc, 1457664, "1440K",
               " deve essere inserito il floppy PROGRAMMI-1 da 1.44 Mb.", "quarto", kEndLine,
               kFloppies1440},
};

}  // namespace

std::span<const InstallFile> ProgramFileList() { return kProgramFiles; }
std::span<const InstallFile> DataFileList() { return kDataFiles; }
std::span<const InstallFile> FileListOf(FileList list) {
  return list == kPrograms ? ProgramFileList() : DataFileList();
}

std::span<const FloppyType> FloppyTypes() { return kFloppyTypes; }

// The list must match as well as the number, since both lists start at 1. For PROGRAMMI-2 of the
// 360K set, 9 to 15, program entry 15 is held, while program entry 16 and data entry 15 are not.
bool Holds(const Floppy& floppy, FileList list, int entry) {
  return !floppy.plan_files && floppy.list == list && entry >= floppy.first && entry <= floppy.last;
}

}  // namespace qvt
