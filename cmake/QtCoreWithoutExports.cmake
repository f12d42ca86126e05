# Static QtCore marks one hook of its own (qt_startup_hook) for export, which would put a name
# beside the 39 of Pelcom32.dll, the one DLL built here. Export marks are the archive's only
# linker directives, so a copy without them stands in for it.
get_target_property(qt_core_archive Qt6::Core IMPORTED_LOCATION_RELEASE)
set(qt_core_without_exports ${CMAKE_BINARY_DIR}/qt-core-without-exports/libQt6Core.a)
if(NOT EXISTS ${qt_core_without_exports} OR ${qt_core_archive} IS_NEWER_THAN
        ${qt_core_without_exports})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/qt-core-without-exports)
    execute_process(
        COMMAND ${CMAKE_OBJCOPY} --remove-section=.drectve ${qt_core_archive}
                ${qt_core_without_exports}
        COMMAND_ERROR_IS_FATAL ANY)
endif()
set_target_properties(Qt6::Core PROPERTIES IMPORTED_LOCATION_RELEASE ${qt_core_without_exports})
