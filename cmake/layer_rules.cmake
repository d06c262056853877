# The layer rule, kept by the build: below src/app nothing includes app/;
# outside src/host and src/app nothing includes host/ or a header of the
# system (<unistd.h>, <fcntl.h>, <signal.h>, <termios.h>, <poll.h>, <sys/...>
# and the like): the core is pure, and what it needs of the system is handed
# in through the interfaces it declares (KeysAndFrames, FileStore,
# ReportClock).
#
# Included from the top CMakeLists.txt, it makes the core wait for the check,
# so a wrong include fails the build with the file and the include named, and
# registers nothing else. Run as a script (cmake -DSOURCE_DIR=... -P this
# file), it is the check itself.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h
       ${PROJECT_SOURCE_DIR}/src/*.cpp)
  set(layer_stamp ${PROJECT_BINARY_DIR}/layer_rules.checked)
  add_custom_command(
    OUTPUT ${layer_stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
    COMMAND ${CMAKE_COMMAND} -E touch ${layer_stamp}
    DEPENDS ${layer_sources} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Checking the includes against the layers")
  add_custom_target(quellor_layer_rules DEPENDS ${layer_stamp})
  add_dependencies(quellor_core quellor_layer_rules)
  return()
endif()

# The headers of the system, as against the standard library's.
set(system_header
    "<(sys|arpa|netinet|net)/|<(unistd|fcntl|signal|termios|poll|langinfo|dirent|spawn|pthread|pty|util|libutil|dlfcn|netdb|pwd|grp|sched|semaphore|emscripten)\\.h>|<emscripten/|<csignal>")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(faults)
foreach(source IN LISTS sources)
  string(REGEX REPLACE "^src/([^/]+)/.*" "\\1" floor "${source}")
  if(floor STREQUAL "app")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" included "${line}")
    if(included MATCHES "^\"app/")
      list(APPEND faults "${source}: includes ${included}: nothing below src/app includes app/")
    elseif(NOT floor STREQUAL "host" AND included MATCHES "^\"host/")
      list(APPEND faults
           "${source}: includes ${included}: only src/app includes the host floor")
    elseif(NOT floor STREQUAL "host" AND included MATCHES "${system_header}")
      list(APPEND faults
           "${source}: includes ${included}: only src/host and src/app touch the system")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "includes across the layers:\n  ${listed}")
endif()
