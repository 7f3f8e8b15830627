# Checks and C++ text forms for the web settings. Plain functions without
# targets, so that a script (cmake -P) can test them too.

# Sets <result> to a message naming what is wrong with the web address or the
# author, or to "" when both are fine. The address is a host name as it stands
# after "http://" (an optional ":port" allowed); the link target built from it
# must fit in 79 characters.
function(rasterlot_check_web_settings address author result)
  set(url "http://${address}")
  string(LENGTH "${url}" url_length)
  string(HEX "${author}" author_hex)
  # Printable ASCII or a well-formed UTF-8 sequence, byte pair by byte pair.
  set(utf8_text "^(([2-6].|7[0-9a-e])|(c[2-9a-f]|d.)[89ab].|e.([89ab].)([89ab].)|f[0-4]([89ab].)([89ab].)([89ab].))*$")
  if(address STREQUAL "")
    set(problem "RASTERLOT_WEB_ADDRESS is empty: give the maker's host name, e.g. rasterlot.example.org")
  elseif(address MATCHES "://" OR (address MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:"
                                   AND NOT address MATCHES "^[A-Za-z0-9.-]+:[0-9]+$"))
    set(problem "RASTERLOT_WEB_ADDRESS \"${address}\" contains a scheme: give the host name alone; the program puts \"http://\" in front of it")
  elseif(address MATCHES "/")
    set(problem "RASTERLOT_WEB_ADDRESS \"${address}\" contains \"/\": give the host name alone, without a path")
  elseif(address MATCHES "[ \t\"']")
    set(problem "RASTERLOT_WEB_ADDRESS \"${address}\" contains a blank or a quote: give the host name alone")
  elseif(NOT address MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
    set(problem "RASTERLOT_WEB_ADDRESS \"${address}\" is no host name: use letters, digits, hyphens and dots (an international name in its xn-- form), optionally followed by :port")
  elseif(url_length GREATER 79)
    set(problem "RASTERLOT_WEB_ADDRESS \"${address}\" is too long: the web link \"${url}\" has ${url_length} characters, at most 79 are allowed")
  elseif(author STREQUAL "")
    set(problem "RASTERLOT_AUTHOR is empty: give the author's name for the information box")
  elseif(NOT author_hex MATCHES "${utf8_text}")
    set(problem "RASTERLOT_AUTHOR must be one line of UTF-8 text without control characters")
  else()
    set(problem "")
  endif()
  set(${result} "${problem}" PARENT_SCOPE)
endfunction()

# Sets <result> to <text> as a C++ string literal, quotes included.
function(rasterlot_cxx_string_literal text result)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${result} "\"${text}\"" PARENT_SCOPE)
endfunction()
