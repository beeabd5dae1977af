# Checks that `cmake --install` puts the bundle into ~/.vst3 of whoever runs it: the install runs
# with HOME set to a folder of the test's own and into a staging folder (DESTDIR), so that
# nothing outside the build tree is touched.
#   cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -P check_install.cmake

set(home "/quorlmont-install-test-home")
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "HOME=${home}" "DESTDIR=${WORK_DIR}"
            "${CMAKE_COMMAND}" --install "${BUILD_DIR}"
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(bundle "${WORK_DIR}${home}/.vst3/Quorlmont.vst3")
foreach(file IN ITEMS Contents/x86_64-linux/Quorlmont.so Contents/Resources/quorlmonteditor.uidesc)
    if(NOT EXISTS "${bundle}/${file}")
        message(FATAL_ERROR "cmake --install left no ${file} in ${bundle}:\n${output}")
    endif()
endforeach()
message(STATUS "Installed into ${bundle}")
