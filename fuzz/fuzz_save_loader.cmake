# The save loader under libFuzzer: the codec, the text cut and SHA-256, nothing of the engine.
add_executable(fuzz_save_loader
  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_save_loader.cpp
  ${PROJECT_SOURCE_DIR}/game/core/save_file.cpp
  ${PROJECT_SOURCE_DIR}/game/core/save_text_writer.cpp
  ${PROJECT_SOURCE_DIR}/game/util/string_extension.cpp
  ${PROJECT_SOURCE_DIR}/runtime/core/json_outline.cpp
  ${PROJECT_SOURCE_DIR}/runtime/platform/sha256.cpp)
target_include_directories(fuzz_save_loader PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(fuzz_save_loader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_save_loader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_save_loader PRIVATE nlohmann_json::nlohmann_json fmt::fmt OpenSSL::Crypto)
