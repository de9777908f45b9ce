# The installation floppies, laid out from the image by `ninja floppies`: one folder a floppy in
# build/floppies/<type>/<label>, each declaring its type's disk size.
add_executable(qvt_floppies ${CMAKE_SOURCE_DIR}/data/floppies.cpp)
target_link_libraries(qvt_floppies PRIVATE qvt_runtime)
set_target_properties(qvt_floppies PROPERTIES OUTPUT_NAME qvt-floppies BUILD_RPATH ${QVT_PROGRAM_DIR})
add_custom_target(floppies
  COMMAND qvt_floppies ${QVT_PROGRAM_DIR} ${CMAKE_BINARY_DIR}/floppies
  DEPENDS qvt_floppies qvt_image
  COMMENT "Laying out the installation floppies in ${CMAKE_BINARY_DIR}/floppies")
