# zv_library(<name> [LINKS targets...] [PRIVATE_LINKS targets...] [VERSION text] [EXCLUDE regex])
# A shared library from every .cpp below the calling folder (but those whose path matches EXCLUDE);
# public headers in ./include.
function(zv_library name)
  cmake_parse_arguments(ARG "" "VERSION;EXCLUDE" "LINKS;PRIVATE_LINKS;SOURCES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} SHARED ${srcs} ${ARG_SOURCES})
  target_include_directories(${name}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:include>
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  # Calls, function addresses and data inside the library (its type descriptions and virtual
  # tables among them) bind to its own definitions when it is linked, so the loader resolves only
  # what crosses a library boundary. Programs reach a library's data through their address table
  # (see the top-level file), and tests/zelvara/shared_data_once checks that no program holds a
  # copy of a library's data and that no writable data of ours (named OpenMP critical sections'
  # locks among it) is defined by two libraries.
  target_link_options(${name} PRIVATE LINKER:-Bsymbolic)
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

# zv_test_suite(<library> [NAME exe] [LINKS targets...] [WRAPPER program] [PROPERTIES k v ...]): one
# GoogleTest program (default name test_<library>) from every .cpp in the calling folder, with its
# cases discovered by CTest; WRAPPER runs the program (listing and every case) under another, such
# as an X server; PROPERTIES are further test properties of every case.
function(zv_test_suite lib)
  cmake_parse_arguments(ARG "" "NAME;WRAPPER" "LINKS;PROPERTIES" ${ARGN})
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
  # Any test of values may make a date: libzv_core then opens the calendar library beside it.
  add_dependencies(${exe} zv_calendar)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  if(ARG_WRAPPER)
    set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR ${ARG_WRAPPER})
  endif()
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ZV_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}" ${ARG_PROPERTIES})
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

# zv_precompile_headers(): with ZV_PCH, every target of more than a few C++ units gets one
# precompiled header of the standard headers nearly every unit reads, the value model's headers
# where the target reaches zv_core, and the test framework in test programs. Called once, after
# every target is defined. Off by default: a shared compiler cache across trees hits less often
# with precompiled headers, and a clean build (CI) is where parsing them once pays.
set(ZV_PCH_STD algorithm cmath complex cstdint cstdlib cstring functional limits map memory
    optional sstream string string_view tuple type_traits unordered_map utility vector)

function(_zv_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _zv_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Sets <out> to TRUE when <target> links <wanted>, directly or through other targets.
function(_zv_reaches target wanted out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL wanted)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(alias ${t} ALIASED_TARGET)
    if(alias)
      list(APPEND todo ${alias})
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} LINK_LIBRARIES)
      if(links)
        list(APPEND todo ${links})
      endif()
    endif()
    get_target_property(ilinks ${t} INTERFACE_LINK_LIBRARIES)
    if(ilinks)
      list(APPEND todo ${ilinks})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(zv_precompile_headers)
  if(NOT ZV_PCH)
    return()
  endif()
  _zv_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(srcs ${t} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.cpp$")
    list(LENGTH srcs units)
    if(units LESS 4)
      continue()
    endif()
    set(headers "")
    foreach(h IN LISTS ZV_PCH_STD)
      list(APPEND headers "<${h}>")
    endforeach()
    _zv_reaches(${t} zv_core with_core)
    if(with_core)
      list(APPEND headers "<zelvara/zv_core/za_obj.hpp>" "<zelvara/zv_core/matrix.hpp>")
    endif()
    _zv_reaches(${t} GTest::gtest with_gtest)
    if(with_gtest)
      list(APPEND headers "<gtest/gtest.h>" "<gmock/gmock.h>")
    endif()
    target_precompile_headers(${t} PRIVATE ${headers})
    # A unit with flags of its own (such as -fno-math-errno) could not use the target's header.
    foreach(src IN LISTS srcs)
      get_source_file_property(options ${src} TARGET_DIRECTORY ${t} COMPILE_OPTIONS)
      if(options)
        set_source_files_properties(${src} TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# zv_checked_test_options(): in a checked build (ZV_SANITIZE), the programs and libraries under
# tests/ are compiled without optimisation and without the fuzzer's coverage hooks. They still
# carry every sanitizer; the libraries under test keep the optimisation and hooks of the build, so
# what is checked there is unchanged. Called once, after every target is defined.
function(zv_checked_test_options)
  if(NOT ZV_SANITIZE OR NOT ZV_BUILD_TESTS)
    return()
  endif()
  _zv_collect_targets(${CMAKE_SOURCE_DIR}/tests targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      target_compile_options(${t} PRIVATE -O0 $<$<BOOL:${ZV_FUZZ}>:-fno-sanitize=fuzzer-no-link>)
    endif()
  endforeach()
endfunction()

# zv_shared_object_name(<out> <library file>): the name a shared library is opened by at run time
# (its SONAME), for a library opened on first use rather than linked.
function(zv_shared_object_name out file)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE dump ERROR_QUIET)
  string(REGEX MATCH "SONAME[ \t]+([^ \t\r\n]+)" found "${dump}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "No SONAME found in ${file}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
