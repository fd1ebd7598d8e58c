#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then builds the libFuzzer targets with clang and runs each for a short time.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTELVAR_SANITIZE=ON -DTELVAR_TESTS=ON -DTELVAR_BENCH=ON
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs" --timeout 600)

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTELVAR_FUZZ=ON -DTELVAR_TESTS=OFF
cmake --build build/fuzz --target fuzzers -j"$jobs"
(cd build/fuzz && ctest --output-on-failure -j"$jobs")
