# The web build's libraries: static builds of Debian's sources in FAIRWAY_WEB_PREFIX (scripts/web-deps makes
# it), given the names the desktop build links, so the module definitions stay the same.
set(FAIRWAY_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps installed the web build's libraries")
if(NOT FAIRWAY_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs -DFAIRWAY_WEB_PREFIX=<prefix> (scripts/web sets it)")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${FAIRWAY_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${FAIRWAY_WEB_PREFIX})

# nlohmann-json reports bad input by throwing, and the game catches it.
add_compile_options(-fexceptions)
# Classes shared with the desktop keep members only its code uses (the curl handles of the HTTP client).
add_compile_options(-Wno-unused-private-field)
# Clang 14 with libc++ 13 has coroutines only under std::experimental (runtime/core/coroutine_support.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

find_package(SDL2 REQUIRED CONFIG)
# SDL_image reads PNG through its built-in stb decoder here, yet its installed package still asks for libpng:
# an empty stand-in answers.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(litehtml REQUIRED CONFIG)
# litehtml's own build brings gumbo, which the web view's page check parses with too.
find_library(FAIRWAY_WEB_GUMBO gumbo PATHS ${FAIRWAY_WEB_PREFIX}/lib NO_DEFAULT_PATH REQUIRED)
add_library(fairway_web_gumbo INTERFACE)
target_include_directories(fairway_web_gumbo INTERFACE ${FAIRWAY_WEB_PREFIX}/include/gumbo)
target_link_libraries(fairway_web_gumbo INTERFACE ${FAIRWAY_WEB_GUMBO})
set(FAIRWAY_HTML_PARSER_LIBS fairway_web_gumbo)
find_library(FAIRWAY_WEB_LIBMD md PATHS ${FAIRWAY_WEB_PREFIX}/lib NO_DEFAULT_PATH REQUIRED)
find_library(FAIRWAY_WEB_ZLIB z PATHS ${FAIRWAY_WEB_PREFIX}/lib NO_DEFAULT_PATH REQUIRED)

# Static SDL exports only its -static targets.
foreach(pair "SDL2::SDL2=SDL2::SDL2-static" "SDL2_image::SDL2_image=SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static")
  string(REPLACE "=" ";" names ${pair})
  list(GET names 0 wanted)
  list(GET names 1 existing)
  if(NOT TARGET ${wanted})
    add_library(${wanted} INTERFACE IMPORTED)
    target_link_libraries(${wanted} INTERFACE ${existing})
  endif()
endforeach()
# Freetype inside SDL_ttf inflates with zlib, which its static target does not name.
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE ${FAIRWAY_WEB_ZLIB})

# libmd's SHA-256 and the browser's random bytes (getentropy) stand in for OpenSSL; HTTP is the browser's.
add_library(fairway_web_md INTERFACE)
target_include_directories(fairway_web_md INTERFACE ${FAIRWAY_WEB_PREFIX}/include)
target_link_libraries(fairway_web_md INTERFACE ${FAIRWAY_WEB_LIBMD})
set(FAIRWAY_CRYPTO_LIBS fairway_web_md)
set(FAIRWAY_HTTP_LIBS "")

# emcc's JavaScript optimiser runs at link time and needs Debian's acorn on node's search path.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
