# expat for a cross build: Debian packages expat for the build machine only, so the cross build
# compiles it, as a static library, from Debian's own source package (apt-get source, which needs
# a deb-src entry; scripts/setup.sh adds one). apt checks the downloaded files against the
# archive's signed indices, and dpkg-source checks them against the package's .dsc before it
# unpacks them and applies Debian's patches. Nothing is fetched from anywhere else.
#
# Defines EXPAT::EXPAT, as find_package(EXPAT) does. The source is fetched once into
# <build>/expat-source/.

set(quorlmont_expat_folder "${CMAKE_BINARY_DIR}/expat-source")
set(quorlmont_expat_source "${quorlmont_expat_folder}/expat/expat")

if(NOT EXISTS "${quorlmont_expat_source}/CMakeLists.txt")
    find_program(QUORLMONT_APT_GET apt-get)
    find_program(QUORLMONT_DPKG_SOURCE dpkg-source)
    if(NOT QUORLMONT_APT_GET OR NOT QUORLMONT_DPKG_SOURCE)
        message(FATAL_ERROR
            "The Windows build compiles expat from Debian's source package, which needs apt-get "
            "and dpkg-source. Install the Debian package 'dpkg-dev' (scripts/setup.sh does).")
    endif()

    set(download "${quorlmont_expat_folder}/download")
    file(REMOVE_RECURSE "${quorlmont_expat_folder}")
    file(MAKE_DIRECTORY "${download}")
    message(STATUS "Fetching expat's Debian source package")
    execute_process(COMMAND "${QUORLMONT_APT_GET}" source --download-only expat
        WORKING_DIRECTORY "${download}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    file(GLOB dsc "${download}/expat_*.dsc")
    list(LENGTH dsc dsc_count)
    if(NOT result EQUAL 0 OR NOT dsc_count EQUAL 1)
        message(FATAL_ERROR
            "Could not fetch expat's Debian source package (apt-get source expat):\n${output}\n"
            "The Windows build needs a deb-src entry for Debian's archive in apt's sources and "
            "access to it: scripts/setup.sh adds /etc/apt/sources.list.d/quorlmont-deb-src.sources "
            "and runs apt-get update. Or configure with -DQUORLMONT_BUILD_WINDOWS=OFF.")
    endif()

    execute_process(COMMAND "${QUORLMONT_DPKG_SOURCE}" -x "${dsc}" "${quorlmont_expat_folder}/expat"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT EXISTS "${quorlmont_expat_source}/CMakeLists.txt")
        file(REMOVE_RECURSE "${quorlmont_expat_folder}/expat")
        message(FATAL_ERROR "Could not unpack expat's Debian source package ${dsc}:\n${output}")
    endif()
endif()

# The library alone: no tools, examples, tests, documentation, pkg-config file or install rules.
set(EXPAT_BUILD_TOOLS OFF)
set(EXPAT_BUILD_EXAMPLES OFF)
set(EXPAT_BUILD_TESTS OFF)
set(EXPAT_BUILD_DOCS OFF)
set(EXPAT_BUILD_FUZZERS OFF)
set(EXPAT_BUILD_PKGCONFIG OFF)
set(EXPAT_ENABLE_INSTALL OFF)
set(EXPAT_SHARED_LIBS OFF)
add_subdirectory("${quorlmont_expat_source}" "${CMAKE_BINARY_DIR}/expat" EXCLUDE_FROM_ALL SYSTEM)
# The headers declare the functions as imported from a DLL unless told the library is static.
target_compile_definitions(expat INTERFACE XML_STATIC)

# Debian's patches test "#if XML_DTD == 1", as Debian's own build (autotools) defines the macro;
# expat's CMake build defines it empty. The library compiles with a copy of its configuration
# header that gives the value, placed before the original.
set(config_folder "${CMAKE_BINARY_DIR}/expat-config")
file(READ "${CMAKE_BINARY_DIR}/expat/expat_config.h" config)
string(REPLACE "#define XML_DTD\n" "#define XML_DTD 1\n" config "${config}")
set(previous "")
if(EXISTS "${config_folder}/expat_config.h")
    file(READ "${config_folder}/expat_config.h" previous)
endif()
if(NOT previous STREQUAL config)
    file(WRITE "${config_folder}/expat_config.h" "${config}")
endif()
target_include_directories(expat BEFORE PRIVATE "${config_folder}")
add_library(EXPAT::EXPAT ALIAS expat)
