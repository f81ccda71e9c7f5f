# Run by 'cmake --install': the desktop entry names the program where it is
# installed, and the desktop's caches learn the new entry, MIME types and icon.
# VG_PACKAGING_DIR and VG_WORK_DIR are set by the caller.
set(VG_PROGRAM "${CMAKE_INSTALL_PREFIX}/bin/vantrelograph")
# Exec is a command line: a path with a blank or another reserved character
# (a prefix such as "/opt/Road Design") goes in double quotes, with " ` $ and
# the backslash escaped inside them; a literal % is written %%. Both keys are
# strings of the entry, whose own escape doubles every backslash.
set(VG_EXEC "${VG_PROGRAM}")
string(REGEX MATCH "[] \t\n\"'\\<>~|&;$*?#()`[]" reserved "${VG_EXEC}")
if(reserved)
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" VG_EXEC "${VG_EXEC}")
  set(VG_EXEC "\"${VG_EXEC}\"")
endif()
string(REPLACE "%" "%%" VG_EXEC "${VG_EXEC}")
string(REPLACE "\\" "\\\\" VG_EXEC "${VG_EXEC}")
string(REPLACE "\\" "\\\\" VG_TRYEXEC "${VG_PROGRAM}")
configure_file("${VG_PACKAGING_DIR}/vantrelograph.desktop.in" "${VG_WORK_DIR}/vantrelograph.desktop" @ONLY)
file(INSTALL "${VG_WORK_DIR}/vantrelograph.desktop" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")

# A staged install (DESTDIR) leaves the caches to the package manager.
if("$ENV{DESTDIR}" STREQUAL "")
  set(share "${CMAKE_INSTALL_PREFIX}/share")
  find_program(VG_UPDATE_MIME update-mime-database)
  find_program(VG_UPDATE_DESKTOP update-desktop-database)
  find_program(VG_UPDATE_ICONS gtk-update-icon-cache)
  if(VG_UPDATE_MIME)
    message(STATUS "Updating the MIME database: ${share}/mime")
    execute_process(COMMAND "${VG_UPDATE_MIME}" "${share}/mime")
  endif()
  if(VG_UPDATE_DESKTOP)
    execute_process(COMMAND "${VG_UPDATE_DESKTOP}" -q "${share}/applications")
  endif()
  if(VG_UPDATE_ICONS AND EXISTS "${share}/icons/hicolor/index.theme")
    execute_process(COMMAND "${VG_UPDATE_ICONS}" -q -t "${share}/icons/hicolor")
  endif()
endif()
