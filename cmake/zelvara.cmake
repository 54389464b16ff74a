# zv_library(<name> [LINKS targets...] [PRIVATE_LINKS targets...] [VERSION text])
# A shared library from every .cpp below the calling folder; public headers in ./include.
function(zv_library name)
  cmake_parse_arguments(ARG "" "VERSION" "LINKS;PRIVATE_LINKS;SOURCES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${srcs} ${ARG_SOURCES})
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:include>
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  # Calls and function addresses inside the library bind to its own definitions when it is linked,
  # so the loader resolves only what crosses a library boundary.
  target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions)
  if(ARG_VERSION)
    target_compile_definitions(${name} PRIVATE ZV_LIBRARY_VERSION="${ARG_VERSION}")
  endif()
  # The build tree is laid out as the installed one, so both use the same relative search path.
  set_target_properties(${name} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${name} LIBRARY DESTINATION lib)
endfunction()

# zv_program(<name> [LINKS targets...]): a program in bin/ from every .cpp below the calling folder.
function(zv_program name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN/../lib")
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# zv_test_suite(<library> [NAME exe] [LINKS targets...]): one GoogleTest program (default name
# test_<library>) from every .cpp in the calling folder, with its cases discovered by CTest.
function(zv_test_suite lib)
  cmake_parse_arguments(ARG "" "NAME" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A suite whose first test file is not written yet: an empty program keeps the tree configurable.
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/empty_suite.cpp)
    file(WRITE ${srcs} "// No tests yet.\n")
  endif()
  set(exe test_${lib})
  if(ARG_NAME)
    set(exe ${ARG_NAME})
  endif()
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE ${lib} ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ZV_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt.
macro(zv_add_test_subdirs)
  file(GLOB _zv_subdirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_d IN LISTS _zv_subdirs)
    if(EXISTS ${_d}/CMakeLists.txt)
      add_subdirectory(${_d})
    endif()
  endforeach()
endmacro()
