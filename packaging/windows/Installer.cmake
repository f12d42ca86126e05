# The Windows installer that CPack makes with NSIS (scripts/build-windows.sh): the program and
# the library side by side in one folder under Program Files, for every user of the machine,
# a Start-menu entry and an uninstaller. Besides these it leaves only the uninstaller's entry
# among the installed programs and the folder's name for the next install, both removed again
# by the uninstaller.
set(TARNWICK_PACKAGE tarnwick-support)

install(TARGETS tarnwick-support pelcom RUNTIME DESTINATION .)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME ${TARNWICK_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tarnwick)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "support utility for Tarnwick thermal label printers")
set(CPACK_PACKAGE_FILE_NAME ${TARNWICK_PACKAGE}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tarnwick Support")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${TARNWICK_PACKAGE})
set(CPACK_PACKAGE_EXECUTABLES ${TARNWICK_PACKAGE} "Tarnwick Support App")
set(CPACK_STRIP_FILES ON)
# NSIS wants backslashes in its own paths.
file(TO_NATIVE_PATH "${CMAKE_CURRENT_SOURCE_DIR}/windows/tarnwick-support.ico" icon)
string(REPLACE "/" "\\\\" icon "${icon}")
set(CPACK_NSIS_MUI_ICON ${icon})
set(CPACK_NSIS_MUI_UNIICON ${icon})
set(CPACK_NSIS_INSTALLED_ICON_NAME ${TARNWICK_PACKAGE}.exe)
set(CPACK_NSIS_DISPLAY_NAME "Tarnwick Support App")
set(CPACK_NSIS_PACKAGE_NAME "Tarnwick Support App ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_URL_INFO_ABOUT "http://${TARNWICK_HOME_HOST}")
include(CPack)
