#!/usr/bin/env bash
# The main job: installs what is missing, builds the Quorlmont.vst3 bundle and the host of our
# own, and renders the built-in test signal through the bundle in every reverb mode into
# build/demo/<mode>.wav, printing each file's peak and RMS and the last meter values.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target Quorlmont quorlmont_render

mkdir -p build/demo
for mode in Room Plate Hall Cathedral Cosmos; do
    build/host/render/quorlmont_render --mode "$mode" --output "build/demo/$mode.wav"
done
echo "demo: the bundle is build/Quorlmont.vst3; the renders are in build/demo/"
