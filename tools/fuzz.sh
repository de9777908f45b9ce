#!/usr/bin/env bash
# Long random runs of every program under the address and undefined-behaviour sanitizers.
# Builds build-asan (QVT_SANITIZE=ON) and runs the fuzz suite of qvt_tests, one process per
# program, several at once. Any failure is printed with its program and seed, and a line that
# replays it; a run that kills its process is reported and the runs go on from the next seed.
#
#   tools/fuzz.sh [--runs N] [--seed S] [--keys K] [--program P,P...] [--jobs J] [--wall SECONDS]
#
# Defaults: 200 runs per program from seed 1, 2000 keys a run, every program, 4 at once, 120 s
# before a run counts as a hang. Logs are in build-asan/fuzz/PROGRAM.log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

runs=200 seed=1 keys=2000 programs="" jobs=4 wall=120
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --keys) keys=$2; shift 2 ;;
    --program|--programs) programs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --wall) wall=$2; shift 2 ;;
    *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

build=$QVT_ROOT/build-asan
qvt_install_packages "${QVT_RUNTIME_PACKAGES[@]}" "${QVT_TEST_PACKAGES[@]}"
QVT_BUILD=$build qvt_build -DQVT_SANITIZE=ON -DQVT_TESTS=ON
tests=$build/qvt_tests
logs=$build/fuzz
mkdir -p "$logs"

if [ -z "$programs" ]; then
  programs=$(grep -o '{"[A-Z0-9_]*", "' "$QVT_ROOT/tests/fuzz/fuzz_run.cpp" | cut -d'"' -f2 | sort -u | paste -sd,)
fi

# The homes of the runs, in memory where there is some; removed at the end, with those that a
# process killed in a run left behind.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
export QVT_FUZZ_TMP
QVT_FUZZ_TMP=$(mktemp -d "$shm/qvt-fuzz-run-XXXXXX")
trap 'rm -rf "$QVT_FUZZ_TMP"' EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# Runs one program's seeds; when a run kills the process, notes it and goes on after it.
fuzz_program() {
  local program=$1 next=$seed last=$((seed + runs)) log=$logs/$1.log status=0 dead
  : >"$log"
  while [ "$next" -lt "$last" ]; do
    if QVT_FUZZ_PROGRAMS=$program QVT_FUZZ_SEED=$next QVT_FUZZ_RUNS=$((last - next)) \
      QVT_FUZZ_KEYS=$keys QVT_FUZZ_WALL=$wall \
      "$tests" --gtest_filter='FuzzLong.*' --gtest_brief=1 >>"$log" 2>&1; then
      break
    fi
    status=1
    dead=$(grep -a -A1 '^fuzz: \(the process died\|a sanitizer stopped\|HANG\)' "$log" |
      grep -a -o "fuzz run $program seed [0-9]*" | tail -1 | awk '{print $5}')
    [ -n "$dead" ] || break  # failures the suite reported itself: the process ran to its end
    echo "fuzz: $program died at seed $dead" >>"$log"
    next=$((dead + 1))
  done
  grep -a '^fuzz: ' "$log" | grep -av '^fuzz: \(the process died\|a sanitizer stopped\|HANG\)' || true
  grep -a -B1 -A3 '^fuzz run .*replay with' "$log" | grep -av '^--$' || true
  grep -a -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$log" | head -5 || true
  return $status
}
export -f fuzz_program
export seed runs keys wall tests logs

echo "fuzz: $runs runs of $keys keys per program from seed $seed, $jobs at once; logs in $logs"
start=$(date +%s)
if tr ',' '\n' <<<"$programs" | xargs -P "$jobs" -I{} bash -c 'fuzz_program {}'; then
  echo "fuzz: every run passed ($(($(date +%s) - start)) s)"
else
  echo "fuzz: some runs failed, see above and $logs ($(($(date +%s) - start)) s)" >&2
  exit 1
fi
