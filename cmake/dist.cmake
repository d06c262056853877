# The source package: the tree of the commit checked out (HEAD; changes not
# committed are not in it) under one folder, every file with the commit's
# time, owner 0, writable by its owner alone and in git's order, compressed
# without a name or time in the gzip header, so that two runs on one commit
# give the same bytes.
# Usage: cmake -DSOURCE_DIR=... -DARCHIVE=....tar.gz -DPREFIX=name-version -P dist.cmake
cmake_policy(VERSION 3.25)
if(NOT EXISTS "${SOURCE_DIR}/.git")
  message(FATAL_ERROR "dist makes the source package from git: ${SOURCE_DIR} is not a clone")
endif()
execute_process(COMMAND git -C "${SOURCE_DIR}" -c tar.umask=022 archive --format=tar "--prefix=${PREFIX}/" HEAD
                COMMAND gzip -9n
                OUTPUT_FILE "${ARCHIVE}" RESULTS_VARIABLE statuses)
if(NOT statuses STREQUAL "0;0")
  file(REMOVE "${ARCHIVE}")
  message(FATAL_ERROR "git archive | gzip failed: ${statuses}")
endif()
message(STATUS "Source package: ${ARCHIVE}")
