# Testing in a cross build, whose test programs run through CMAKE_CROSSCOMPILING_EMULATOR
# (Wine for the Windows build).
#
# No prebuilt GoogleTest exists for the target, so it is compiled from the sources that Debian's
# googletest package ships; they define the same targets (GTest::gtest, GTest::gtest_main, ...)
# as find_package(GTest) in a native build.
#
# gtest_discover_tests registers each test program as one test, named <system>.<target>
# (windows.engine_tests), that runs all of its cases. Under Wine every program start costs from
# a fraction of a second to seconds: one start per program, instead of one per case and one
# more to list the cases, keeps the run short. QUORLMONT_CROSS_TEST_FIXTURE names the ctest
# fixture that starts the emulator, when there is one.

set(QUORLMONT_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
    "GoogleTest sources (holds googletest/ and googlemock/)")
if(NOT EXISTS "${QUORLMONT_GTEST_SOURCE_DIR}/googletest/CMakeLists.txt")
    message(FATAL_ERROR
        "GoogleTest sources were not found in ${QUORLMONT_GTEST_SOURCE_DIR}. Install the Debian "
        "package 'googletest' (scripts/setup.sh does), or pass -DQUORLMONT_GTEST_SOURCE_DIR=<folder>.")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory("${QUORLMONT_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

function(gtest_discover_tests target)
    if(ARGN)
        message(FATAL_ERROR "gtest_discover_tests(${target} ${ARGN}): options are not supported "
                            "in a cross build (cmake/QuorlmontCrossTesting.cmake).")
    endif()
    string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
    add_test(NAME ${system}.${target} COMMAND ${target})
    # A program stuck under the emulator (a dialog that nobody closes) fails instead of
    # holding the whole run.
    set_tests_properties(${system}.${target} PROPERTIES TIMEOUT 300)
    if(QUORLMONT_CROSS_TEST_FIXTURE)
        set_tests_properties(${system}.${target} PROPERTIES
            FIXTURES_REQUIRED "${QUORLMONT_CROSS_TEST_FIXTURE}")
    endif()
endfunction()
