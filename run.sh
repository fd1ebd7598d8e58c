#!/usr/bin/env bash
# Installs what is missing, builds the program folder build/TelvarCenter/ and starts the program
# with COM1 on the bus simulator (or on the device TELVAR_COM1 names).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVAR_TESTS=OFF
cmake --build build -j"$(nproc)"

program=build/TelvarCenter/TelvarCenter
run_program() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting the program on a virtual X display (xvfb-run)."
    xvfb-run -a -s "-screen 0 1600x1000x24" "$program"
  else
    "$program"
  fi
}

# The bus: COM1 is the bus simulator with the demo bus, unless TELVAR_COM1 already names a device.
if [ -n "${TELVAR_COM1:-}" ]; then
  echo "COM1 is $TELVAR_COM1."
  run_program
  exit
fi
link="$PWD/build/lonsim-com1"
rm -f "$link"
# The simulator reads its commands from this terminal while the program runs.
build/TelvarCenter/lonsim --modules build/TelvarCenter/bus --link "$link" 0<&0 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "$link" ] && break; sleep 0.1; done
[ -e "$link" ] || { echo "The bus simulator did not start." >&2; exit 1; }
export TELVAR_COM1="$link"
cat <<'TEXT'

COM1 is the bus simulator (build/TelvarCenter/bus/, one module of every type).
Press a module's service pin by typing here, for example:  pin KOP301   (then Enter)
"list" shows the modules, "help" all commands. The simulator stops when the program ends.

TEXT
run_program
