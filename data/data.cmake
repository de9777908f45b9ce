# The installed data: sources in data/ are UTF-8 text; the build turns them into the files of
# DATIQVT and the program directory.
set(QVT_IMAGE_FILES)

# The start batch file, in code page 437 with CR LF line ends.
add_custom_command(
  OUTPUT ${QVT_PROGRAM_DIR}/QVT.BAT
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/data/QVT.BAT -DOUT=${QVT_PROGRAM_DIR}/QVT.BAT
          -P ${CMAKE_SOURCE_DIR}/data/dos_text.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/data/QVT.BAT ${CMAKE_SOURCE_DIR}/data/dos_text.cmake)
list(APPEND QVT_IMAGE_FILES ${QVT_PROGRAM_DIR}/QVT.BAT)

# The build tool, one subcommand a step (src/main/build/build_tool.h): UTF-8 sources to code
# page 437, and the databases, masks, manuals and tables that the system's own code makes.
file(GLOB QVT_BUILD_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/main/build/*.cpp)
add_executable(qvt_build ${QVT_BUILD_TOOL_SOURCES})
target_link_libraries(qvt_build PRIVATE qvt_runtime)
set_target_properties(qvt_build PROPERTIES OUTPUT_NAME qvt-build BUILD_RPATH ${QVT_PROGRAM_DIR})

# Text files of DATIQVT: the code list and the first working environment.
foreach(name IN ITEMS CODQVT.DAT AMBIEQVT.DAT)
  add_custom_command(
    OUTPUT ${QVT_DATA_DIR}/${name}
    COMMAND qvt_build text ${CMAKE_SOURCE_DIR}/data/${name} ${QVT_DATA_DIR}/${name}
    DEPENDS qvt_build ${CMAKE_SOURCE_DIR}/data/${name})
  list(APPEND QVT_IMAGE_FILES ${QVT_DATA_DIR}/${name})
endforeach()

# The code database, rebuilt from the installed code list as the archive menu would.
add_custom_command(
  OUTPUT ${QVT_DATA_DIR}/CODQVT.MDB
  COMMAND qvt_build codes ${QVT_IMAGE}
  DEPENDS qvt_build ${QVT_DATA_DIR}/CODQVT.DAT)
list(APPEND QVT_IMAGE_FILES ${QVT_DATA_DIR}/CODQVT.MDB)

# The reference tables of the high-forest entry (volumes, heights, cultural models), worked out
# from the formulas that the tool and the files' comments state.
set(QVT_REFERENCE_TABLES
    ${QVT_DATA_DIR}/TAVCUB.TAB ${QVT_DATA_DIR}/TAVALT.TAB ${QVT_DATA_DIR}/MODCOL.TAB)
add_custom_command(
  OUTPUT ${QVT_REFERENCE_TABLES}
  COMMAND qvt_build reference-tables ${QVT_DATA_DIR}
  DEPENDS qvt_build)
list(APPEND QVT_IMAGE_FILES ${QVT_REFERENCE_TABLES})

include(${CMAKE_SOURCE_DIR}/data/masks.cmake)

include(${CMAKE_SOURCE_DIR}/data/manuals.cmake)

# The sample plots of a fresh home: the entry programs type each plot of the readable source
# on a staging home, so that every computed column is the system's own.
add_custom_command(
  OUTPUT ${QVT_DATA_DIR}/DATITQVT.MDB
  COMMAND qvt_build samples ${CMAKE_SOURCE_DIR}/data/sample_plots.txt ${QVT_IMAGE}
  DEPENDS qvt_build ${CMAKE_SOURCE_DIR}/data/sample_plots.txt ${QVT_IMAGE_FILES})
list(APPEND QVT_IMAGE_FILES ${QVT_DATA_DIR}/DATITQVT.MDB)

add_custom_target(qvt_image ALL DEPENDS ${QVT_IMAGE_FILES})
add_dependencies(qvt_image qvt_dos ${QVT_PROGRAMS_TARGETS})
foreach(program IN LISTS QVT_PROGRAMS)
  add_dependencies(qvt_image exe_${program})
endforeach()
include(${CMAKE_SOURCE_DIR}/data/floppies.cmake)
