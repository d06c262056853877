# Installs the build into PREFIX and checks what lands there: the program,
# which runs the batch example to its end, and the manual page with its
# sections.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(program "${PREFIX}/bin/quellor")
set(manual "${PREFIX}/share/man/man1/quellor.1")
foreach(file "${program}" "${manual}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(READ "${manual}" page)
foreach(section "NAME" "SYNOPSIS" "DESCRIPTION" "KEYS" "VALUES FILE" "TERMINAL" "BATCH USE"
                "EXIT STATUS")
  string(FIND "${page}" ".SH ${section}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page has no section ${section}")
  endif()
endforeach()

execute_process(COMMAND "${program}" INPUT_FILE "${KEYS}" OUTPUT_FILE /dev/null
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quellor < coil.keys > /dev/null ended with ${status}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
