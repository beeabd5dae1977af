# Checks that `cmake --install` puts the bundle into ~/.vst3 of whoever runs it, and that every
# file or folder there named *.vst3 is a bundle or module that loads on Linux: hosts such as
# Ardour look inside bundles for anything with that name and report an error for what does not
# load. The install runs with HOME set to a folder of the test's own and into a staging folder
# (DESTDIR), so that nothing outside the build tree is touched. An earlier install is there
# already, with a Windows module in its bundle: the new install must not leave it behind.
#   cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -DRENDER=<quorlmont_render>
#         -P check_install.cmake

set(home "/quorlmont-install-test-home")
set(vst3_folder "${WORK_DIR}${home}/.vst3")
set(bundle "${vst3_folder}/Quorlmont.vst3")
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${bundle}/Contents/x86_64-win/Quorlmont.vst3"
    "MZ: the start of a Windows module, which an earlier install put into the bundle\n")

execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "HOME=${home}" "DESTDIR=${WORK_DIR}"
            "${CMAKE_COMMAND}" --install "${BUILD_DIR}"
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

foreach(file IN ITEMS Contents/x86_64-linux/Quorlmont.so Contents/Resources/quorlmonteditor.uidesc)
    if(NOT EXISTS "${bundle}/${file}")
        message(FATAL_ERROR "cmake --install left no ${file} in ${bundle}:\n${output}")
    endif()
endforeach()

# The host of our own loads each as a host's scan does, creates the plug-in and plays a little
# sound through it.
file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE "${vst3_folder}" "${vst3_folder}/*")
list(FILTER found INCLUDE REGEX "\\.vst3$")
set(failures "")
foreach(name IN LISTS found)
    execute_process(
        COMMAND "${RENDER}" --bundle "${vst3_folder}/${name}" --output "${WORK_DIR}/scan.wav"
                --tail 0
        OUTPUT_VARIABLE scan ERROR_VARIABLE scan RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        string(STRIP "${scan}" scan)
        string(APPEND failures "\n  ${name}: ${scan}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "Not everything named *.vst3 in ${vst3_folder} loads on Linux:${failures}")
endif()
message(STATUS "Installed into ${bundle}; each of ${found} loads")
