#!/usr/bin/env bash
# A long soak of the sanitizer build that also loses: the autoplayer plays many runs with a
# skill low enough to lose about a third of them (so the fail screen, retries and passed
# levels are played too), in a few processes one after another on one data folder, some of
# them killed with SIGKILL in the middle of play and the next started on the same folder.
#
# Checked: every run line, run numbers and levels in order, each finished process's exit
# code and summary, no sanitizer report, the stored level and gold never going back from
# one process to the next, and the store's integrity at the end.
#
# usage: scripts/soak.sh            (from the source folder, after building the asan preset)
# Settings by environment: SOAK_RUNS (1000), SOAK_PROCESSES (7), SOAK_KILLS (3: every other
# process but the last), SOAK_SKILL (0.6), SOAK_PROGRAM (build/asan/shoe-runner), SOAK_KEEP=1 keeps
# the work folder.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${SOAK_RUNS:-1000}
processes=${SOAK_PROCESSES:-7}
kills=${SOAK_KILLS:-3}
skill=${SOAK_SKILL:-0.6}
program=${SOAK_PROGRAM:-build/asan/shoe-runner}

if [ ! -x "$program" ]; then
  echo "soak: $program is not built (cmake --preset asan && cmake --build --preset asan)" >&2
  exit 1
fi
if ! command -v sqlite3 >/dev/null; then
  echo "soak: sqlite3 is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}

work=$(mktemp -d "${TMPDIR:-/tmp}/shoe-runner-soak.XXXXXX")
data="$work/data"
store="$data/store.db"
if [ "${SOAK_KEEP:-0}" != 1 ]; then trap 'rm -rf "$work"' EXIT; fi

failures=0
fail() {
  echo "soak: FAIL: $*" >&2
  failures=$((failures + 1))
}

# A value of the preference store, or the default when it is not there yet.
stored() {
  local value
  [ -f "$store" ] || { echo "$2"; return; }
  value=$(sqlite3 "$store" "select value from prefs where key='$1'") || { fail "cannot read $1 from the store"; value=""; }
  echo "${value:-$2}"
}

line_pattern='^run ([0-9]+): level ([0-9]+) \(id [0-9]+\) (success|fail) [0-9]+% money -?[0-9]+ time [0-9.]+s$'

# Checks one process's run lines; sets played, won, passed and last_level.
check_lines() {
  local out=$1 first_level=$2 number=0 level previous="" outcome previous_outcome=""
  played=0
  won=0
  passed=0
  last_level=$first_level
  while IFS= read -r line; do
    case "$line" in
      summary:*) continue ;;
    esac
    if [[ ! $line =~ $line_pattern ]]; then
      fail "process $p: a line that is not a run line: $line"
      continue
    fi
    number=$((number + 1))
    [ "${BASH_REMATCH[1]}" -eq "$number" ] || fail "process $p: run $number is numbered ${BASH_REMATCH[1]}"
    level=${BASH_REMATCH[2]}
    outcome=${BASH_REMATCH[3]}
    if [ -z "$previous" ]; then
      [ "$level" -eq "$first_level" ] || fail "process $p: started at level $level, the store holds $first_level"
    elif [ "$previous_outcome" = success ]; then
      [ "$level" -eq $((previous + 1)) ] || fail "process $p: level $level after winning level $previous"
    else
      # A lost level is retried or passed.
      if [ "$level" -eq $((previous + 1)) ]; then
        passed=$((passed + 1))
      elif [ "$level" -ne "$previous" ]; then
        fail "process $p: level $level after losing level $previous"
      fi
    fi
    previous=$level
    previous_outcome=$outcome
    played=$((played + 1))
    [ "$outcome" = success ] && won=$((won + 1))
    last_level=$level
  done < <(grep -v '^\[' "$out" || true)
}

start=$(date +%s)
total=0 total_won=0 total_passed=0 killed=0 ran=0
level_before=1 gold_before=0
for ((p = 1; p <= processes; p++)); do
  left=$((runs - total))
  [ "$left" -gt 0 ] || break
  quota=$(((left + processes - p) / (processes - p + 1)))
  [ "$p" -eq "$processes" ] && quota=$left
  ran=$p
  out="$work/process-$p.out"
  err="$work/process-$p.err"
  args=(--headless --autoplay --levels "$quota" --autoplay-skill "$skill" --seed "$p" --data-dir "$data")
  # Every other process, up to the number of kills, dies in the middle of its runs; the
  # last one plays what is left.
  kill_this=0
  if [ $((p % 2)) -eq 0 ] && [ "$p" -lt "$processes" ] && [ "$killed" -lt "$kills" ]; then kill_this=1; fi
  code=0
  if [ "$kill_this" -eq 1 ]; then
    "$program" "${args[@]}" >"$out" 2>"$err" &
    pid=$!
    target=$((quota / 2 > 0 ? quota / 2 : 1))
    deadline=$(($(date +%s) + 600))
    while kill -0 "$pid" 2>/dev/null && [ "$(grep -c '^run ' "$out" || true)" -lt "$target" ] &&
      [ "$(date +%s)" -lt "$deadline" ]; do
      sleep 0.05
    done
    # Somewhere inside the next run, not just at its end.
    sleep "0.0$((RANDOM % 9 + 1))"
    kill -KILL "$pid" 2>/dev/null || true
    { wait "$pid"; } 2>/dev/null || code=$?
  else
    timeout --signal=KILL 3600 "$program" "${args[@]}" >"$out" 2>"$err" || code=$?
  fi

  check_lines "$out" "$level_before"
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$err"; then
    fail "process $p: the sanitizer reported a problem:"
    grep -E -A12 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$err" | head -40 >&2
  fi
  if [ "$kill_this" -eq 1 ] && [ "$code" -eq 137 ]; then
    killed=$((killed + 1))
    state="killed after $played runs"
  else
    state="exit $code"
    [ "$code" -eq 0 ] || { fail "process $p exited with $code"; tail -5 "$err" >&2; }
    [ "$played" -eq "$quota" ] || fail "process $p played $played of $quota runs"
    summary="summary: $played runs, $won won, $((played - won)) lost"
    grep -qx "$summary" "$out" || fail "process $p: no line '$summary'"
  fi

  level_after=$(stored Level 1)
  gold_after=$(stored GoldCurrency 0)
  [ "$level_after" -ge "$level_before" ] || fail "process $p: the stored level went back from $level_before to $level_after"
  awk -v a="$gold_after" -v b="$gold_before" 'BEGIN { exit !(a + 0 >= b + 0) }' ||
    fail "process $p: the stored gold went back from $gold_before to $gold_after"
  [ "$played" -eq 0 ] || [ "$level_after" -ge "$last_level" ] ||
    fail "process $p: the stored level $level_after is below the last level played, $last_level"
  echo "soak: process $p: $played runs, $won won, $state; stored level $level_after, gold $gold_after"
  total=$((total + played))
  total_won=$((total_won + won))
  total_passed=$((total_passed + passed))
  level_before=$level_after
  gold_before=$gold_after
done

integrity=$(sqlite3 "$store" 'pragma integrity_check' 2>&1 || true)
[ "$integrity" = ok ] || fail "store integrity: $integrity"
[ "$total" -ge "$runs" ] || fail "only $total of $runs runs were played"
[ "$killed" -eq "$kills" ] || fail "$killed of $kills processes were killed in the middle of play"

seconds=$(($(date +%s) - start))
echo "soak: $total runs, $total_won won, $((total - total_won)) lost ($total_passed levels passed)" \
  "in $ran processes ($killed killed), ${seconds} s; store integrity $integrity"
if [ "$failures" -gt 0 ]; then
  echo "soak: $failures problem(s)" >&2
  exit 1
fi
