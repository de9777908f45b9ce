# The installation floppies, laid out from the image by `ninja floppies`: one folder a floppy in
# build/floppies/<type>/<label>, each declaring its type's disk size.
add_custom_target(floppies
  COMMAND qvt_build floppies ${QVT_PROGRAM_DIR} ${CMAKE_BINARY_DIR}/floppies
  DEPENDS qvt_build qvt_image
  COMMENT "Laying out the installation floppies in ${CMAKE_BINARY_DIR}/floppies")
