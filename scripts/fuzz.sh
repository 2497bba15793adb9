#!/usr/bin/env bash
# Builds the fuzz preset and runs each harness of fuzz/ for SECONDS over its corpus.
#   scripts/fuzz.sh SECONDS [NAME...]      (names as in fuzz/<name>.cpp; default: all)
# A harness's corpus lives in build/fuzz/corpus/<name> and starts from the assets its
# "Seeds:" lines name; findings are written to build/fuzz/findings/<name>. Prints the
# executions, coverage and findings per harness; exits non-zero when anything was found.
set -euo pipefail

cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh SECONDS [NAME...]" >&2
  exit 2
fi
seconds=$1
shift

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
for name in "${names[@]}"; do
  if [ ! -f "fuzz/$name.cpp" ]; then
    echo "fuzz: no harness fuzz/$name.cpp" >&2
    exit 2
  fi
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 6 --target "${names[@]/#/fuzz_}"

shopt -s globstar nullglob
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}

found_any=0
summary=()
for name in "${names[@]}"; do
  corpus=build/fuzz/corpus/$name
  findings=build/fuzz/findings/$name
  log=build/fuzz/logs/$name.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  # The seeds are copied from the assets each time, so the corpus follows what ships.
  for pattern in $(sed -n 's|^// Seeds: ||p' "fuzz/$name.cpp"); do
    for seed in $pattern; do
      [ -f "$seed" ] && cp "$seed" "$corpus/seed-$(echo "$seed" | tr '/' '_')"
    done
  done
  before=$(find "$findings" -type f | wc -l)
  echo "fuzz: $name for ${seconds}s over $(find "$corpus" -type f | wc -l) inputs"
  set +e
  "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1
  status=$?
  set -e
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  after=$(find "$findings" -type f | wc -l)
  new=$((after - before))
  if [ "$status" -ne 0 ] || [ "$new" -gt 0 ]; then
    found_any=1
    grep -m 3 -E 'ERROR: |runtime error|SUMMARY' "$log" || true
  fi
  summary+=("$(printf '%-14s executions %-10s coverage %-7s findings %s (exit %s)' \
    "$name" "${execs:-?}" "${cov:-?}" "$new" "$status")")
done

printf '%s\n' "${summary[@]}"
if [ "$found_any" -ne 0 ]; then
  echo "fuzz: findings are in build/fuzz/findings/, logs in build/fuzz/logs/" >&2
  exit 1
fi
