#!/usr/bin/env bash
# Installs what is missing, builds the program folder build/TelvarCenter/ and starts the program
# with COM1 on the bus simulator (or on the device TELVAR_COM1 names).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVAR_TESTS=OFF
# CMAKE_BUILD_PARALLEL_LEVEL, when set, says how many jobs the build runs; else one per processor.
cmake --build build -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

program=build/TelvarCenter/TelvarCenter
run_program() {
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    "$program"
    return
  fi
  # No display: a virtual X display of its own, whose number is shown so the window can be looked at.
  local n=99
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${n}" ] && break; sleep 0.1; done
  cat <<TEXT
No display found: the program runs on the virtual X display :$n (1600 x 1000), which nothing shows.
To look at it, from another terminal:
  DISPLAY=:$n import -window root shot.png     (a screenshot; ImageMagick)
  x11vnc -display :$n -localhost               (then a VNC viewer on localhost:5900)
Stop the program with Ctrl+C here (or "Datei > Beenden" in its window).
TEXT
  DISPLAY=":$n" "$program" || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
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
