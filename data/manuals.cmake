# The three manuals, compiled by TOMOBLD at build time and installed with their sources
# (DATIQVT\*.DOC): the general documentation as written, the code lists from the code list,
# and the user manual of the masks from the field table and the notes on its fields.
set(QVT_MANUAL_SOURCES ${CMAKE_SOURCE_DIR}/data/manuals)

function(qvt_manual name)
  set(files ${QVT_DATA_DIR}/${name}.DOC ${QVT_DATA_DIR}/${name}.HYP ${QVT_DATA_DIR}/${name}.HND)
  add_custom_command(OUTPUT ${files} ${ARGN})
  set(QVT_IMAGE_FILES ${QVT_IMAGE_FILES} ${files} PARENT_SCOPE)
endfunction()

qvt_manual(DOCGEQVT
  COMMAND qvt_build manual ${QVT_MANUAL_SOURCES}/DOCGEQVT.txt ${QVT_IMAGE} DOCGEQVT
  DEPENDS qvt_build exe_TOMOBLD ${QVT_MANUAL_SOURCES}/DOCGEQVT.txt)

# The code lists follow the code list file, where there is one.
set(QVT_CODE_LIST -)
set(QVT_CODE_LIST_DEPENDS)
if(EXISTS ${CMAKE_SOURCE_DIR}/data/CODQVT.DAT)
  set(QVT_CODE_LIST ${CMAKE_SOURCE_DIR}/data/CODQVT.DAT)
  set(QVT_CODE_LIST_DEPENDS ${QVT_CODE_LIST})
endif()
qvt_manual(CODQVT
  COMMAND qvt_build code-manual ${QVT_CODE_LIST} ${QVT_IMAGE}
  DEPENDS qvt_build exe_TOMOBLD ${QVT_CODE_LIST_DEPENDS})

# The user manual follows the field table that the mask rules build, where they are present.
set(QVT_FIELD_TABLE -)
set(QVT_FIELD_TABLE_DEPENDS)
if(DEFINED QVT_MASK_FILES)
  set(QVT_FIELD_TABLE ${QVT_DATA_DIR}/DEFQVT.TAB)
  set(QVT_FIELD_TABLE_DEPENDS ${QVT_FIELD_TABLE})
endif()
qvt_manual(DOCQVT
  COMMAND qvt_build field-manual ${QVT_FIELD_TABLE} ${QVT_MANUAL_SOURCES}/DOCQVT.txt ${QVT_IMAGE}
  DEPENDS qvt_build exe_TOMOBLD ${QVT_MANUAL_SOURCES}/DOCQVT.txt
          ${QVT_FIELD_TABLE_DEPENDS})
