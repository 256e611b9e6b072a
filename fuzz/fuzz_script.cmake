# The script reader over one headless host running the game on a small scene.
add_executable(fuzz_script ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_script.cpp)
fairway_link_game(fuzz_script)
target_include_directories(fuzz_script PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(fuzz_script PRIVATE FAIRWAY_FUZZ_SCENE="${PROJECT_SOURCE_DIR}/tests/e2e/data/small_scene.json")
target_link_options(fuzz_script PRIVATE -fsanitize=fuzzer)
