# The build lays out a complete program folder: both programs, orvia-reg and
# the shipped data, exactly as it is installed under <prefix>/lib/orvia/.
set(ORVIA_PROGRAM_DIR "${CMAKE_BINARY_DIR}/Orvia" CACHE INTERNAL "Program folder of the build")
set(ORVIA_INSTALL_DIR "lib/orvia")
set(ORVIA_BUILD_NUMBER 724)

function(orvia_program target output_name)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${output_name}"
    SUFFIX ""
    RUNTIME_OUTPUT_DIRECTORY "${ORVIA_PROGRAM_DIR}")
  install(TARGETS ${target} RUNTIME DESTINATION "${ORVIA_INSTALL_DIR}")
endfunction()

# Every program carries its version strings; see platform/VersionInfo.h.
# product: ProductName; description: FileDescription. The file version is the
# project version with the build number, the product version "v<major>.<minor>".
function(orvia_version_info target product description)
  set(ORVIA_PRODUCT_NAME "${product}")
  set(ORVIA_FILE_DESCRIPTION "${description}")
  set(ORVIA_FILE_VERSION "${PROJECT_VERSION}.${ORVIA_BUILD_NUMBER}")
  set(ORVIA_PRODUCT_VERSION "v${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.cpp")
  configure_file("${PROJECT_SOURCE_DIR}/platform/VersionResource.cpp.in" "${generated}" @ONLY)
  target_sources(${target} PRIVATE "${generated}")
endfunction()
