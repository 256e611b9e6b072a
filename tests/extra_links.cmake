# Test-only libraries: libmcrypt is the cipher's oracle, cpp-httplib (Debian builds it as a library) the local server.
find_library(FAIRWAY_MCRYPT_LIBRARY mcrypt REQUIRED)
find_library(FAIRWAY_HTTPLIB_LIBRARY cpp-httplib REQUIRED)
if(TARGET test_platform)
  target_link_libraries(test_platform PRIVATE ${FAIRWAY_MCRYPT_LIBRARY} ${FAIRWAY_HTTPLIB_LIBRARY} Threads::Threads)
endif()
# The game's ads tests run a local feed and tracking server and check the feed's cipher against libmcrypt.
if(TARGET test_game)
  target_link_libraries(test_game PRIVATE ${FAIRWAY_MCRYPT_LIBRARY} ${FAIRWAY_HTTPLIB_LIBRARY} Threads::Threads)
endif()
