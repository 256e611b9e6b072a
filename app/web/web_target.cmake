# The game for the browser: fairway.js, fairway.wasm and fairway.data beside the page in FAIRWAY_WEB_SITE.
set(FAIRWAY_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the web build puts the page and its files")
set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)

add_executable(fairway ${CMAKE_CURRENT_SOURCE_DIR}/web_main.cpp)
fairway_link_game(fairway)
add_dependencies(fairway fairway_sounds fairway_translations)
set_target_properties(fairway PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FAIRWAY_WEB_SITE} SUFFIX ".js")

# Settings whose values hold a `$` go through a file: CMake would take the `$` for a variable of its own.
# SDL's audio and input code calls these runtime helpers from its inline scripts.
file(WRITE ${PROJECT_BINARY_DIR}/web_library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
file(WRITE ${PROJECT_BINARY_DIR}/web_exported_functions.json
     "[\"_main\", \"_fairway_web_frames\", \"_fairway_web_query\", \"_fairway_web_busy_ms\", \"_htons\", \"_ntohs\"]")

# The assets as the installed game has them (SDL's base folder is / in the browser, so <base>/../share/fairway
# is /share/fairway), the sounds and string tables made by the build beside them, and the two font families the
# game draws with.
set(assets_root /share/fairway/assets)
set(packed
  "${PROJECT_SOURCE_DIR}/assets@${assets_root}"
  "${PROJECT_BINARY_DIR}/assets/sounds@${assets_root}/sounds"
  "${PROJECT_BINARY_DIR}/assets/locale@${assets_root}/locale")
foreach(font quicksand/Quicksand-Regular.ttf quicksand/Quicksand-Bold.ttf dejavu/DejaVuSans.ttf
             dejavu/DejaVuSans-Bold.ttf)
  list(APPEND packed "/usr/share/fonts/truetype/${font}@/usr/share/fonts/truetype/${font}")
endforeach()
set(preload)
foreach(entry ${packed})
  list(APPEND preload "SHELL:--preload-file ${entry}")
endforeach()

target_link_options(fairway PRIVATE
  ${preload}
  "SHELL:--exclude-file *README.md"
  "SHELL:--pre-js ${web}/storage.js"
  -lidbfs.js
  -sFETCH=1
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/web_library_functions.json
  -sEXPORTED_FUNCTIONS=@${PROJECT_BINARY_DIR}/web_exported_functions.json
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\", \"ccall\"]")
set_property(TARGET fairway APPEND PROPERTY LINK_DEPENDS ${web}/storage.js)

# The page beside them, copied whenever it changes.
add_custom_command(OUTPUT ${FAIRWAY_WEB_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${FAIRWAY_WEB_SITE}/index.html
  DEPENDS ${web}/index.html
  VERBATIM)
add_custom_target(fairway_page DEPENDS ${FAIRWAY_WEB_SITE}/index.html)
add_dependencies(fairway fairway_page)
