cmake_minimum_required(VERSION 3.16)

# Checks that every plug-in library needs exactly the shared libraries its
# deliverable links: the support library where it calls into it, Qt Core
# always.  A linker that drops unused libraries (--as-needed) would otherwise
# hide a plug-in that no longer uses what it is meant to share.
#
# Run with -DPLUGIN_DIR=<dir> -DREADELF=<readelf>.
set(with_support regimemodelstratified regimemodelannular regimemodelslug
    waveinstability ostrevin holdupcrossing)
set(without_support firstsliprelation secondsliprelation thirdsliprelation frictionlaw
    vannock holdupminimum bubbleslugvertical dispersedsluglimit)

set(failures "")
foreach(plugin IN LISTS with_support without_support)
    set(file "${PLUGIN_DIR}/lib${plugin}.so")
    execute_process(COMMAND "${READELF}" -d "${file}" OUTPUT_VARIABLE dynamic
                    RESULT_VARIABLE result ERROR_QUIET)
    if(NOT result EQUAL 0)
        string(APPEND failures "  ${file}: cannot be read\n")
        continue()
    endif()
    string(FIND "${dynamic}" "[libCorvaleSupport.so" support)
    string(FIND "${dynamic}" "[libQt6Core.so" qtcore)
    if(qtcore EQUAL -1)
        string(APPEND failures "  lib${plugin}.so does not need Qt Core\n")
    endif()
    if(plugin IN_LIST with_support AND support EQUAL -1)
        string(APPEND failures "  lib${plugin}.so does not need libCorvaleSupport.so\n")
    elseif(plugin IN_LIST without_support AND NOT support EQUAL -1)
        string(APPEND failures "  lib${plugin}.so needs libCorvaleSupport.so\n")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "Link lists differ from the deliverables:\n${failures}")
endif()
message(STATUS "14 plug-ins, link lists as intended")
