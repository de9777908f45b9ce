# The field table and the thirteen mask files, drawn by MASCHQVT's own code at build time.
add_executable(qvt_mask_build src/main/mask_build_main.cpp)
target_link_libraries(qvt_mask_build PRIVATE qvt_runtime)
set_target_properties(qvt_mask_build PROPERTIES OUTPUT_NAME qvt-mask-build
                      BUILD_RPATH ${QVT_PROGRAM_DIR})
set(QVT_MASK_FILES ${QVT_DATA_DIR}/DEFQVT.TAB)
foreach(mask F1 F2 F3 F4 F5 F6 C1 C2 C3 C4 C5 F R)
  list(APPEND QVT_MASK_FILES ${QVT_DATA_DIR}/MASC-${mask}.MAS)
endforeach()
add_custom_command(
  OUTPUT ${QVT_MASK_FILES}
  COMMAND qvt_mask_build ${CMAKE_SOURCE_DIR}/data/fields.txt ${QVT_IMAGE}
  DEPENDS qvt_mask_build ${CMAKE_SOURCE_DIR}/data/fields.txt)
list(APPEND QVT_IMAGE_FILES ${QVT_MASK_FILES})
