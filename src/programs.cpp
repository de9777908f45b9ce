/*
 * Ties each program name to the function that runs it and to the size of its shared block, in one
 * table built at compile time. AllPrograms hands that table out, so a new program needs an entry
 * here and the header that declares its function.
 */
#include "programs.h"

#include <array>

#include "archive/archive_programs.h"
#include "browse/browse_programs.h"
#include "elab/elab_programs.h"
#include "elab/selection_mask.h"
#include "entry/entry_programs.h"
#include "exchange/exchange_programs.h"
#include "help/help_programs.h"
#include "install/install_programs.h"
#include "masks/mask_programs.h"
#include "reports/report_programs.h"
#include "sheets/sheet_programs.h"
#include "start/start_programs.h"
#include "store_tools/store_tools.h"

namespace qvt {
namespace {

// The shared block of the menu is its one word, the menu choice.
constexpr std::size_t kMenuBlock = 2;

// The array's length is deduced from the list, so an added entry needs no count changed. Programs
// that work on the same block name the same constant, as MENU0QVT, MENUEQVT and SERIEQVT do, so
// its size is changed in one place; 0 stands for no block. An entry without a fourth value takes
// that member's default.
constexpr std::array kPrograms = {
    ProgramInfo{"LOGOQVT", RunTitle, 0},
    ProgramInfo{"MENU0QVT", RunMainMenu, kMenuBlock},
    ProgramInfo{"CONFAQVT", RunEnvironmentEditor, 0},
    ProgramInfo{"MASCHQVT", RunMaskDrawing, 0},
    ProgramInfo{"INDEFQVT", RunFieldRangeListing, 0, true},
    ProgramInfo{"CONSPQVT", RunPlotConsultation, 0},
    ProgramInfo{"CANCPQVT", RunPlotDeletion, 0},
    ProgramInfo{"MENUSQVT", RunRecordSheets, 0},
    ProgramInfo{"EXPORQVT", RunPlanExport, 0},
    ProgramInfo{"IMPORQVT", RunPlanImport, 0},
    ProgramInfo{"EXSPLQVT", RunOutsideExport, 0},
    ProgramInfo{"IMSPLQVT", RunOutsideImport, 0},
    ProgramInfo{"GESCFQVT", RunHighForestEntry, kPlotEntryBlockSize},
    ProgramInfo{"GESCCQVT", RunCoppiceEntry, 0},
    ProgramInfo{"MENUEQVT", RunSelectionMask, kMenuBlock},
    ProgramInfo{"SERIEQVT", RunSelectionRun, kMenuBlock},
    ProgramInfo{"CARIEQVT", RunSummaries, 0},
    ProgramInfo{"TABPAQVT", RunTables, 0},
    ProgramInfo{"STRIEQV1", RunSummaryPrint, 0},
    ProgramInfo{"STRIEQV2", RunSummaryPrintParts, 0},
    ProgramInfo{"PIELIQVT", RunTallySheet, kPlotEntryBlockSize},
    ProgramInfo{"ISAMREPR", RunStoreRepair, 0, true},
    ProgramInfo{"ISAMPACK", RunStoreCompaction, 0, true},
    ProgramInfo{"TOMOVIS", RunManualViewer, 0},
    ProgramInfo{"TOMOBLD", RunManualCompiler, 0, true},
    ProgramInfo{"PRDOCQVT", RunTextPager, 0},
    ProgramInfo{"INST_QVT", RunInstaller, 0},
    ProgramInfo{"DISKVER", RunDiskVerify, 0, true},
    ProgramInfo{"RASTOUT", RunRasterOut, 0, true},
    ProgramInfo{"MENUFQVT", RunArchiveMenu, 0},
    ProgramInfo{"CAMBIQVT", RunRevisionExtraction, 0},
    ProgramInfo{"CONDBQVT", RunPlotDatabaseCheck, 0},
    ProgramInfo{"AGLISQVT", RunPlanListEditor, 0},
};

}  // namespace

// The array has static storage, so a result that refers to it stays valid for the whole run.
ProgramTable AllPrograms() { return kPrograms; }

}  // namespace qvt
