# Tests of the information box, the web link and the build's web settings.
# Included at the end of tests/ui/CMakeLists.txt.

add_executable(rasterlot_web_link_tests
  ${CMAKE_CURRENT_LIST_DIR}/web_link_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_box_test.cpp)
# The real opener of Windows is tested in tests/windows/.
if(NOT WIN32)
  target_sources(rasterlot_web_link_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/shell_unix_test.cpp)
endif()
set_target_properties(rasterlot_web_link_tests PROPERTIES AUTOMOC ON)
target_link_libraries(rasterlot_web_link_tests PRIVATE rasterlot_ui_test_support rasterlot::warnings)
rasterlot_add_gtests(rasterlot_web_link_tests
  PROPERTIES LABELS quick ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_TIMEOUT 60)

add_test(NAME web_settings_check
  COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_LIST_DIR}/web_settings_check.cmake)
set_tests_properties(web_settings_check PROPERTIES LABELS quick)
