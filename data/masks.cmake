# The field table and the thirteen mask files, drawn by MASCHQVT's own code at build time.
set(QVT_MASK_FILES ${QVT_DATA_DIR}/DEFQVT.TAB)
foreach(mask F1 F2 F3 F4 F5 F6 C1 C2 C3 C4 C5 F R)
  list(APPEND QVT_MASK_FILES ${QVT_DATA_DIR}/MASC-${mask}.MAS)
endforeach()
add_custom_command(
  OUTPUT ${QVT_MASK_FILES}
  COMMAND qvt_build masks ${CMAKE_SOURCE_DIR}/data/fields.txt ${QVT_IMAGE}
  DEPENDS qvt_build ${CMAKE_SOURCE_DIR}/data/fields.txt)
list(APPEND QVT_IMAGE_FILES ${QVT_MASK_FILES})
