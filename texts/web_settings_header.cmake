# The maker's web address and author, fixed when the program is built, as the
# header texts/web_settings.h in the build's generated/ folder. Included by
# texts/CMakeLists.txt, for the window and the web page alike.

set(RASTERLOT_WEB_ADDRESS "rasterlot.example.org" CACHE STRING
  "The maker's web address in host form (no scheme, no path); the web link opens http://<address>")
set(RASTERLOT_AUTHOR "Die Rasterlot-Autoren" CACHE STRING
  "The author's name on the information box, in front of \" - \" and the web address")

include(${CMAKE_CURRENT_LIST_DIR}/web_settings.cmake)

rasterlot_check_web_settings("${RASTERLOT_WEB_ADDRESS}" "${RASTERLOT_AUTHOR}" web_settings_problem)
if(web_settings_problem)
  message(FATAL_ERROR "${web_settings_problem}")
endif()

rasterlot_cxx_string_literal("${RASTERLOT_WEB_ADDRESS}" RASTERLOT_WEB_ADDRESS_LITERAL)
rasterlot_cxx_string_literal("http://${RASTERLOT_WEB_ADDRESS}" RASTERLOT_WEB_URL_LITERAL)
rasterlot_cxx_string_literal("${RASTERLOT_AUTHOR} - ${RASTERLOT_WEB_ADDRESS}" RASTERLOT_AUTHOR_LINE_LITERAL)
configure_file(${CMAKE_CURRENT_LIST_DIR}/web_settings.h.in
  ${PROJECT_BINARY_DIR}/generated/texts/web_settings.h @ONLY)
