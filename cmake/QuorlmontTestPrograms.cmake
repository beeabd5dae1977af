# The project's test programs: one GoogleTest executable each, built with the project's warnings
# and GoogleTest's main, its tests registered with ctest (one test per case in a native build,
# one per program in a cross build: QuorlmontCrossTesting.cmake).
#
#   quorlmont_test_program(<name> <source>...
#       [LIBRARIES <library>...]            linked besides GTest::gtest_main
#       [DEFINITIONS <definition>...]       compile definitions
#       [DEPENDS <target>...]               built before the program (the bundle, resources)
#       [PROPERTIES <property> <value>...]  set on every test that the program registers
#       [NO_TEST_DISCOVERY])                the caller registers the program's tests itself
#
# <name> follows the rule of the top-level CMakeLists.txt, which it checks: <folder>_tests, or
# <folder>_<what>_tests, after the folder in tests/ that holds the program.
function(quorlmont_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_TEST_DISCOVERY" ""
        "LIBRARIES;DEFINITIONS;DEPENDS;PROPERTIES")
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    if(NOT name MATCHES "^${folder}(_[a-z0-9_]+)?_tests$")
        message(FATAL_ERROR "Test program ${name}: a test program in tests/${folder} is named "
                            "${folder}_tests or ${folder}_<what>_tests.")
    endif()

    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
    if(arg_DEFINITIONS)
        target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
    endif()
    if(arg_DEPENDS)
        add_dependencies(${name} ${arg_DEPENDS})
    endif()
    quorlmont_warnings(${name})

    if(arg_NO_TEST_DISCOVERY)
        return()
    endif()
    if(arg_PROPERTIES)
        gtest_discover_tests(${name} PROPERTIES ${arg_PROPERTIES})
    else()
        gtest_discover_tests(${name})
    endif()
endfunction()
