# The 64-bit Windows module, cross-compiled with mingw-w64 from the native build.
#
# The native build configures a second build tree, build/windows, with the mingw-w64
# toolchain file and builds it as part of its own build. The Windows module goes into a bundle of
# its own there, build/windows/Quorlmont.vst3 (Contents/x86_64-win/Quorlmont.vst3 and the same
# Contents/Resources), ready to copy to a Windows machine: Linux hosts look inside bundles for
# anything named *.vst3, and a Windows module in the Linux bundle is an error to them. With the
# tests on, ctest in the native tree also checks the module's exports and imports, and runs the
# Windows build's test programs under Wine (build/wine-run), in a prefix inside the build tree
# (build/wine-prefix), on an X server of its own that nobody sees (Xvfb: Wine's Direct2D needs
# one). -DQUORLMONT_BUILD_WINDOWS=OFF leaves all of this out.

include(ExternalProject)

set(quorlmont_windows_toolchain "${PROJECT_SOURCE_DIR}/cmake/toolchain-mingw-w64-x86_64.cmake")
set(quorlmont_windows_binary_dir "${CMAKE_BINARY_DIR}/windows")

set(quorlmont_windows_bundle "${quorlmont_windows_binary_dir}/Quorlmont.vst3")
set(quorlmont_windows_module "${quorlmont_windows_bundle}/Contents/x86_64-win/Quorlmont.vst3")

find_program(QUORLMONT_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix)
find_program(QUORLMONT_MINGW_OBJDUMP NAMES x86_64-w64-mingw32-objdump)
if(NOT QUORLMONT_MINGW_CXX OR NOT QUORLMONT_MINGW_OBJDUMP)
    message(FATAL_ERROR
        "The Windows module needs the mingw-w64 cross compiler x86_64-w64-mingw32-g++-posix "
        "and its binutils. "
        "Install the Debian package 'g++-mingw-w64-x86-64-posix' (scripts/setup.sh does), "
        "or configure with -DQUORLMONT_BUILD_WINDOWS=OFF.")
endif()

set(quorlmont_windows_cmake_args
    "-DCMAKE_TOOLCHAIN_FILE=${quorlmont_windows_toolchain}"
    "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}"
    "-DVST3_SDK_ROOT=${VST3_SDK_ROOT}"
    "-DQUORLMONT_BUNDLE_DIR=${quorlmont_windows_bundle}"
    "-DQUORLMONT_BUILD_TESTS=${QUORLMONT_BUILD_TESTS}"
    -DQUORLMONT_BUILD_BENCHMARKS=OFF)

if(QUORLMONT_BUILD_TESTS)
    find_program(QUORLMONT_WINE NAMES wine wine64)
    find_program(QUORLMONT_WINESERVER NAMES wineserver wineserver64 PATHS /usr/lib/wine)
    if(NOT QUORLMONT_WINE OR NOT QUORLMONT_WINESERVER)
        message(FATAL_ERROR
            "The Windows module's tests run under Wine, which was not found (wine, wineserver). "
            "Install the Debian packages 'wine' and 'wine64' (scripts/setup.sh does), "
            "or configure with -DQUORLMONT_BUILD_TESTS=OFF or -DQUORLMONT_BUILD_WINDOWS=OFF.")
    endif()
    find_program(QUORLMONT_XVFB NAMES Xvfb)
    if(NOT QUORLMONT_XVFB)
        message(FATAL_ERROR
            "The Windows module's drawing tests run under Wine on an X server of their own, Xvfb, "
            "which was not found. Install the Debian packages 'xvfb' and 'libgl1-mesa-dri' "
            "(scripts/setup.sh does), or configure with -DQUORLMONT_BUILD_TESTS=OFF or "
            "-DQUORLMONT_BUILD_WINDOWS=OFF.")
    endif()

    set(QUORLMONT_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
    set(quorlmont_wine_run "${CMAKE_BINARY_DIR}/wine-run")
    configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.in" "${quorlmont_wine_run}" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                         WORLD_READ WORLD_EXECUTE)

    # The Windows build's test programs run through the launcher, once the fixture
    # "wine_session" has started Wine.
    list(APPEND quorlmont_windows_cmake_args
        "-DCMAKE_CROSSCOMPILING_EMULATOR=${quorlmont_wine_run}"
        -DQUORLMONT_CROSS_TEST_FIXTURE=wine_session)
endif()

ExternalProject_Add(quorlmont_windows
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${quorlmont_windows_binary_dir}"
    PREFIX "${CMAKE_BINARY_DIR}/windows-external"
    CMAKE_ARGS ${quorlmont_windows_cmake_args}
    BUILD_ALWAYS TRUE
    INSTALL_COMMAND "")

if(QUORLMONT_BUILD_TESTS)
    add_test(NAME windows.module_check
        COMMAND "${CMAKE_COMMAND}" "-DMODULE=${quorlmont_windows_module}"
                "-DOBJDUMP=${QUORLMONT_MINGW_OBJDUMP}"
                -P "${CMAKE_CURRENT_LIST_DIR}/CheckWindowsModule.cmake")

    add_test(NAME windows.wine_start COMMAND "${quorlmont_wine_run}" --start)
    set_tests_properties(windows.wine_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 300)
    add_test(NAME windows.wine_stop COMMAND "${quorlmont_wine_run}" --stop)
    set_tests_properties(windows.wine_stop PROPERTIES FIXTURES_CLEANUP wine_session TIMEOUT 60)

    # ctest in this tree runs the Windows build's tests as well.
    set(quorlmont_windows_tests_file "${CMAKE_BINARY_DIR}/windows-tests.cmake")
    file(WRITE "${quorlmont_windows_tests_file}" "subdirs(\"${quorlmont_windows_binary_dir}\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${quorlmont_windows_tests_file}")
endif()
