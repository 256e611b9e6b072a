# The settings reader alone: the file parser, its flattening into keys and the typed lookups.
add_executable(fuzz_settings
  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_settings.cpp
  ${PROJECT_SOURCE_DIR}/runtime/platform/settings.cpp
  ${PROJECT_SOURCE_DIR}/runtime/core/bounded_file.cpp
  ${PROJECT_SOURCE_DIR}/runtime/core/json_outline.cpp
  ${PROJECT_SOURCE_DIR}/runtime/core/log.cpp)
target_include_directories(fuzz_settings PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(fuzz_settings PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_settings PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_settings PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
