# The screens the README quotes from its walk-through are what the program
# shows: runs quellor with the walk-through's keys in a scratch folder, its
# output a plain-text transcript, and looks for each code block that follows
# the marker comment, whole and in order of its lines, in that transcript.
#   cmake -DPROGRAM=<quellor> -DKEYS=<keys> -DREADME=<README.md> -DFOLDER=<scratch>
#         -P readme_screens_check.cmake
set(marker "<!-- shown by quellor < examples/small_coil.keys -->")

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND "${PROGRAM}" INPUT_FILE "${KEYS}" OUTPUT_FILE "${FOLDER}/run.txt"
                WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quellor < ${KEYS} ended with ${status}")
endif()
file(READ "${FOLDER}/run.txt" transcript)

file(READ "${README}" readme)
set(blocks 0)
string(FIND "${readme}" "${marker}" at)
while(NOT at EQUAL -1)
  string(SUBSTRING "${readme}" ${at} -1 rest)
  string(FIND "${rest}" "```\n" open)
  math(EXPR first "${open} + 4")
  string(SUBSTRING "${rest}" ${first} -1 rest)
  string(FIND "${rest}" "```" close)
  string(SUBSTRING "${rest}" 0 ${close} block)
  string(FIND "${transcript}" "${block}" found)
  if(open EQUAL -1 OR close EQUAL -1 OR found EQUAL -1)
    message(FATAL_ERROR "The README shows a screen that quellor < ${KEYS} does not:\n${block}")
  endif()
  math(EXPR blocks "${blocks} + 1")
  string(SUBSTRING "${rest}" ${close} -1 readme)
  string(FIND "${readme}" "${marker}" at)
endwhile()
if(blocks EQUAL 0)
  message(FATAL_ERROR "${README} quotes no screen after ${marker}")
endif()
