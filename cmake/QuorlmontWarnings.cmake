# Warnings for the project's own targets. Third-party sources (the Debian VST 3 SDK)
# are compiled with their own settings and their headers are included as system headers.
function(quorlmont_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
        -Wnon-virtual-dtor -Woverloaded-virtual -Wdouble-promotion)
endfunction()
