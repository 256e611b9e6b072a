# The feed answer's reader under libFuzzer: the record and nlohmann-json, nothing of the engine.
add_executable(fuzz_feed_answer
  ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_feed_answer.cpp
  ${PROJECT_SOURCE_DIR}/game/ads/custom_ad_data.cpp)
target_include_directories(fuzz_feed_answer PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(fuzz_feed_answer PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_feed_answer PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_feed_answer PRIVATE nlohmann_json::nlohmann_json)
