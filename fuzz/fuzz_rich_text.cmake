# The rich-text parser alone: plain C++ over the shared value types.
add_executable(fuzz_rich_text ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_rich_text.cpp ${PROJECT_SOURCE_DIR}/runtime/render/rich_text.cpp)
target_include_directories(fuzz_rich_text PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(fuzz_rich_text PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_rich_text PRIVATE -fsanitize=fuzzer,address,undefined)
