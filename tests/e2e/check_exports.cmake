# Checks that a Linux module exports exactly its VST 3 entry functions.
#   cmake -DNM=<nm> -DMODULE=<module file> -P check_exports.cmake

execute_process(COMMAND "${NM}" -D --defined-only "${MODULE}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${MODULE}")
endif()

string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.* " "" name "${line}")
    list(APPEND exported "${name}")
endforeach()
list(SORT exported)

set(expected ExitDll GetPluginFactory InitDll ModuleEntry ModuleExit)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "The module exports [${exported}]; expected exactly [${expected}]")
endif()
message(STATUS "Exports: ${exported}")
