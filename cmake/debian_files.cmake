# Run by cpack once it has installed the files of a package into its staging
# folder. The .deb gets Debian's layout: the manual page compressed, the
# licence as a machine-readable copyright file, and a changelog in Debian's
# format made from CHANGELOG.md (named changelog.gz, as in every package whose
# version has no Debian revision). The .tar.gz keeps the files as installed.
cmake_policy(VERSION 3.25)
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(source "${CPACK_QUELLOR_SOURCE_DIR}")
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")

# Compressed as Debian's tools do: at the highest level, with no name or time
# in the header.
function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${file} failed: ${status}")
  endif()
endfunction()

gzip_in_place("${usr}/share/man/man1/quellor.1")

# The copyright file: the licence's notice and text in the copyright format
# (DEP-5), a line of the text indented by one blank, an empty line a dot.
file(READ "${source}/LICENSE" licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE is not the MIT licence with one copyright line")
endif()
set(holders "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " text "${text}")
file(WRITE "${doc}/copyright"
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${CPACK_PACKAGE_NAME}\n\n"
     "Files: *\n"
     "Copyright: ${holders}\n"
     "License: Expat\n ${text}\n")
file(REMOVE "${doc}/LICENSE")

# The changelog. CHANGELOG.md has a section per version, "## 1.0 (2026-12-26)",
# with a paragraph, "### " headings and "- " items wrapped over several lines;
# the "Unreleased" section is left out, being of no version yet. In Debian's
# format each version is an entry, its text indented by two blanks, an item
# "  * ", a heading "  [ ... ]", every line at most 80 characters, closed by a
# trailer line with the maintainer and the date of the version.

# Lines of at most 79 characters, the first after `first`, the rest after `next`.
function(wrap out first next text)
  string(REGEX REPLACE " +" ";" words "${text}")
  set(result "")
  set(line "${first}")
  set(empty TRUE)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(empty)
      string(APPEND line "${word}")
      set(empty FALSE)
    elseif(length GREATER 79)
      string(APPEND result "${line}\n")
      set(line "${next}${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${result}${line}\n" PARENT_SCOPE)
endfunction()

# "Sat, 26 Dec 2026 00:00:00 +0000" of "2026-12-26" (Sakamoto's weekday rule).
function(rfc2822_date out iso)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-0?([1-9][0-9]?)-(0?([1-9][0-9]?))$")
    message(FATAL_ERROR "CHANGELOG.md: a version's date is not YYYY-MM-DD: ${iso}")
  endif()
  set(year "${CMAKE_MATCH_1}")
  math(EXPR index "${CMAKE_MATCH_2} - 1")
  set(day "${CMAKE_MATCH_3}")
  set(dayNumber "${CMAKE_MATCH_4}")
  set(weekdayYear "${year}")
  if(index LESS 2)
    math(EXPR weekdayYear "${year} - 1")
  endif()
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  list(GET offsets ${index} offset)
  set(y "${weekdayYear}")
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${dayNumber}) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${weekday} dayName)
  list(GET months ${index} monthName)
  set(${out} "${dayName}, ${day} ${monthName} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# CMake's lists split at ";" and hold "[", "]" and "\" apart: these stand in
# for them while the text is read line by line, and are put back at the end.
string(ASCII 1 semicolon)
string(ASCII 2 open)
string(ASCII 3 close)
string(ASCII 4 backslash)
file(READ "${source}/CHANGELOG.md" markdown)
string(REPLACE ";" "${semicolon}" markdown "${markdown}")
string(REPLACE "[" "${open}" markdown "${markdown}")
string(REPLACE "]" "${close}" markdown "${markdown}")
string(REPLACE "\\" "${backslash}" markdown "${markdown}")
string(REPLACE "\n" ";" lines "${markdown}")

set(changelog "")
set(entry "")        # the entry being written, its first line included
set(trailer "")      # its last line
set(pending "")      # the paragraph or item being gathered
set(pendingKind "")  # "paragraph" or "item"
set(lastKind "")     # of the last block written: "item", "heading" or else
# A paragraph and a heading follow an empty line, an item only where it
# starts a run of items that no heading opens.
# A macro, run in the loop's scope: it matches no regular expression, which
# would overwrite the loop's CMAKE_MATCH_n.
macro(flush_pending)
  if(pendingKind STREQUAL "item")
    if(NOT lastKind STREQUAL "item" AND NOT lastKind STREQUAL "heading")
      string(APPEND entry "\n")
    endif()
    wrap(wrapped "  * " "    " "${pending}")
    string(APPEND entry "${wrapped}")
  elseif(pendingKind STREQUAL "paragraph")
    wrap(wrapped "  " "  " "${pending}")
    string(APPEND entry "\n${wrapped}")
  endif()
  if(NOT pendingKind STREQUAL "")
    set(lastKind "${pendingKind}")
  endif()
  set(pending "")
  set(pendingKind "")
endmacro()
macro(flush_entry)
  flush_pending()
  if(NOT entry STREQUAL "")
    string(APPEND changelog "${entry}\n${trailer}\n\n")
  endif()
  set(entry "")
endmacro()
set(inVersion FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    flush_entry()
    set(inVersion FALSE)
    if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9-]+)\\)$")
      set(inVersion TRUE)
      rfc2822_date(date "${CMAKE_MATCH_2}")
      set(entry "${CPACK_PACKAGE_NAME} (${CMAKE_MATCH_1}) unstable; urgency=medium\n")
      set(trailer " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${date}")
      set(lastKind "")
    endif()
  elseif(NOT inVersion)
  elseif(line MATCHES "^### (.*)$")
    set(headingText "${CMAKE_MATCH_1}")
    flush_pending()
    string(APPEND entry "\n  ${open} ${headingText} ${close}\n")
    set(lastKind heading)
  elseif(line MATCHES "^- (.*)$")
    set(itemText "${CMAKE_MATCH_1}")
    flush_pending()
    set(pending "${itemText}")
    set(pendingKind item)
  elseif(line MATCHES "^ *$")
    flush_pending()
  else()
    string(STRIP "${line}" line)
    if(pendingKind STREQUAL "")
      set(pendingKind paragraph)
      set(pending "${line}")
    else()
      string(APPEND pending " ${line}")
    endif()
  endif()
endforeach()
flush_entry()
if(changelog STREQUAL "")
  message(FATAL_ERROR "CHANGELOG.md has no section of a version: ## <version> (<date>)")
endif()
string(REPLACE "${semicolon}" ";" changelog "${changelog}")
string(REPLACE "${open}" "[" changelog "${changelog}")
string(REPLACE "${close}" "]" changelog "${changelog}")
string(REPLACE "${backslash}" "\\" changelog "${changelog}")
# One blank line between entries, none after the last.
string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
file(WRITE "${doc}/changelog" "${changelog}")
gzip_in_place("${doc}/changelog")
