#!/usr/bin/env bash
# Installs what is missing, checks the C++ layout (scripts/format.sh), builds everything and runs
# the test suites; then builds the Linux code once more with AddressSanitizer (leak detection on)
# and UndefinedBehaviorSanitizer and runs the same suites there, and once more with
# ThreadSanitizer for the suites in which threads meet.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/format.sh --check
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# The sanitizer build: no Windows module, no benchmarks. fontconfig keeps its caches for the
# life of the process; those are the only leaks let through (tests/x11/lsan.supp).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLMONT_SANITIZE=ON \
    -DQUORLMONT_BUILD_WINDOWS=OFF -DQUORLMONT_BUILD_BENCHMARKS=OFF
cmake --build build-asan --parallel "$(nproc)"
ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/x11/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

# ThreadSanitizer, for the suites in which an audio thread meets the UI thread (the controller and
# its editor, the host's hand-off of parameter changes, the editor in a host window while audio
# plays) and for the SDK's reference counts: only their programs are built, and only their
# tests run (a race fails the test in which it happens).
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLMONT_SANITIZE=thread \
    -DQUORLMONT_BUILD_WINDOWS=OFF -DQUORLMONT_BUILD_BENCHMARKS=OFF
cmake --build build-tsan --parallel "$(nproc)" \
    --target sdk_tests controller_tests processor_tests x11_editorwindow_tests
# GCC 12's ThreadSanitizer cannot place its shadow memory when the kernel randomises more than 28
# bits of addresses (vm.mmap_rnd_bits; Debian 12's default is 28): such a kernel runs the tests
# without address randomisation.
tsan_run=()
if [ "$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 28)" -gt 28 ]; then
    tsan_run=(setarch "$(uname -m)" -R)
fi
"${tsan_run[@]}" ctest --test-dir build-tsan --output-on-failure --parallel "$(nproc)" \
    -R '^(ReferenceCount|ControllerTest|NotifyTest|ControllerLifetime|EditorTest|DelegateEditorTest|ProcessBlockTest|X11Display|EditorWindowTest)\.'
