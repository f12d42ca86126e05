# On 32-bit Windows: a DLL target that defines the operations of printer/Pelcom32.def exports
# them under their plain names. With IMPORT_LIBRARY, the target's import library is replaced by
# one made from the same file, so that programs linking it import the plain names too (the one
# the linker writes would expect the decorated ones).
#   pelcom32_plain_exports(target [IMPORT_LIBRARY])
set(PELCOM32_DEF ${CMAKE_CURRENT_LIST_DIR}/../printer/Pelcom32.def)
function(pelcom32_plain_exports target)
    cmake_parse_arguments(P "IMPORT_LIBRARY" "" "" ${ARGN})
    if(NOT WIN32 OR NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
        return()
    endif()
    target_sources(${target} PRIVATE ${PELCOM32_DEF})
    target_link_options(${target} PRIVATE -Wl,--kill-at)
    if(P_IMPORT_LIBRARY)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${PELCOM32_DEF}
                --dllname $<TARGET_FILE_NAME:${target}> --output-lib $<TARGET_LINKER_FILE:${target}>
            VERBATIM)
    endif()
endfunction()
