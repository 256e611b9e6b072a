# The banner's picture reader (header size check and SDL_image's decoders) over the runtime.
add_executable(fuzz_banner_image ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_banner_image.cpp)
fairway_link_runtime(fuzz_banner_image)
target_include_directories(fuzz_banner_image PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(fuzz_banner_image PRIVATE litehtml SDL2::SDL2 SDL2_ttf::SDL2_ttf)
target_link_options(fuzz_banner_image PRIVATE -fsanitize=fuzzer)
