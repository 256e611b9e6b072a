# The Debian package (scripts/package): what `cmake --install` adds for it beside the game's own files, and the
# CPack settings. The package installs under /usr; its dependencies are read off the linked libraries.
set(FAIRWAY_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(FAIRWAY_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

# Debian wants the manual page and the changelog compressed, without a time stamp so builds are reproducible.
set(fairway_compressed)
foreach(source fairway.6 changelog)
  set(out ${FAIRWAY_PACKAGING_OUT}/${source}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FAIRWAY_PACKAGING_OUT}
    COMMAND sh -c "gzip -9nc '${FAIRWAY_PACKAGING_DIR}/${source}' > '${out}'"
    DEPENDS ${FAIRWAY_PACKAGING_DIR}/${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND fairway_compressed ${out})
endforeach()
add_custom_target(fairway_package_docs ALL DEPENDS ${fairway_compressed})
add_dependencies(fairway fairway_package_docs)

install(FILES ${FAIRWAY_PACKAGING_OUT}/fairway.6.gz DESTINATION share/man/man6)
install(FILES ${FAIRWAY_PACKAGING_DIR}/copyright DESTINATION share/doc/fairway)
install(FILES ${FAIRWAY_PACKAGING_OUT}/changelog.gz DESTINATION share/doc/fairway)
install(FILES ${FAIRWAY_PACKAGING_DIR}/net.fairwayfrenzy.Fairway.metainfo.xml DESTINATION share/metainfo)

# Packaging builds only what it installs (the game and its generated assets), not the tests or benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fairway)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Fairway Frenzy developers <dev@fairwayfrenzy.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "golf arcade game: drive the balls, dodge the geese")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://fairwayfrenzy.net/")
# The libraries the game links, as dpkg-shlibdeps reads them off the binary, and the fonts it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Steer the golfer with the joystick and he swings at whatever is in front\n\
of him: sink golf balls in the flags' holes, fill the fever gauge, pick up\n\
clubs, golf bags and bombs, keep clear of the geese and crocodiles, and break\n\
bushes into coins that buy hats in the shop.\n\
.\n\
The game shows test advertising. A first start asks the player's age range\n\
before anything else. Texts in English, German, French, Spanish, Brazilian\n\
Portuguese and Russian.")
set(CPACK_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${FAIRWAY_PACKAGING_DIR}/games_folder.cmake)
include(CPack)
