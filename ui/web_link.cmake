# The information box and the web link, with the maker's web address and author
# fixed when the program is built. Included at the end of ui/CMakeLists.txt.

target_sources(rasterlot_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/info_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_box.h
  ${CMAKE_CURRENT_LIST_DIR}/web_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_link.h)
