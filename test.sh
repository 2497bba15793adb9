#!/usr/bin/env bash
# Sets up a fresh machine, checks the format and the layering of includes, builds the debug and the
# sanitizer builds and runs every test in both. Tests that open a window run under Xvfb
# when there is no display.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

export SDL_AUDIODRIVER=dummy
jobs=$(nproc)

# The output is also kept in build/<preset>/ctest.log, from which CI adds up the results.
# The leak checker's own tracer can crash at exit while the GL driver's threads wind down
# ("Tracer caught signal 11"), after the test has passed, and more often the busier the
# machine. So in the sanitizer build the driver draws on the test's own thread and keeps no
# shader cache thread (the leak check then finds the main thread alone), and a test that
# fails still runs once more. The debug build runs every test once, with the driver's threads.
run_ctest() {
  local preset=$1
  local log=build/$preset/ctest.log
  local again=()
  if [ "$preset" = asan ]; then again=(--repeat until-pass:2); fi
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$jobs" "${again[@]}" 2>&1 | tee "$log"
  else
    ctest --preset "$preset" -j "$jobs" "${again[@]}" 2>&1 | tee "$log"
  fi
  return "${PIPESTATUS[0]}"
}

status=0
echo "== format: sources against .clang-format"
./scripts/check-format.sh || status=1
echo "== layering: includes against the declared module boundaries"
python3 scripts/check-layering.py || status=1
python3 scripts/check-layering.py --self-test || status=1

for preset in dev asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  if [ "$preset" = asan ]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
    export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
  fi
  run_ctest "$preset" || status=1
done
exit $status
