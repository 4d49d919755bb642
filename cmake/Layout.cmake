# One static library per folder; sources are every .cpp directly in the folder.
# Includes are written from the repository root: #include "foundation/array.h".
function(nox_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per *_test.cpp file in the folder, so suites build and
# fail independently. Shared helpers live in tests/support.
function(nox_add_tests prefix)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(base ${src} NAME_WE)
    set(exe ${prefix}_${base})
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;EGL_PLATFORM=surfaceless")
  endforeach()
endfunction()

# Embeds the bytes of a key file chosen at configure time into a target, as
# "<name>.inc" (a list of byte literals) on its private include path, with
# <PREFIX>_LENGTH and <PREFIX>_IS_DEFAULT defined. Packagers point the cache
# variable at a file of their own; the default is the file in the source tree.
function(nox_embed_key_file target cache_var default_file inc_name prefix min_bytes max_bytes doc)
  set(${cache_var} "${default_file}" CACHE FILEPATH "${doc}")
  set(file "${${cache_var}}")
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR length "${hex_length} / 2")
  if(length LESS ${min_bytes} OR length GREATER ${max_bytes})
    message(FATAL_ERROR "${cache_var} must hold ${min_bytes} to ${max_bytes} bytes: ${file}")
  endif()
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  get_filename_component(real "${file}" REALPATH)
  get_filename_component(default_real "${default_file}" REALPATH)
  if(real STREQUAL default_real)
    set(is_default 1)
  else()
    set(is_default 0)
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
  file(CONFIGURE OUTPUT "${dir}/${inc_name}" CONTENT "${bytes}\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  target_include_directories(${target} PRIVATE "${dir}")
  target_compile_definitions(${target} PRIVATE ${prefix}_LENGTH=${length} ${prefix}_IS_DEFAULT=${is_default})
endfunction()
