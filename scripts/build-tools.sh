#!/usr/bin/env bash
# Builds the art and sound generators in tools/ (the game does not need them: what they
# make is kept in assets/), so a change in what they share cannot break them unseen.
# The programs land in build/tools/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/tools
mkdir -p "$out/ui" "$out/ranking" "$out/retention"
jobs=$(nproc)

cmake -S tools/audio -B "$out/audio" -G Ninja >/dev/null
cmake --build "$out/audio" -j "$jobs"

for src in tools/ui/*.cpp; do
  name=$(basename "$src" .cpp)
  c++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -isystem /usr/include/stb "$src" -o "$out/ui/$name" &
done
for src in tools/retention/*.cpp; do
  name=$(basename "$src" .cpp)
  c++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -isystem /usr/include/stb -Itools/ui "$src" -o "$out/retention/$name" &
done
for src in tools/ranking/*.cpp; do
  name=$(basename "$src" .cpp)
  c++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -isystem /usr/include/stb "$src" -o "$out/ranking/$name" &
done
wait_all=0
for job in $(jobs -p); do wait "$job" || wait_all=1; done
[ "$wait_all" -eq 0 ] || { echo "tools: a UI art tool failed to build" >&2; exit 1; }

for script in tools/*/*.py; do
  python3 -c "import ast, sys; ast.parse(open(sys.argv[1]).read(), sys.argv[1])" "$script"
done
echo "tools: built into $out"
