#!/usr/bin/env bash
# Starts and stops the private X server of the window tests.
#   xvfb.sh start FILE   starts Xvfb on a free display number; writes ":N PID" to FILE
#   xvfb.sh stop FILE    stops the server that FILE names and removes FILE
set -euo pipefail
action=${1:?start or stop}
file=${2:?file of the display}

case "$action" in
start)
    command -v Xvfb >/dev/null || {
        echo "xvfb.sh: Xvfb is missing: install the Debian package 'xvfb' (scripts/setup.sh does)" >&2
        exit 1
    }
    rm -f "$file"
    number_file=$(mktemp)
    # -displayfd: the server picks a free display number and writes it once it accepts clients.
    # Its output goes nowhere, so that ctest does not wait for the server's pipes to close.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$number_file" </dev/null >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        kill -0 "$pid" 2>/dev/null || { echo "xvfb.sh: Xvfb stopped at start" >&2; rm -f "$number_file"; exit 1; }
        sleep 0.1
    done
    number=$(tr -d '\n' <"$number_file")
    rm -f "$number_file"
    if [ -z "$number" ]; then
        kill "$pid" 2>/dev/null || true
        echo "xvfb.sh: Xvfb did not start within 10 s" >&2
        exit 1
    fi
    echo ":$number $pid" >"$file"
    echo "xvfb.sh: display :$number (process $pid)"
    ;;
stop)
    [ -f "$file" ] || exit 0
    read -r display pid <"$file"
    rm -f "$file"
    kill "$pid" 2>/dev/null || exit 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || exit 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    echo "xvfb.sh: display $display needed SIGKILL" >&2
    ;;
*)
    echo "xvfb.sh: unknown action '$action'" >&2
    exit 2
    ;;
esac
