# The scene loader with every game component registered, the test component that has every kind of field, and
# the shipped assets to resolve references against.
add_executable(fuzz_scene ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_scene.cpp ${PROJECT_SOURCE_DIR}/tests/core/journal_component.cpp)
fairway_link_game(fuzz_scene)
target_include_directories(fuzz_scene PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(fuzz_scene PRIVATE FAIRWAY_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
target_link_options(fuzz_scene PRIVATE -fsanitize=fuzzer)
