# The fonts that the editor draws with go into a resource folder's "Fonts" folder, where the
# VSTGUI layer's drawing loads them for the module alone: the bundle's Contents/Resources, and
# the resource folders of test programs.

find_package(DejaVuFonts REQUIRED)

# quorlmont_copy_fonts(<resource folder> <output variable>): copies the font files and their
# licence (as LICENSE-DejaVu.txt) into <resource folder>/Fonts whenever they change, and sets
# <output variable> to the copies, for a custom target to depend on.
function(quorlmont_copy_fonts resources_dir output_variable)
    set(fonts_dir "${resources_dir}/Fonts")
    set(copies "")
    foreach(source IN LISTS DEJAVU_FONT_FILES DEJAVU_FONTS_LICENSE)
        if(source STREQUAL DEJAVU_FONTS_LICENSE)
            set(name LICENSE-DejaVu.txt)
        else()
            cmake_path(GET source FILENAME name)
        endif()
        add_custom_command(OUTPUT "${fonts_dir}/${name}"
            COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${fonts_dir}/${name}"
            DEPENDS "${source}"
            COMMENT "Copying ${name} into ${fonts_dir}")
        list(APPEND copies "${fonts_dir}/${name}")
    endforeach()
    set(${output_variable} "${copies}" PARENT_SCOPE)
endfunction()
