// The profiles of the four plan-level archive tools: what each shows while it prepares, how it
// treats a missing plot database, which plans its window lists and how it leaves.
#pragma once

#include "lib/exchange/archive_tool.h"

namespace qvt {

// The import's farewell on Esc: "Attendere !!!" on a cleared screen.
void ShowImportFarewell(Machine& machine);

// Shared by the plan export and the plan import; the revision tool writes its own first heading
// and the outside export shows none.
inline constexpr std::string_view kRegionHeading = " REGIONE DEL KORBAL - SELVORIA";
inline constexpr std::string_view kOfficeHeading = " DORMELLO - Q.V.T. ";
inline constexpr std::string_view kExtractionTitle =
    "OPERAZIONI DI ESTRAZIONE DI DATI DI SCHEDE-PARTICELLE";
// The blanks at both ends are printed too: 36 characters from column 23 fill columns 23 to 58,
// centred on an 80-column row. Where a profile gives the line its own colours, they form a margin
// in that background.
inline constexpr std::string_view kPlansTitle = " DI PIANI DI ASSESTAMENTO FORESTALE ";
// Every tool but the export leaves out a plan coded 000_0.
inline constexpr std::string_view kFirstListedPlan = "000_0";

// As the adapter file is not read, F10 gets the monochrome code that StartArchiveTool begins with.
// With no start_code set, this window keeps the style's default.
inline constexpr ArchiveToolProfile kPlanExportTool{
    .background = 2,
    .title_box = true,
    .texts = {{{1, 16, kRegionHeading},
               {2, 14, kOfficeHeading},
               {11, 15, kExtractionTitle},
               {12, 23, kPlansTitle}}},
    .reads_adapter = false,
    .shell = kAlwaysPageTwoShell,
    .plans = {.title = "ESTRAZIONE: SCELTA DEL PIANO DI ASSESTAMENTO",
              .title_column = 18,
              .blanks_after_number = 9,
              .exit = {.program = kArchiveMenu}}};

// A missing plot database is created here, so missing_foreground is never looked at. The two title
// lines carry their own colours, 14 on 0, instead of black on the green screen.
inline constexpr ArchiveToolProfile kPlanImportTool{
    .background = 2,
    .title_box = true,
    .texts = {{{1, 16, kRegionHeading},
               {2, 14, kOfficeHeading},
               {11, 13, " OPERAZIONI DI IMPORTAZIONE DI DATI DI SCHEDE-PARTICELLE ", 14, 0},
               {12, 23, kPlansTitle, 14, 0}}},
    .creates_plot_database = true,
    .plans = {.title = "IMPORTAZIONE: SCELTA DEL PIANO DI ASSESTAMENTO",
              .title_column = 18,
              .start_code = kFirstListedPlan,
              .blanks_after_number = 7,
              .empty_text = "   MANCA LISTA PIANI DI ASSESTAMENTO   -   Un tasto per uscire  ",
              .empty_waits_for_key = true,
              .exit = {.program = kArchiveMenu, .farewell = ShowImportFarewell}}};

// The two empty entries hold the heading places, and ShowTitleScreen skips them for their empty
// text. The window title repeats the title screen's colours, 0 on 5; a missing database is
// reported in 7, not the default 0.
inline constexpr ArchiveToolProfile kOutsideExportTool{
    .background = 5,
    .title_box = false,
    .texts = {{{}, {}, {11, 15, kExtractionTitle}, {12, 23, kPlansTitle}}},
    .missing_foreground = 7,
    .plans = {.title = " ESTRAZIONE PER ESPORTAZIONE SU DPS6:  SCELTA DEL PIANO DI ASSESTAMENTO ",
              .title_column = 5,
              .title_attribute = Attribute(0, 5),
              .start_code = kFirstListedPlan,
              .blanks_after_number = 9,
              .exit = {.program = kArchiveMenu}}};

// Fields left out keep the defaults of ArchiveToolProfile: the adapter file is read, and a missing
// plot database is reported in black on background 3.
inline constexpr ArchiveToolProfile kRevisionTool{
    .background = 3,
    .title_box = true,
    .texts = {{{1, 20, " REGIONE DEL KORBAL - BOSCANDIA"},
               {2, 14, kOfficeHeading},
               {11, 15, kExtractionTitle},
               {12, 10, "PER FORNIRE DATI DI REVISIONE DI PIANI DI ASSESTAMENTO FORESTALE "}}},
    .plans = {.title = "ESTRAZIONE PER REVISIONI: SCELTA DEL PIANO DI ASSESTAMENTO",
              .title_column = 12,
              .start_code = kFirstListedPlan,
              .blanks_after_number = 9,
              .exit = {.program = kArchiveMenu}}};

}  // namespace qvt
