# Run by `cmake --install` for the Windows build, after rasterlot.exe and its
# console twin rasterlot.com are in the folder: copies in Qt's plugins that the
# program loads and every DLL that the two and those plugins need, and those
# DLLs need in turn. Windows' own DLLs stay out: a DLL is ours when its name
# starts with "Qt6" or "lib" (Qt, the compiler's runtime, the libraries built
# with Qt: zlib, libpng, libjpeg-turbo, FreeType, HarfBuzz, PCRE2, libtiff,
# libwebp), and it must be found in one of `dll_dirs`.
#
# The imports are read with objdump. CMake's file(GET_RUNTIME_DEPENDENCIES)
# would do the same, but on Linux it looks for Windows' names in lower case
# and finds no Qt6Core.dll.
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

set(queue ${folder}/rasterlot.exe ${folder}/rasterlot.com)
set(stripped ${folder}/rasterlot.exe ${folder}/rasterlot.com)
foreach(plugin IN LISTS plugins)
  get_filename_component(type ${plugin} DIRECTORY)
  file(INSTALL ${qt_prefix}/plugins/${plugin}.dll DESTINATION ${folder}/${type})
  list(APPEND queue ${folder}/${plugin}.dll)
  list(APPEND stripped ${folder}/${plugin}.dll)
endforeach()

# The DLLs in the folders, by their names in lower case: Windows finds a DLL
# whatever the case of its name. (third_party.cmake, run next, reads from
# dll_<name> where each DLL of the folder came from.)
foreach(dir IN LISTS dll_dirs)
  file(GLOB found LIST_DIRECTORIES false "${dir}/*.dll")
  foreach(path IN LISTS found)
    get_filename_component(name ${path} NAME)
    string(TOLOWER ${name} key)
    if(NOT DEFINED dll_${key})
      set(dll_${key} ${path})
    endif()
  endforeach()
endforeach()

set(copied)
while(queue)
  list(POP_FRONT queue file)
  execute_process(COMMAND ${objdump} -p ${file} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${objdump} cannot read ${file}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" name "${import}")
    string(TOLOWER ${name} key)
    list(FIND copied ${key} seen)
    if(NOT key MATCHES "^(qt6|lib)" OR seen GREATER -1)
      continue()
    endif()
    if(NOT DEFINED dll_${key})
      message(FATAL_ERROR "${file} needs ${name}, which is in none of ${dll_dirs}")
    endif()
    file(INSTALL ${dll_${key}} DESTINATION ${folder})
    get_filename_component(dll_name ${dll_${key}} NAME)
    list(APPEND copied ${key})
    list(APPEND stripped ${folder}/${dll_name})
    list(APPEND queue ${dll_${key}})
  endforeach()
endwhile()

# What a user runs needs no symbols: the compiler's runtime keeps its
# debugging information, and is ten times its size with it.
foreach(file IN LISTS stripped)
  execute_process(COMMAND ${strip} --strip-unneeded ${file} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${strip} cannot strip ${file}")
  endif()
endforeach()
