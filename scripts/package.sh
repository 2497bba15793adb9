#!/usr/bin/env bash
# Builds the release game, strips it, packs the assets and writes one archive to unpack and
# run on another Debian machine: build/package/shoe-runner-linux-x86_64.tar.xz. It prints
# the archive's size against the 8 MB budget (and fails beyond it), the Debian packages the
# program needs at run time, and plays one level from the unpacked archive to be sure it runs.
# usage: scripts/package.sh            env: PACKAGE_JOBS (6)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${PACKAGE_JOBS:-6}
budget=$((8 * 1024 * 1024))
name=shoe-runner-linux-$(uname -m)

echo "== package: release build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target shoe-runner asset_pack

out=build/package
stage=$out/shoe-runner
rm -rf "$out"
mkdir -p "$stage"
cp build/release/shoe-runner "$stage/"
strip --strip-all "$stage/shoe-runner"
# The program reads assets.pak from beside itself.
cp build/release/pack/assets.pak "$stage/"
cp assets/fonts/DejaVu-LICENSE.txt "$stage/"

# The Debian packages that hold the libraries the program links (apt brings what they need).
needed=$(objdump -p "$stage/shoe-runner" | awk '/NEEDED/ {print $2}')
owner() {  # the package of a library file, under /usr or not (merged /usr)
  local file
  file=$(realpath "$1")
  dpkg -S "$file" 2>/dev/null || dpkg -S "${file#/usr}" 2>/dev/null || echo "unknown:$1"
}
runtime=$(for lib in $needed; do
  owner "$(ldd "$stage/shoe-runner" | awk -v l="$lib" '$1 == l {print $3}')"
done | cut -d: -f1 | sort -u | grep -v -E '^(libc6|libgcc-s1)$' | tr '\n' ' ')
# SDL opens EGL when the window opens, and a machine without a GPU driver of its own (a
# virtual machine, Xvfb) draws with Mesa's.
runtime="${runtime}libegl1 libegl-mesa0 libgl1-mesa-dri"
cat >"$stage/README.txt" <<TEXT
Shoe Runner

  ./shoe-runner              play in a window (the mouse is the finger)
  ./shoe-runner --help       every option

Needs these Debian packages (apt-get install ...):
  $runtime
The assets are in assets.pak; the player's progress is kept in the user's data folder.
The DejaVu fonts inside it are under the licence in DejaVu-LICENSE.txt.
TEXT

tar -C "$out" -cJf "$out/$name.tar.xz" shoe-runner
size=$(stat -c %s "$out/$name.tar.xz")

echo "== package: try the unpacked archive"
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
tar -C "$check" -xJf "$out/$name.tar.xz"
(cd "$check" && ./shoe-runner/shoe-runner --headless --autoplay --levels 1 --fresh --data-dir "$check/data") |
  tail -n 1 | grep -q "summary: 1 runs" || { echo "package: the unpacked game did not play a level" >&2; exit 1; }

awk -v f="$out/$name.tar.xz" -v s="$size" -v b="$budget" \
  'BEGIN { printf "package: %s  %d bytes (%.2f MB of the %d MB budget)\n", f, s, s / 1048576, b / 1048576 }'
printf '  the program %d bytes, the assets %d bytes (unpacked)\n' "$(stat -c %s "$stage/shoe-runner")" \
  "$(stat -c %s "$stage/assets.pak")"
echo "  runtime packages: $runtime"
if [ "$size" -gt "$budget" ]; then
  echo "package: over the budget" >&2
  exit 1
fi
