# corvale_add_plugin(<name> SOURCES <files...> [LINKS <targets...>])
#
# Builds one plug-in as a Qt plug-in module named lib<name>.so in the common
# plug-in directory of the build tree, so that a host loads all of them from
# one place.  Plug-ins export nothing but Qt's plug-in entry points.
function(corvale_add_plugin name)
    cmake_parse_arguments(PLUGIN "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} MODULE ${PLUGIN_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Core CorvaleInterfaces ${PLUGIN_LINKS})
    if(CORVALE_NO_MESSAGES)
        target_compile_definitions(${name} PRIVATE QT_NO_DEBUG_OUTPUT QT_NO_WARNING_OUTPUT)
    endif()
    set_target_properties(${name} PROPERTIES
        AUTOMOC ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY ${CORVALE_PLUGIN_DIR})
endfunction()

# corvale_add_test(<name> SOURCES <files...> [LINKS <targets...>] [PLUGINS <plug-ins...>])
#
# One Qt Test executable, registered with CTest.  Tests load the real plug-in
# libraries through QPluginLoader from CORVALE_PLUGIN_DIR; PLUGINS names the
# ones a test loads, so that building the test builds them.
function(corvale_add_test name)
    cmake_parse_arguments(TEST "" "" "SOURCES;LINKS;PLUGINS" ${ARGN})
    add_executable(${name} ${TEST_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Core CorvaleInterfaces CorvaleTestSupport ${TEST_LINKS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    add_test(NAME ${name} COMMAND ${name})
    if(TEST_PLUGINS)
        add_dependencies(${name} ${TEST_PLUGINS})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
