# Read by cpack before it makes each package. Every file of the packages
# carries the time of the commit built, SOURCE_DATE_EPOCH, rather than the
# time of the build, so that two builds of one commit give the same bytes.
# The time comes from the environment when set there, else from the source
# package (git archive writes its commit's time into
# cmake/source_date_epoch.txt), else from git.
cmake_policy(VERSION 3.25)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  file(STRINGS "${CPACK_QUELLOR_SOURCE_DIR}/cmake/source_date_epoch.txt" epoch LIMIT_COUNT 1)
  if(NOT epoch MATCHES "^[0-9]+$" AND EXISTS "${CPACK_QUELLOR_SOURCE_DIR}/.git")
    execute_process(COMMAND git -C "${CPACK_QUELLOR_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  else()
    message(WARNING "No commit time for the packages: their files carry the time of the build")
  endif()
endif()
