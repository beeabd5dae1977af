#!/usr/bin/env bash
# Lays out every C++ file of the repository as .clang-format says; with --check, changes nothing
# and fails, naming the files, when one is laid out otherwise. clang-format-14 is Debian 12's:
# other versions lay out some constructs differently, so the check always uses this one.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
    echo "format: $formatter is missing (Debian package clang-format-14; scripts/setup.sh installs it)" >&2
    exit 1
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
case "${1:-}" in
--check) exec "$formatter" --dry-run -Werror "${files[@]}" ;;
"") exec "$formatter" -i "${files[@]}" ;;
*)
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac
