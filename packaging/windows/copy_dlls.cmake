# Run by `cmake --install` for the Windows build, after rasterlot.exe is in the
# folder: copies in Qt's plugins that the program loads and every DLL that the
# program and those plugins need. Windows' own DLLs stay out: a DLL is ours
# when its name starts with "Qt6" or "lib" (Qt, the compiler's runtime, zlib,
# libtiff, libwebp), and it must be found in one of `dll_dirs`.
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

set(modules)
foreach(plugin IN LISTS plugins)
  get_filename_component(type ${plugin} DIRECTORY)
  file(INSTALL ${qt_prefix}/plugins/${plugin}.dll DESTINATION ${folder}/${type})
  list(APPEND modules ${folder}/${plugin}.dll)
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${objdump})
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${folder}/rasterlot.exe
  MODULES ${modules}
  DIRECTORIES ${dll_dirs}
  PRE_INCLUDE_REGEXES "^[Qq][Tt]6" "^[Ll][Ii][Bb]"
  PRE_EXCLUDE_REGEXES "."
  RESOLVED_DEPENDENCIES_VAR dlls
  UNRESOLVED_DEPENDENCIES_VAR missing
  CONFLICTING_DEPENDENCIES_PREFIX conflicting)
if(missing)
  message(FATAL_ERROR "Not found in ${dll_dirs}: ${missing}")
endif()
file(INSTALL ${dlls} DESTINATION ${folder})
