# A static part of a program or library: its sources, then those of this system alone (the
# _linux or _win files). Includes name the part's folder, from the folder above it.
function(tarnwick_add_part name)
    cmake_parse_arguments(P "" "" "SOURCES;LINUX;WINDOWS" ${ARGN})
    add_library(${name} STATIC ${P_SOURCES})
    if(WIN32)
        target_sources(${name} PRIVATE ${P_WINDOWS})
        # windows.h's min and max macros would hide std::min and std::max.
        target_compile_definitions(${name} PRIVATE NOMINMAX WIN32_LEAN_AND_MEAN)
    else()
        target_sources(${name} PRIVATE ${P_LINUX})
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
endfunction()
