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

# The data tool: UTF-8 sources to code page 437, and the code database built by the system's
# own rebuild from the installed code list.
add_executable(qvt_data src/main/data_tool.cpp)
target_link_libraries(qvt_data PRIVATE qvt_runtime)
set_target_properties(qvt_data PROPERTIES OUTPUT_NAME qvt-data BUILD_RPATH ${QVT_PROGRAM_DIR})

# Text files of DATIQVT: the code list and the first working environment.
foreach(name IN ITEMS CODQVT.DAT AMBIEQVT.DAT)
  add_custom_command(
    OUTPUT ${QVT_DATA_DIR}/${name}
    COMMAND qvt_data text ${CMAKE_SOURCE_DIR}/data/${name} ${QVT_DATA_DIR}/${name}
    DEPENDS qvt_data ${CMAKE_SOURCE_DIR}/data/${name})
  list(APPEND QVT_IMAGE_FILES ${QVT_DATA_DIR}/${name})
endforeach()

# The code database, rebuilt from the installed code list as the archive menu would.
add_custom_command(
  OUTPUT ${QVT_DATA_DIR}/CODQVT.MDB
  COMMAND qvt_data codes ${QVT_IMAGE}
  DEPENDS qvt_data ${QVT_DATA_DIR}/CODQVT.DAT)
list(APPEND QVT_IMAGE_FILES ${QVT_DATA_DIR}/CODQVT.MDB)

# The reference tables of the high-forest entry (volumes, heights, cultural models): a small
# tool works them out from the formulas that it and the files' comments state.
add_executable(qvt_reference_tables ${CMAKE_SOURCE_DIR}/data/reference_tables.cpp)
target_link_libraries(qvt_reference_tables PRIVATE qvt_platform)
set(QVT_REFERENCE_TABLES
    ${QVT_DATA_DIR}/TAVCUB.TAB ${QVT_DATA_DIR}/TAVALT.TAB ${QVT_DATA_DIR}/MODCOL.TAB)
add_custom_command(
  OUTPUT ${QVT_REFERENCE_TABLES}
  COMMAND qvt_reference_tables ${QVT_DATA_DIR}
  DEPENDS qvt_reference_tables)
list(APPEND QVT_IMAGE_FILES ${QVT_REFERENCE_TABLES})

include(${CMAKE_SOURCE_DIR}/data/masks.cmake)

include(${CMAKE_SOURCE_DIR}/data/manuals.cmake)

# The sample plots of a fresh home: the entry programs type each plot of the readable source
# on a staging home, so that every computed column is the system's own.
add_executable(qvt_samples src/main/sample_plots.cpp)
target_link_libraries(qvt_samples PRIVATE qvt_runtime)
set_target_properties(qvt_samples PROPERTIES OUTPUT_NAME qvt-samples BUILD_RPATH ${QVT_PROGRAM_DIR})
add_custom_command(
  OUTPUT ${QVT_DATA_DIR}/DATITQVT.MDB
  COMMAND qvt_samples ${CMAKE_SOURCE_DIR}/data/sample_plots.txt ${QVT_IMAGE}
  DEPENDS qvt_samples ${CMAKE_SOURCE_DIR}/data/sample_plots.txt ${QVT_IMAGE_FILES})
list(APPEND QVT_IMAGE_FILES ${QVT_DATA_DIR}/DATITQVT.MDB)

add_custom_target(qvt_image ALL DEPENDS ${QVT_IMAGE_FILES})
add_dependencies(qvt_image qvt_dos ${QVT_PROGRAMS_TARGETS})
foreach(program IN LISTS QVT_PROGRAMS)
  add_dependencies(qvt_image exe_${program})
endforeach()
include(${CMAKE_SOURCE_DIR}/data/floppies.cmake)
