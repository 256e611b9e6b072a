# The replay reader over one headless host running the game on a small scene.
add_executable(fuzz_replay ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_replay.cpp)
fairway_link_game(fuzz_replay)
target_include_directories(fuzz_replay PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(fuzz_replay PRIVATE FAIRWAY_FUZZ_SCENE="${PROJECT_SOURCE_DIR}/tests/e2e/data/small_scene.json")
target_link_options(fuzz_replay PRIVATE -fsanitize=fuzzer)
