# Runs with cmake -P: the build's checks of the web settings and the C++ text
# form of the generated header.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../texts/web_settings.cmake)

set(failures 0)
macro(expect what actual expected)
  if(NOT "${actual}" MATCHES "${expected}")
    message(SEND_ERROR "${what}: got \"${actual}\", expected a match of \"${expected}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()

set(fine "Die Rasterlot-Autoren")
# 72 characters of address make a link of exactly 79.
string(REPEAT "a" 68 long_label)
set(longest "${long_label}.org")
set(too_long "${long_label}a.org")

# address | author | the problem named, "^$" for none
set(cases
  "rasterlot.example.org|${fine}|^$"
  "localhost:8080|${fine}|^$"
  "${longest}|${fine}|^$"
  "xn--bcher-kva.example|Jürgen Müller & Söhne|^$"
  "rasterlot.example.org|O'Brien \"Rasterlot\" \\ Co.|^$"
  "${too_long}|${fine}|has 80 characters, at most 79"
  "|${fine}|RASTERLOT_WEB_ADDRESS is empty"
  "http://rasterlot.example.org|${fine}|contains a scheme"
  "mailto:me@example.org|${fine}|contains a scheme"
  "rasterlot.example.org/index.html|${fine}|contains \"/\""
  "rasterlot example.org|${fine}|blank or a quote"
  "rasterlot.example.org\"|${fine}|blank or a quote"
  "rasterlot.example.org'|${fine}|blank or a quote"
  "evil.example@rasterlot.example.org|${fine}|is no host name"
  "rasterlot.example.org\\\\x|${fine}|is no host name"
  "-rasterlot.example.org|${fine}|is no host name"
  "bücher.example|${fine}|is no host name"
  "rasterlot.example.org||RASTERLOT_AUTHOR is empty"
  "rasterlot.example.org|Zeile\neins|one line of UTF-8"
  "rasterlot.example.org|Tab\there|one line of UTF-8"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 address)
  list(GET parts 1 author)
  list(GET parts 2 expected)
  rasterlot_check_web_settings("${address}" "${author}" problem)
  expect("check of \"${address}\" / \"${author}\"" "${problem}" "${expected}")
endforeach()

# Latin-1 bytes are no UTF-8.
string(ASCII 228 latin1_ae)
rasterlot_check_web_settings("rasterlot.example.org" "M${latin1_ae}ller" problem)
expect("Latin-1 author" "${problem}" "one line of UTF-8")

rasterlot_cxx_string_literal("O'Brien \"R\" \\ Co." literal)
expect("literal" "${literal}" "^\"O'Brien \\\\\"R\\\\\" \\\\\\\\ Co\\.\"$")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} web settings case(s) failed")
endif()
