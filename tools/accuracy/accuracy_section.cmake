# Keeps the accuracy page's report equal to what quellor-accuracy prints.
#   cmake -DPROGRAM=<quellor-accuracy> -DDOCUMENT=<docs/accuracy.md> -DMODE=check|update
#         -P accuracy_section.cmake
# The report is a code block between two marker comments; "check" fails when it
# differs from the program's output, "update" writes the output into it.
set(begin_marker "<!-- quellor-accuracy output begins -->")
set(end_marker "<!-- quellor-accuracy output ends -->")

execute_process(COMMAND "${PROGRAM}" OUTPUT_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quellor-accuracy failed: ${status}")
endif()
set(expected "\n```\n${report}```\n")

file(READ "${DOCUMENT}" document)
string(FIND "${document}" "${begin_marker}" begin_at)
string(FIND "${document}" "${end_marker}" end_at)
if(begin_at EQUAL -1 OR end_at EQUAL -1 OR end_at LESS begin_at)
  message(FATAL_ERROR "${DOCUMENT} has no section between\n  ${begin_marker}\n  ${end_marker}")
endif()
string(LENGTH "${begin_marker}" begin_length)
math(EXPR content_at "${begin_at} + ${begin_length}")
math(EXPR content_length "${end_at} - ${content_at}")
string(SUBSTRING "${document}" ${content_at} ${content_length} content)

if(MODE STREQUAL "update")
  string(SUBSTRING "${document}" 0 ${content_at} head)
  string(SUBSTRING "${document}" ${end_at} -1 tail)
  file(WRITE "${DOCUMENT}" "${head}${expected}${tail}")
elseif(NOT content STREQUAL expected)
  message(FATAL_ERROR "The report in ${DOCUMENT} is not what quellor-accuracy prints "
                      "today. Regenerate it with: cmake --build build --target accuracy-docs")
endif()
