# Test-only libraries: libmcrypt is the cipher's oracle, cpp-httplib (Debian builds it as a library) the local server.
find_library(FAIRWAY_MCRYPT_LIBRARY mcrypt REQUIRED)
find_library(FAIRWAY_HTTPLIB_LIBRARY cpp-httplib REQUIRED)
if(TARGET test_platform)
  target_link_libraries(test_platform PRIVATE ${FAIRWAY_MCRYPT_LIBRARY} ${FAIRWAY_HTTPLIB_LIBRARY} Threads::Threads)
endif()
