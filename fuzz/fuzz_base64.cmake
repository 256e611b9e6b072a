# The Base64 decoder alone: it needs nothing but its own source.
add_executable(fuzz_base64 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_base64.cpp ${PROJECT_SOURCE_DIR}/runtime/platform/base64.cpp)
target_include_directories(fuzz_base64 PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(fuzz_base64 PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_base64 PRIVATE -fsanitize=fuzzer,address,undefined)
