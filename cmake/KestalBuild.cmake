# Shared build settings and the helpers every layer uses.

add_library(kestal_options INTERFACE)
# The warnings of a strict codebase, for our own code only: third-party
# headers (SDL, GoogleTest, Google Benchmark, nlohmann-json) come in through
# imported targets or system folders, which the compiler treats as system
# headers and does not warn about.
target_compile_options(kestal_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                -Wold-style-cast -Woverloaded-virtual)
# GCC 12 reports overlapping copies inside the standard library's own string
# concatenation once it optimises; those reports are false, and real overlap
# is caught by the sanitizer build instead.
target_compile_options(kestal_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(KESTAL_WERROR)
  target_compile_options(kestal_options INTERFACE -Werror)
endif()
if(KESTAL_SANITIZE)
  target_compile_options(kestal_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined
                                                  # Instrumented code makes GCC's flow analysis report
                                                  # uninitialised reads inside the standard library.
                                                  -Wno-maybe-uninitialized)
  target_link_options(kestal_options INTERFACE -fsanitize=address,undefined)
endif()
if(KESTAL_SANITIZE_THREAD)
  if(KESTAL_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer and AddressSanitizer need separate builds")
  endif()
  target_compile_options(kestal_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer
                                                  # The same false reports as in the build above.
                                                  $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  target_link_options(kestal_options INTERFACE -fsanitize=thread)
endif()
# Every include is written from the repository root: "framework/GameObject.h".
target_include_directories(kestal_options INTERFACE ${PROJECT_SOURCE_DIR})

# kestal_layer(<name> [EXCLUDE <subfolders>...] [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# A layer is every .cpp below its folder, except in the excluded subfolders
# (targets of their own); files appear without editing CMake. PRIVATE_DEPS
# are linked but not passed on: their headers stay out of reach of the
# layer's users.
function(kestal_layer name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC kestal_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kestal_options ${ARG_DEPS})
  endif()
endfunction()

# kestal_test_program(<layer> [DEPS <targets>...])
# One GoogleTest program per layer, from tests/<layer>/*.cpp. Suites whose
# name contains "Scene" drive whole frames and are labelled "scene"; the
# rest are "unit".
function(kestal_test_program layer)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${layer}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${layer} ${ARG_DEPS} kestal_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE KESTAL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${target} TEST_FILTER "-*Scene*.*" PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
  gtest_discover_tests(${target} TEST_FILTER "*Scene*.*" PROPERTIES LABELS scene DISCOVERY_TIMEOUT 60)
endfunction()
