# Finds the VST 3 SDK subset that Debian ships in juce-modules-source-data:
# the plug-in interfaces, the base library and the public.sdk helper classes.
#
#   VST3_SDK_ROOT   the SDK folder (holds pluginterfaces/, base/, public.sdk/);
#                   set it on the command line to use another copy.
#
# Defines VST3SDK_FOUND and VST3_SDK_ROOT. The SDK is compiled from source for every target,
# so a cross build finds it on the build machine, not under the target's root path.

set(_vst3_debian_root
    "/usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK")

find_path(VST3_SDK_ROOT
    NAMES pluginterfaces/base/funknown.h
    HINTS "${VST3_SDK_ROOT}" ENV VST3_SDK_ROOT
    PATHS "${_vst3_debian_root}"
    NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH
    DOC "Root of the VST 3 SDK (pluginterfaces/, base/, public.sdk/)")

set(_vst3_required_files
    pluginterfaces/base/funknown.cpp
    base/source/fobject.cpp
    public.sdk/source/vst/vstcomponent.cpp
    public.sdk/source/vst/vsteditcontroller.cpp
    public.sdk/source/vst/hosting/hostclasses.cpp)
set(_vst3_missing "")
if(VST3_SDK_ROOT)
    foreach(_file IN LISTS _vst3_required_files)
        if(NOT EXISTS "${VST3_SDK_ROOT}/${_file}")
            list(APPEND _vst3_missing "${_file}")
        endif()
    endforeach()
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(VST3SDK
    REQUIRED_VARS VST3_SDK_ROOT
    REASON_FAILURE_MESSAGE
        "The VST 3 SDK was not found (looked in ${_vst3_debian_root}). Install the Debian package 'juce-modules-source-data' (scripts/setup.sh does), or pass -DVST3_SDK_ROOT=<folder holding pluginterfaces/>.")

if(VST3SDK_FOUND AND _vst3_missing)
    message(FATAL_ERROR
        "The VST 3 SDK at ${VST3_SDK_ROOT} lacks: ${_vst3_missing}. "
        "Reinstall the Debian package 'juce-modules-source-data' or point -DVST3_SDK_ROOT at a complete copy.")
endif()
