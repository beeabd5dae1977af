# Checks a built Windows module (cmake -P): a 64-bit DLL that exports exactly the VST 3 entry
# functions under their plain names and imports only DLLs that every 64-bit Windows has, so
# that no runtime DLL has to travel with it.
#
#   MODULE    the module file
#   OBJDUMP   x86_64-w64-mingw32-objdump

cmake_minimum_required(VERSION 3.25)

set(expected_exports ExitDll GetPluginFactory InitDll)

# System DLLs that the module, its C and C++ runtime and a Windows editor backend may use.
set(system_dlls
    advapi32.dll comctl32.dll comdlg32.dll d2d1.dll d3d11.dll dwmapi.dll dwrite.dll dxgi.dll
    gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll
    user32.dll uxtheme.dll version.dll windowscodecs.dll winmm.dll)

foreach(argument IN ITEMS MODULE OBJDUMP)
    if(NOT ${argument})
        message(FATAL_ERROR "CheckWindowsModule.cmake: pass -D${argument}=...")
    endif()
endforeach()
if(NOT EXISTS "${MODULE}")
    message(FATAL_ERROR "The Windows module ${MODULE} was not built.")
endif()

execute_process(COMMAND "${OBJDUMP}" -p "${MODULE}"
    OUTPUT_VARIABLE headers RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${MODULE}: ${errors}")
endif()

set(failures "")

if(NOT headers MATCHES "file format pei-x86-64")
    string(APPEND failures "\n  not a 64-bit PE image")
endif()
# Characteristics 0x2000 is IMAGE_FILE_DLL.
if(NOT headers MATCHES "Characteristics[ \t]+0x([0-9a-fA-F]+)")
    string(APPEND failures "\n  no image characteristics found")
else()
    math(EXPR is_dll "0x${CMAKE_MATCH_1} & 0x2000")
    if(is_dll EQUAL 0)
        string(APPEND failures "\n  not a DLL (characteristics 0x${CMAKE_MATCH_1})")
    endif()
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${headers}")
set(imports "")
foreach(line IN LISTS import_lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    list(APPEND imports "${dll}")
    string(TOLOWER "${dll}" dll_lower)
    if(NOT dll_lower IN_LIST system_dlls)
        string(APPEND failures "\n  imports ${dll}, which is not part of Windows")
    endif()
endforeach()

set(exports "")
if(headers MATCHES "\\[Ordinal/Name Pointer\\] Table\n(([ \t]+\\[[ 0-9]+\\] [^\n]+\n)*)")
    string(REGEX REPLACE "[ \t]+\\[[ 0-9]+\\] ([^\n]+)\n" "\\1;" exports "${CMAKE_MATCH_1}")
    list(REMOVE_ITEM exports "")
endif()
list(SORT exports)
if(NOT exports STREQUAL expected_exports)
    string(APPEND failures "\n  exports [${exports}], expected exactly [${expected_exports}]")
endif()

file(SIZE "${MODULE}" module_size)
message(STATUS "${MODULE}: ${module_size} bytes; imports ${imports}; exports ${exports}")
if(failures)
    message(FATAL_ERROR "The Windows module ${MODULE} is not fit to ship:${failures}")
endif()
