# The scene loader with the test component that has every kind of field.
file(GLOB fuzz_scene_core CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/runtime/core/*.cpp)
add_executable(fuzz_scene ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_scene.cpp ${fuzz_scene_core}
               ${PROJECT_SOURCE_DIR}/tests/core/journal_component.cpp)
target_include_directories(fuzz_scene PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(fuzz_scene PRIVATE nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)
target_link_options(fuzz_scene PRIVATE -fsanitize=fuzzer)
