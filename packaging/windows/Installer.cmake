# The Windows installer that CPack makes with NSIS (scripts/build-windows.sh), one for each
# width: the program and the library side by side in one folder under the Program Files of the
# program's width, for every user of the machine, a Start-menu entry and an uninstaller. Besides these it leaves only the uninstaller's entry
# among the installed programs and the folder's name for the next install, all removed again by
# the uninstaller.
set(TARNWICK_PACKAGE tarnwick-support)

install(TARGETS tarnwick-support tarnwick pelcom RUNTIME DESTINATION .)

set(CPACK_GENERATOR NSIS)
set(CPACK_VERBATIM_VARIABLES ON) # values below reach NSIS as written
set(CPACK_PACKAGE_NAME ${TARNWICK_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tarnwick)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "support utility for Tarnwick thermal label printers")
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TARNWICK_WINDOWS_WIDTH 64)
else()
    set(TARNWICK_WINDOWS_WIDTH 32)
endif()
set(CPACK_PACKAGE_FILE_NAME ${TARNWICK_PACKAGE}-${PROJECT_VERSION}-win${TARNWICK_WINDOWS_WIDTH})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tarnwick Support")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${TARNWICK_PACKAGE})
# The Start-menu entry names the program where it is installed. CPack's own entries would point
# into a bin folder, and a "." in their place gives Wine's shell a broken item list.
set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Tarnwick Support App.lnk\" \"$INSTDIR\\${TARNWICK_PACKAGE}.exe\"")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Tarnwick Support App.lnk\"")
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/tarnwick-support.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/tarnwick-support.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${TARNWICK_PACKAGE}.exe)
set(CPACK_NSIS_DISPLAY_NAME "Tarnwick Support App")
set(CPACK_NSIS_PACKAGE_NAME "Tarnwick Support App") # also the Start-menu folder
# An installer of the program's own width: it sees the registry and the Program Files that
# Windows gives programs of that width (the 32-bit ones "Program Files (x86)" on 64-bit
# Windows), and the 64-bit one runs where only 64-bit programs run (Wine without its 32-bit part).
if(TARNWICK_WINDOWS_WIDTH EQUAL 64)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(nsis_target amd64-unicode)
else()
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES32")
    set(nsis_target x86-unicode)
endif()
# The target goes first in CPack's own script: NSIS reads a folder such as $PROGRAMFILES64 for
# the target in force where it is written, and the script names the folder before its defines,
# so a target set there made a 64-bit installer that installed into the 32-bit folder.
set(nsis_template NSIS.template.in)
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/${nsis_template} template)
string(FIND "${template}" "\n" first_line_end)
math(EXPR first_line_end "${first_line_end} + 1")
string(SUBSTRING "${template}" 0 ${first_line_end} first_line)
string(SUBSTRING "${template}" ${first_line_end} -1 rest)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/${nsis_template}
    "${first_line}  Target ${nsis_target}\n${rest}")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_URL_INFO_ABOUT "http://${TARNWICK_HOME_HOST}")
# The uninstaller removes the folder-name key itself; its parent, the maker's key, goes too
# when nothing else of the maker's is in it.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX \"Software\\Tarnwick\\${TARNWICK_PACKAGE}\"
  DeleteRegKey /ifempty SHCTX \"Software\\Tarnwick\"")
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)
include(CPack)

if(BUILD_TESTING)
    # Needs the Wine session of scripts/test-windows.sh.
    add_test(NAME installer_test
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer-test.sh
            ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${TARNWICK_WINDOWS_WIDTH})
    set_tests_properties(installer_test PROPERTIES TIMEOUT 900 RUN_SERIAL ON)
endif()
