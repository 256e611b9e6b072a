# The banner's page path: the page check, litehtml and the software canvas, over the runtime.
add_executable(fuzz_web_page ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_web_page.cpp)
fairway_link_runtime(fuzz_web_page)
target_include_directories(fuzz_web_page PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(fuzz_web_page PRIVATE SDL2::SDL2)
target_link_options(fuzz_web_page PRIVATE -fsanitize=fuzzer)
