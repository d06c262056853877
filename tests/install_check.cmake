# Installs the build into PREFIX and checks what lands there: the program,
# which runs the batch example to its end and saves its report, the manual
# page with its sections, and the licence.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(program "${PREFIX}/bin/quellor")
set(manual "${PREFIX}/share/man/man1/quellor.1")
set(licence "${PREFIX}/share/doc/quellor/LICENSE")
foreach(file "${program}" "${manual}" "${licence}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(READ "${manual}" page)
foreach(section "NAME" "SYNOPSIS" "DESCRIPTION" "OPTIONS" "KEYS" "VALUES FILE" "VALUE LIMITS"
                "TERMINAL" "BATCH USE" "ENVIRONMENT" "FILES" "EXAMPLES" "EXIT STATUS" "SEE ALSO")
  string(FIND "${page}" ".SH ${section}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page has no section ${section}")
  endif()
endforeach()

# The batch example saves TCVALUE.VAL in the folder it starts in: a scratch
# folder in the system's temporary space, so that nothing lands in the source
# or the build tree. Once in the empty folder, once where the report of the
# first run already is, which the same keys overwrite.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temporary "$ENV{TMPDIR}")
else()
  set(temporary "/tmp")
endif()
string(RANDOM LENGTH 12 suffix)
set(scratch "${temporary}/quellor-batch-${suffix}")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
set(report "${scratch}/TCVALUE.VAL")

macro(fail text)
  file(REMOVE_RECURSE "${scratch}" "${PREFIX}")
  message(FATAL_ERROR "${text}")
endmacro()

# The report of the example: CR LF line ends only, V0 80 KV in the recap. The
# line ends are checked on the bytes: file(READ) drops the CR of CR LF.
macro(check_report when)
  if(NOT EXISTS "${report}")
    fail("coil.keys ${when} saved no TCVALUE.VAL")
  endif()
  file(READ "${report}" hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REPLACE "0d 0a " "" without_line_ends "${bytes}")
  string(FIND "${without_line_ends}" "0a " lone_lf)
  string(FIND "${without_line_ends}" "0d " lone_cr)
  if(NOT lone_lf EQUAL -1 OR NOT lone_cr EQUAL -1)
    fail("TCVALUE.VAL ${when} has a line end other than CR LF")
  endif()
  string(FIND "${bytes}" "0d 0a " crlf)
  if(crlf EQUAL -1)
    fail("TCVALUE.VAL ${when} has no CR LF line end")
  endif()
  file(READ "${report}" content)
  foreach(line "\n----[ Recap of Component Values ]----\n" "\nV0             80 KVolts\n"
               "\n----[ EOF ]----\n")
    string(FIND "${content}" "${line}" at)
    if(at EQUAL -1)
      fail("TCVALUE.VAL ${when} lacks the line ${line}")
    endif()
  endforeach()
endmacro()

foreach(when "in an empty folder" "over the report of an earlier run")
  execute_process(COMMAND "${program}" INPUT_FILE "${KEYS}" OUTPUT_FILE /dev/null
                  WORKING_DIRECTORY "${scratch}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("quellor < coil.keys > /dev/null ${when} ended with ${status}")
  endif()
  check_report("${when}")
  file(WRITE "${report}" "an earlier report\r\n")
endforeach()
file(REMOVE_RECURSE "${scratch}" "${PREFIX}")
