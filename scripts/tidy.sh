#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the game's sources.
#   scripts/tidy.sh [FILE...]     (default: every .cpp under src/)
# Uses the dev build's compile_commands.json (configured here if missing) and runs up to
# TIDY_JOBS (8) files at once. Exits non-zero on any finding or when a file does not parse.
set -euo pipefail

cd "$(dirname "$0")/.."
jobs=${TIDY_JOBS:-8}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "tidy: TIDY_JOBS must be a positive number, not '$jobs'" >&2
  exit 2
fi
for tool in clang-tidy python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "tidy: $tool is not installed (see scripts/install-deps.sh)" >&2
    exit 2
  fi
done

if [ ! -f build/dev/compile_commands.json ]; then
  cmake --preset dev >/dev/null
fi

files=("$@")
strict=1
if [ ${#files[@]} -eq 0 ]; then
  # A few sources are built only in other presets (the sanitizer one); they are skipped.
  mapfile -t files < <(find src -name '*.cpp' | sort)
  strict=0
fi

# The build precompiles headers with gcc, whose .gch files clang cannot read, so the
# commands are copied without the forced include; every source includes what it uses anyway.
tidy_db=build/dev/tidy
mkdir -p "$tidy_db"
python3 - "$tidy_db/compile_commands.json" "$strict" "${files[@]}" <<'EOF'
import json, os, shlex, sys

out, strict = sys.argv[1], sys.argv[2] == "1"
wanted = {os.path.realpath(f) for f in sys.argv[3:]}
entries = json.load(open("build/dev/compile_commands.json"))
kept, seen = [], set()
for entry in entries:
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path not in wanted or path in seen:
        continue
    seen.add(path)
    args, cleaned = shlex.split(entry["command"]), []
    i = 0
    while i < len(args):
        if args[i] == "-include" and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
            i += 2
            continue
        if args[i] != "-Winvalid-pch":
            cleaned.append(args[i])
        i += 1
    kept.append({"directory": entry["directory"], "file": path,
                 "command": shlex.join(cleaned)})
missing = sorted(wanted - seen)
for path in missing:
    print(f"tidy: {os.path.relpath(path)} is not in the dev build, skipped", file=sys.stderr)
json.dump(kept, open(out, "w"), indent=1)
sys.exit(2 if missing and strict else 0)
EOF

mapfile -t sources < <(python3 -c 'import json,sys; [print(e["file"]) for e in json.load(open(sys.argv[1]))]' \
  "$tidy_db/compile_commands.json")
echo "tidy: checking ${#sources[@]} files with $jobs jobs" >&2

# The build passes a few gcc-only warning flags that clang does not know.
extra=--extra-arg=-Wno-unknown-warning-option
if command -v run-clang-tidy >/dev/null; then
  run-clang-tidy -quiet -j "$jobs" -p "$tidy_db" "-${extra#--}" >"$tidy_db/report.txt" 2>&1 || status=$?
else
  printf '%s\0' "${sources[@]}" |
    xargs -0 -n 1 -P "$jobs" clang-tidy --quiet -p "$tidy_db" "$extra" >"$tidy_db/report.txt" 2>&1 || status=$?
fi
# Only the findings are worth reading: drop the colours, progress lines and warning tallies.
sed 's/\x1b\[[0-9;]*m//g' "$tidy_db/report.txt" | grep -v -E '^(clang-tidy|\[[0-9]+/[0-9]+\]|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing)' || true
if [ "${status:-0}" -ne 0 ]; then
  echo "tidy: findings above (full output in $tidy_db/report.txt)" >&2
  exit 1
fi
echo "tidy: no findings" >&2
