#!/usr/bin/env bash
# The long fuzz run, done once by hand rather than in CI: each target runs at
# least INPUTS inputs (default 10 million), split over PROCESSES processes
# that share one corpus, at low priority, all targets at the same time. Needs
# the build of run_fuzzers.sh (bash fuzz/run_fuzzers.sh 1 builds it). Prints,
# per target: inputs run, wall time, coverage (edges and features) and the
# number of crashing inputs written to build-fuzz/long-run/TARGET/artifacts.
#
#   bash fuzz/long_run.sh [inputs] target[:processes] ...
#   bash fuzz/long_run.sh 10000000 parse_number format_using:2 line_input:4 key_decoder \
#     values_file:6
set -euo pipefail
cd "$(dirname "$0")/.."

inputs=${1:-10000000}
shift || true
# Without named targets: every target of fuzz/targets.txt with its processes.
[ $# -gt 0 ] || set -- $(awk '!/^#/ && NF { print ($2 > 1 ? $1 ":" $2 : $1) }' fuzz/targets.txt)

run_target() {
  local target=$1 processes=$2
  local dir=build-fuzz/long-run/$target
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp fuzz/corpus/"$target"/* "$dir/corpus/" 2>/dev/null || true
  local share=$(((inputs + processes - 1) / processes))
  local start=$SECONDS
  local pids=()
  for ((p = 1; p <= processes; p++)); do
    nice -n 10 "build-fuzz/fuzz/fuzz_$target" -runs="$share" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" \
      >"$dir/process$p.log" 2>&1 &
    pids+=($!)
  done
  # The status of the last process that failed (a crash, a leak, a timeout).
  local status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=$?; done
  local elapsed=$((SECONDS - start))
  local executed cov ft
  executed=$(grep -h '^stat::number_of_executed_units' "$dir"/process*.log | awk '{s += $2} END {print s + 0}')
  cov=$(grep -h 'DONE\|pulse\|NEW\|REDUCE' "$dir"/process*.log | grep -o 'cov: [0-9]*' | awk '{if ($2 > m) m = $2} END {print m + 0}')
  ft=$(grep -h 'DONE\|pulse\|NEW\|REDUCE' "$dir"/process*.log | grep -o 'ft: [0-9]*' | awk '{if ($2 > m) m = $2} END {print m + 0}')
  local crashes
  crashes=$(find "$dir/artifacts" -type f | wc -l)
  printf '%-14s inputs %10d  processes %d  time %5d s  cov %5d  ft %6d  corpus %5d  crashes %d  status %d\n' \
    "$target" "$executed" "$processes" "$elapsed" "$cov" "$ft" "$(ls "$dir/corpus" | wc -l)" \
    "$crashes" "$status"
}

for entry in "$@"; do
  target=${entry%%:*}
  processes=1
  [ "$entry" != "$target" ] && processes=${entry#*:}
  run_target "$target" "$processes" &
done
wait
