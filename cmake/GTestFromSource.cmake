# GoogleTest for a cross build. No prebuilt GoogleTest exists for the target, so it is compiled
# from the sources that Debian's googletest package ships; they define the same target names
# (GTest::gtest, GTest::gtest_main, GTest::gmock, ...) as find_package(GTest) in a native build.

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
