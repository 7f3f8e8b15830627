# Makes the release history that the package carries from NEWS.md, so that
# its versions, dates and words are written in one place:
#   METAINFO  METAINFO_IN with @RASTERLOT_RELEASES@ replaced by the AppStream
#             <release> elements, newest first, each with its section as
#             <description>;
#   MANUAL    MANUAL_IN with @RASTERLOT_RELEASE_DATE@ replaced by the newest
#             release's date;
#   CHANGELOG the Debian changelog: one entry per release, dated as NEWS.md
#             dates it.
# The section "## [Unreleased]" is in none of them. The newest release must be
# VERSION, the project's; the script refuses otherwise and writes nothing.
#
#   cmake -DNEWS=NEWS.md -DVERSION=8.1.2007 -DDEBIAN_REVISION=1~deb12
#         -DDISTRIBUTION=bookworm -DMAINTAINER="Name <e-mail>"
#         -DMETAINFO_IN=... -DMETAINFO=... -DMANUAL_IN=... -DMANUAL=...
#         -DCHANGELOG=... -P packaging/news.cmake
#
# NEWS.md is read as Keep a Changelog writes it: a section "## [<version>] -
# <YYYY-MM-DD>" holds paragraphs, headings "### Added" (and the like) and
# items "- text" whose further lines are indented. A heading becomes "Added:"
# in both outputs; `code` becomes <code> in the metainfo and plain text in the
# changelog.
cmake_minimum_required(VERSION 3.25)

foreach(setting IN ITEMS NEWS VERSION DEBIAN_REVISION DISTRIBUTION MAINTAINER
        METAINFO_IN METAINFO MANUAL_IN MANUAL CHANGELOG)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "news.cmake: -D${setting}=... is missing")
  endif()
endforeach()

function(news_fail text)
  message(FATAL_ERROR "${NEWS}: ${text}")
endfunction()

# days_since_epoch(OUT YEAR MONTH DAY): days from 1970-01-01, for a year from
# 1 on (the civil calendar's count of days, 400 years to an era).
function(days_since_epoch out year month day)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR shifted "${month} + 9")
  else()
    math(EXPR shifted "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${shifted} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
    "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# debian_date(OUT ISO_DATE): "2027-01-02" as Debian's changelog dates it,
# "Sat, 02 Jan 2027 12:00:00 +0000"; refuses a day the calendar lacks.
function(debian_date out iso)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    news_fail("the date \"${iso}\" is not YYYY-MM-DD")
  endif()
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(lengths 31 28 31 30 31 30 31 31 30 31 30 31)
  set(length "")
  if(month GREATER_EQUAL 1 AND month LESS_EQUAL 12)
    math(EXPR index "${month} - 1")
    list(GET lengths ${index} length)
    math(EXPR by_4 "${year} % 4")
    math(EXPR by_100 "${year} % 100")
    math(EXPR by_400 "${year} % 400")
    if(month EQUAL 2 AND ((by_4 EQUAL 0 AND NOT by_100 EQUAL 0) OR by_400 EQUAL 0))
      set(length 29)
    endif()
  endif()
  if(NOT length OR day LESS 1 OR day GREATER length)
    news_fail("the date \"${iso}\" is no day of the calendar")
  endif()
  days_since_epoch(days ${year} ${month} ${day})
  math(EXPR weekday "(${days} + 4) % 7") # 1970-01-01 was a Thursday
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  list(GET weekdays ${weekday} weekday_name)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 12:00:00 +0000"
    PARENT_SCOPE)
endfunction()

# wrap(OUT TEXT FIRST NEXT): TEXT in lines of at most 78 characters, the
# first after the prefix FIRST, the others after NEXT; a word longer than a
# line stands alone.
function(wrap out text first next)
  set(result "")
  set(prefix "${first}")
  while(NOT text STREQUAL "")
    string(LENGTH "${prefix}" used)
    math(EXPR room "78 - ${used}")
    string(LENGTH "${text}" length)
    if(length LESS_EQUAL room)
      string(APPEND result "${prefix}${text}\n")
      break()
    endif()
    math(EXPR head_length "${room} + 1")
    string(SUBSTRING "${text}" 0 ${head_length} head)
    string(FIND "${head}" " " space REVERSE)
    if(space LESS_EQUAL 0)
      string(FIND "${text}" " " space)
      if(space LESS 0)
        string(APPEND result "${prefix}${text}\n")
        break()
      endif()
    endif()
    string(SUBSTRING "${text}" 0 ${space} line)
    math(EXPR rest "${space} + 1")
    string(SUBSTRING "${text}" ${rest} -1 text)
    string(APPEND result "${prefix}${line}\n")
    set(prefix "${next}")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The text of a paragraph or item in the metainfo: XML's three characters
# escaped, `code` marked as such.
function(xml_text out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REGEX REPLACE "`([^`]+)`" "<code>\\1</code>" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The releases, newest first, as NEWS.md lists them. Each block of a section
# ends at a blank line, a heading or the next item; its lines are joined by
# one blank. The outputs grow block by block.
set(versions "")
set(releases_xml "")
set(changelog "")

# Appends the block gathered so far (kind "p", "h" or "li") to both outputs.
macro(end_block)
  if(NOT block_kind STREQUAL "")
    xml_text(xml "${block}")
    string(REPLACE "`" "" plain "${block}")
    if(block_kind STREQUAL "li")
      if(NOT in_list)
        string(APPEND release_xml "        <ul>\n")
        set(in_list TRUE)
      endif()
      string(APPEND release_xml "          <li>${xml}</li>\n")
      if(under_heading)
        wrap(lines "${plain}" "    - " "      ")
      else()
        wrap(lines "${plain}" "  * " "    ")
      endif()
    else()
      if(in_list)
        string(APPEND release_xml "        </ul>\n")
        set(in_list FALSE)
      endif()
      if(block_kind STREQUAL "h")
        string(APPEND release_xml "        <p>${xml}:</p>\n")
        wrap(lines "${plain}:" "  * " "    ")
        set(under_heading TRUE)
      else()
        string(APPEND release_xml "        <p>${xml}</p>\n")
        wrap(lines "${plain}" "  * " "    ")
        set(under_heading FALSE)
      endif()
    endif()
    string(APPEND entry "${lines}")
    set(block_kind "")
    set(block "")
  endif()
endmacro()

# Closes the release being read, if any.
macro(end_release)
  end_block()
  if(NOT version STREQUAL "")
    if(entry STREQUAL "")
      news_fail("the section of ${version} is empty")
    endif()
    if(in_list)
      string(APPEND release_xml "        </ul>\n")
    endif()
    string(APPEND releases_xml
      "    <release version=\"${version}\" date=\"${date}\">\n"
      "      <description>\n${release_xml}      </description>\n"
      "    </release>\n")
    debian_date(debian "${date}")
    if(NOT changelog STREQUAL "")
      string(APPEND changelog "\n")
    endif()
    string(APPEND changelog
      "rasterlot (${version}-${DEBIAN_REVISION}) ${DISTRIBUTION}; urgency=medium\n\n"
      "${entry}\n -- ${MAINTAINER}  ${debian}\n")
  endif()
  set(version "")
endmacro()

file(READ "${NEWS}" text)
set(version "")
set(skipping TRUE) # the introduction above the first section, and [Unreleased]
set(newest_date "")
set(last_date "")
set(block_kind "")
set(block "")
while(NOT text STREQUAL "")
  string(FIND "${text}" "\n" end)
  if(end LESS 0)
    set(line "${text}")
    set(text "")
  else()
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
  endif()

  if(line MATCHES "^## ")
    end_release()
    if(line MATCHES "^## \\[Unreleased\\]")
      set(skipping TRUE)
      continue()
    endif()
    if(NOT line MATCHES "^## \\[([^]]+)\\] - ([^ ]+)$")
      news_fail("\"${line}\" is no heading \"## [<version>] - <YYYY-MM-DD>\"")
    endif()
    set(version "${CMAKE_MATCH_1}")
    set(date "${CMAKE_MATCH_2}")
    if(version IN_LIST versions)
      news_fail("the version ${version} has two sections")
    endif()
    debian_date(unused "${date}")
    if(NOT last_date STREQUAL "" AND date STRGREATER last_date)
      news_fail("${version} (${date}) stands below a release of ${last_date}: newest first")
    endif()
    if(newest_date STREQUAL "")
      set(newest_date "${date}")
    endif()
    set(last_date "${date}")
    list(APPEND versions "${version}")
    set(skipping FALSE)
    set(release_xml "")
    set(entry "")
    set(in_list FALSE)
    set(under_heading FALSE)
  elseif(skipping)
  elseif(line MATCHES "^### +(.+)$")
    end_block()
    set(block_kind "h")
    set(block "${CMAKE_MATCH_1}")
    end_block()
  elseif(line MATCHES "^- (.*)$")
    end_block()
    set(block_kind "li")
    set(block "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ *$")
    end_block()
  else()
    string(STRIP "${line}" line)
    if(block_kind STREQUAL "")
      set(block_kind "p")
      set(block "${line}")
    else()
      string(APPEND block " ${line}")
    endif()
  endif()
endwhile()
end_release()

if(NOT versions)
  news_fail("no released version (\"## [<version>] - <date>\")")
endif()
list(GET versions 0 newest)
if(NOT newest STREQUAL VERSION)
  news_fail("the newest release is ${newest}, but the project's version is ${VERSION} \
(CMakeLists.txt): give ${VERSION} its section \"## [${VERSION}] - <YYYY-MM-DD>\"")
endif()

# Written only now, so that a refusal writes nothing; a file whose text is
# unchanged is left as it is, so that what is made of it is not made again.
function(write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

string(REGEX REPLACE "\n$" "" releases_xml "${releases_xml}")
file(READ "${METAINFO_IN}" metainfo)
string(REPLACE "@RASTERLOT_RELEASES@" "${releases_xml}" metainfo "${metainfo}")
file(READ "${MANUAL_IN}" manual)
string(REPLACE "@RASTERLOT_RELEASE_DATE@" "${newest_date}" manual "${manual}")
write_if_changed("${METAINFO}" "${metainfo}")
write_if_changed("${MANUAL}" "${manual}")
write_if_changed("${CHANGELOG}" "${changelog}")
