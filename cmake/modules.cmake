# One library per source folder: every .cpp in the folder is part of it, so adding a file needs no edit here.
# The libraries are object libraries: every file is linked, so the component registrations each file makes at
# start-up are never dropped by the linker. Executables link them with fairway_link_runtime / fairway_link_game.

set(FAIRWAY_PCH_HEADERS <nlohmann/json.hpp> <fmt/format.h> <string> <vector> <memory> <functional>)

# fairway_module(<target> <folder> [DEPS ...] [PRIVATE_DEPS ...]): a library of the folder's sources. DEPS are
# seen by every dependant; PRIVATE_DEPS (SDL, Box2D, curl, OpenSSL, litehtml) are linked but their headers stay
# inside the module, so the game cannot include them.
function(fairway_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    # a folder whose code is still to come: keep an interface target so dependants link
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_precompile_headers(${target} PRIVATE ${FAIRWAY_PCH_HEADERS})
endfunction()

# fairway_test_suite(<target> <folder> [DEPS ...]): one GoogleTest binary for a test folder.
function(fairway_test_suite target folder)
  cmake_parse_arguments(ARG "" "LOCK" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  fairway_link_game(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    FAIRWAY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    FAIRWAY_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> ${FAIRWAY_PCH_HEADERS})
  if(ARG_LOCK)
    # Tests that start an X server share one lock, so two never fight over a display.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}" RESOURCE_LOCK ${ARG_LOCK})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

set(FAIRWAY_RUNTIME_MODULES core platform input tween render ui physics anim fx audio sdk host)

# Links every runtime module's objects into an executable.
function(fairway_link_runtime target)
  foreach(module ${FAIRWAY_RUNTIME_MODULES})
    target_link_libraries(${target} PRIVATE runtime_${module})
  endforeach()
endfunction()

# Links the game and the whole runtime into an executable.
function(fairway_link_game target)
  fairway_link_runtime(${target})
  if(TARGET fairway_game)
    target_link_libraries(${target} PRIVATE fairway_game)
  endif()
endfunction()
