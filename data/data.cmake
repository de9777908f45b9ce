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

include(${CMAKE_SOURCE_DIR}/data/manuals.cmake)

add_custom_target(qvt_image ALL DEPENDS ${QVT_IMAGE_FILES})
add_dependencies(qvt_image qvt_dos ${QVT_PROGRAMS_TARGETS})
foreach(program IN LISTS QVT_PROGRAMS)
  add_dependencies(qvt_image exe_${program})
endforeach()
