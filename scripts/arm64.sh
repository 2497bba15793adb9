#!/usr/bin/env bash
# The game on 64-bit Arm, the phones' processor: cross-builds it with Debian's cross
# compiler, plays ten levels headless under qemu's user-mode emulator and checks that the
# run lines and the summary are those of the x86-64 build for the same seed (and for a
# weak autoplayer, whose mistakes come from the seeded random numbers).
#
# The arm64 libraries are Debian's arm64 packages, unpacked into a sysroot in the user's
# cache folder without installing them, so the machine's own packages stay as they are.
# The first run downloads them (about 290 packages, a few minutes); later runs, in this
# clone or another, reuse them.
#
# With --tests it also builds the test programs of the engine layer and of the game's
# folders that draw nothing for ARM64, and runs them under qemu (a few minutes more).
#
# usage: scripts/arm64.sh [--tests] [SEED]      env: ARM64_LEVELS (10), ARM64_JOBS (6)
set -euo pipefail
cd "$(dirname "$0")/.."
tests=false
if [ "${1:-}" = "--tests" ]; then
  tests=true
  shift
fi
seed=${1:-7}
levels=${ARM64_LEVELS:-10}
jobs=${ARM64_JOBS:-6}

./scripts/install-deps.sh --arm64

sysroot=${XDG_CACHE_HOME:-$HOME/.cache}/shoe-runner/arm64-sysroot
packages=(libsdl2-dev:arm64 libsdl2-mixer-dev:arm64 libgles-dev:arm64 libsqlite3-dev:arm64
          libfreetype-dev:arm64 libpng-dev:arm64 zlib1g-dev:arm64 libstb-dev:arm64
          nlohmann-json3-dev libglm-dev libgtest-dev:arm64 libgmock-dev:arm64)
if [ ! -f "$sysroot/.complete" ] || [ "$(cat "$sysroot/.complete")" != "${packages[*]}" ]; then
  echo "== arm64: unpacking Debian's arm64 packages into $sysroot"
  rm -rf "$sysroot"
  mkdir -p "$sysroot/.apt/state" "$sysroot/.apt/cache/archives/partial"
  : >"$sysroot/.apt/state/status"
  # Against an empty package state apt fetches everything the libraries need, for this
  # folder only; nothing is installed.
  fetch() {
    apt-get -q -o Debug::NoLocking=1 -o Dir::State::status="$sysroot/.apt/state/status" \
      -o Dir::Cache="$sysroot/.apt/cache" -o APT::Install-Recommends=false \
      --download-only -y install "${packages[@]}" >>"$sysroot/.apt/download.log" 2>&1
  }
  # Package lists that have grown old name versions the archive no longer has.
  fetch || { apt-get update -qq && fetch; } || {
    tail -n 20 "$sysroot/.apt/download.log" >&2
    exit 1
  }
  for deb in "$sysroot"/.apt/cache/archives/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
  rm -rf "$sysroot/.apt/cache"
  echo "${packages[*]}" >"$sysroot/.complete"
fi

echo "== arm64: cross-build"
export SR_ARM64_SYSROOT=$sysroot
libs=$sysroot/usr/lib/aarch64-linux-gnu:$sysroot/lib/aarch64-linux-gnu
cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DSR_WERROR=ON -DSR_BUILD_TESTS=$tests -DSR_BUILD_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="qemu-aarch64;-L;$sysroot;-E;LD_LIBRARY_PATH=$libs" >/dev/null
cmake --build build/arm64 -j "$jobs" --target shoe-runner asset_pack
file build/arm64/shoe-runner | grep -q "ARM aarch64" || { echo "arm64: the program is not an ARM64 program" >&2; exit 1; }

echo "== x86-64: build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target shoe-runner asset_pack

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
play() {  # play NAME SKILL PROGRAM...
  local name=$1 skill=$2
  shift 2
  "$@" --headless --autoplay --levels "$levels" --fresh --seed "$seed" --autoplay-skill "$skill" \
    --data-dir "$scratch/data-$name" --assets "$(dirname "${@: -1}")/pack/assets.pak" \
    >"$scratch/$name.out" 2>"$scratch/$name.err" || {
    echo "$name: the run failed:" >&2
    cat "$scratch/$name.err" >&2
    exit 1
  }
}
status=0
for skill in 1 0.3; do
  echo "== play: $levels levels, seed $seed, skill $skill"
  play "x86-$skill" "$skill" build/release/shoe-runner
  start=$(date +%s)
  play "arm-$skill" "$skill" qemu-aarch64 -L "$sysroot" -E LD_LIBRARY_PATH="$libs" build/arm64/shoe-runner
  echo "   (ARM64 under qemu: $(($(date +%s) - start)) s)"
  if diff -u "$scratch/x86-$skill.out" "$scratch/arm-$skill.out"; then
    tail -n 1 "$scratch/arm-$skill.out" | sed 's/^/   both: /'
  else
    echo "arm64: the ARM64 run lines differ from the x86-64 ones (skill $skill)" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "arm64: the run lines and summaries are the same on ARM64 and x86-64"

if $tests; then
  echo "== arm64: the engine layer's tests under qemu"
  programs=()
  for area in core tween store math physics input services audio anim; do programs+=("test_platform_$area"); done
  # The game's own folders that draw nothing (the drawing tests would need Mesa under qemu).
  programs+=(test_save test_levels test_game test_services)
  cmake --build build/arm64 -j "$jobs" --target "${programs[@]}"
  # One process per test, as ctest runs them here; the emulator comes from the toolchain.
  (cd build/arm64 && ctest -j "$jobs" --output-on-failure -E '^(Layering|StartUpCheck)\.|_NOT_BUILT' \
    >"$scratch/ctest.log") ||
    status=1
  grep -E 'tests passed|\(Failed\)|\(SEGFAULT\)|\(Timeout\)' "$scratch/ctest.log" | sed 's/^/   /'

fi
exit "$status"
