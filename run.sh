#!/usr/bin/env bash
# Installs what is missing, builds the program folder build/TelvarCenter/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVAR_TESTS=OFF
cmake --build build -j"$(nproc)"

program=build/TelvarCenter/TelvarCenter
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program on a virtual X display (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program"
fi
exec "$program"
