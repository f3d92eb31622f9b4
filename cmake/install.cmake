# Installing (cmake --install BUILD --prefix P), in the freedesktop layout:
#   P/bin/tovaro, P/bin/tqc
#   P/share/tovaro/       Color.cr, libs/, examples/, compile-server/, debug-helper/ (read-only;
#                         the program finds them from P/bin, see
#                         src/common/core/data_folders.h)
#   P/share/applications/tovaro.desktop
#   P/share/mime/packages/tovaro.xml   (text/x-tq for *.tq)
#   P/share/icons/hicolor/{NxN,scalable}/apps/tovaro.{png,svg}
# Afterwards update-desktop-database and update-mime-database make the desktop
# see the entry and the file type.

# The icon in the usual sizes, drawn by the program's own icon code.
add_executable(write_icons ${CMAKE_SOURCE_DIR}/tools/write_icons.cpp)
target_link_libraries(write_icons PRIVATE tovaro_gui)
set(TOVARO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${TOVARO_ICON_DIR}/hicolor/256x256/apps/tovaro.png
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:write_icons> ${TOVARO_ICON_DIR}
  DEPENDS write_icons
  COMMENT "Drawing the program icon in the usual sizes")
add_custom_target(program_icons ALL DEPENDS ${TOVARO_ICON_DIR}/hicolor/256x256/apps/tovaro.png)

install(TARGETS tovaro tqc RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/tovaro)
install(DIRECTORY DESTINATION share/tovaro/libs)
# The warm compile server's classes (built by src/runner/CMakeLists.txt).
install(DIRECTORY ${TOVARO_RUN_DIR}/compile-server/ DESTINATION share/tovaro/compile-server)
# The debugger's helper (also built there).
install(DIRECTORY ${TOVARO_RUN_DIR}/debug-helper/ DESTINATION share/tovaro/debug-helper)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION share/tovaro/examples
        FILES_MATCHING PATTERN "*.tq")
install(FILES ${CMAKE_SOURCE_DIR}/desktop/tovaro-mime.xml DESTINATION share/mime/packages RENAME tovaro.xml)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/tovaro.svg DESTINATION share/icons/hicolor/scalable/apps)
install(DIRECTORY ${TOVARO_ICON_DIR}/ DESTINATION share/icons)

# The desktop entry names the installed program by its full path (the prefix
# is known only at install time), quoted as the desktop-entry rules ask.
install(CODE "set(TOVARO_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/desktop/tovaro.desktop.in\")
set(TOVARO_STAGING \"${CMAKE_BINARY_DIR}/desktop\")")
install(CODE [[
  set(bin "${CMAKE_INSTALL_PREFIX}/bin/tovaro")
  string(REPLACE "\\" "\\\\" tryexec "${bin}")
  set(exec "${bin}")
  foreach(c "\\" "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" exec "${exec}")
  endforeach()
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  set(TOVARO_EXEC "\"${exec}\"")
  set(TOVARO_TRYEXEC "${tryexec}")
  configure_file("${TOVARO_DESKTOP_IN}" "${TOVARO_STAGING}/tovaro.desktop" @ONLY)
  file(INSTALL "${TOVARO_STAGING}/tovaro.desktop" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
]])
