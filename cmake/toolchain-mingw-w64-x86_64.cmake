# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix).
# The posix thread model gives std::thread and std::mutex through winpthreads. The C++ runtime,
# libgcc and winpthreads are linked statically, so that the module and the test programs need
# no DLL beside them that a Windows machine lacks.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORLMONT_MINGW_TRIPLE x86_64-w64-mingw32)

find_program(QUORLMONT_MINGW_CXX NAMES ${QUORLMONT_MINGW_TRIPLE}-g++-posix)
find_program(QUORLMONT_MINGW_CC NAMES ${QUORLMONT_MINGW_TRIPLE}-gcc-posix)
if(NOT QUORLMONT_MINGW_CXX OR NOT QUORLMONT_MINGW_CC)
    message(FATAL_ERROR
        "The mingw-w64 cross compiler ${QUORLMONT_MINGW_TRIPLE}-g++-posix was not found. "
        "Install the Debian package 'g++-mingw-w64-x86-64-posix' (scripts/setup.sh does).")
endif()

set(CMAKE_CXX_COMPILER "${QUORLMONT_MINGW_CXX}")
set(CMAKE_C_COMPILER "${QUORLMONT_MINGW_CC}")

set(CMAKE_FIND_ROOT_PATH "/usr/${QUORLMONT_MINGW_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks only at the target's own packages, never at the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

set(_quorlmont_static_runtime "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_quorlmont_static_runtime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_quorlmont_static_runtime}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_quorlmont_static_runtime}")
