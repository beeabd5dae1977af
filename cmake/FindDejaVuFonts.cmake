# Finds the DejaVu Sans font files that the editor draws with, and their licence, in Debian's
# fonts-dejavu-core. The bundle carries them, so that the editor looks the same whatever fonts
# the machine has.
#
#   DEJAVU_FONTS_DIR      the folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf;
#                         set it on the command line to use another copy.
#   DEJAVU_FONTS_LICENSE  the fonts' copyright and licence text.
#
# Defines DejaVuFonts_FOUND, DEJAVU_FONTS_DIR, DEJAVU_FONT_FILES (regular and bold) and
# DEJAVU_FONTS_LICENSE. The fonts travel in the bundle for every target, so a cross build finds
# them on the build machine, not under the target's root path.

set(_dejavu_debian_dir "/usr/share/fonts/truetype/dejavu")
set(_dejavu_debian_license "/usr/share/doc/fonts-dejavu-core/copyright")

find_path(DEJAVU_FONTS_DIR
    NAMES DejaVuSans.ttf
    HINTS "${DEJAVU_FONTS_DIR}"
    PATHS "${_dejavu_debian_dir}"
    NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH
    DOC "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf")

find_file(DEJAVU_FONTS_LICENSE
    NAMES copyright
    HINTS "${DEJAVU_FONTS_LICENSE}"
    PATHS /usr/share/doc/fonts-dejavu-core
    NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH
    DOC "The DejaVu fonts' copyright and licence")

set(DEJAVU_FONT_FILES "")
set(_dejavu_missing "")
if(DEJAVU_FONTS_DIR)
    foreach(_file IN ITEMS DejaVuSans.ttf DejaVuSans-Bold.ttf)
        if(EXISTS "${DEJAVU_FONTS_DIR}/${_file}")
            list(APPEND DEJAVU_FONT_FILES "${DEJAVU_FONTS_DIR}/${_file}")
        else()
            list(APPEND _dejavu_missing "${_file}")
        endif()
    endforeach()
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(DejaVuFonts
    REQUIRED_VARS DEJAVU_FONTS_DIR DEJAVU_FONTS_LICENSE
    REASON_FAILURE_MESSAGE
        "The DejaVu Sans fonts or their licence were not found (looked for ${_dejavu_debian_dir}/DejaVuSans.ttf and ${_dejavu_debian_license}). Install the Debian package 'fonts-dejavu-core' (scripts/setup.sh does), or pass -DDEJAVU_FONTS_DIR=<folder holding DejaVuSans.ttf> and -DDEJAVU_FONTS_LICENSE=<licence file>.")

if(DejaVuFonts_FOUND AND _dejavu_missing)
    message(FATAL_ERROR
        "The DejaVu fonts at ${DEJAVU_FONTS_DIR} lack: ${_dejavu_missing}. "
        "Reinstall the Debian package 'fonts-dejavu-core' or point -DDEJAVU_FONTS_DIR at a complete copy.")
endif()
