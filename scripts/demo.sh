#!/usr/bin/env bash
# The main job: installs what is missing, builds the Linux Quorlmont.vst3 bundle and the host of
# our own, and renders the built-in test signal through the bundle in every reverb mode into
# build/demo/<mode>.wav, printing each file's peak and RMS and the last meter values; then
# draws the editor, with the mode chosen in it and the meters showing the signal, at each zoom
# step into build/demo/editor-<percent>.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target Quorlmont quorlmont_render quorlmont_editor_snapshots

mkdir -p build/demo
for mode in Room Plate Hall Cathedral Cosmos; do
    build/host/render/quorlmont_render --mode "$mode" --output "build/demo/$mode.wav"
done
build/host/snapshots/quorlmont_editor_snapshots --mode Hall --at 0.25 --output-dir build/demo
echo "demo: the Linux bundle is build/Quorlmont.vst3; the renders and editor pictures are in build/demo/"
