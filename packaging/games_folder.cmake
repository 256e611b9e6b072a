# Run by CPack before it packs: Debian keeps games in /usr/games, so the package moves the binary there from the
# bin folder `cmake --install` uses, and leaves a link in /usr/bin so `fairway` runs from any shell (root's PATH
# has no /usr/games). The game finds its assets from its own resolved folder (../share/fairway/assets).
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*usr/bin/fairway")
foreach(binary ${binaries})
  get_filename_component(bin ${binary} DIRECTORY)
  get_filename_component(usr ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${binary} ${usr}/games/fairway)
  file(CREATE_LINK ../games/fairway ${bin}/fairway SYMBOLIC)
endforeach()
if(NOT binaries)
  message(FATAL_ERROR "games_folder.cmake: no usr/bin/fairway under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
