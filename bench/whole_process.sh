#!/usr/bin/env bash
# Whole-process figures of the real program, with public tools only:
#   1. start to first screen: quellor answering Q to its first question, against
#      a minimal C++ program that prints one line (hyperfine when installed,
#      otherwise a timed loop);
#   2. CPU and peak memory of the typical run (GNU time, /usr/bin/time -v);
#   3. bytes sent to the terminal over the typical run typed key by key in a
#      tmux window (tmux pipe-pane), against the fewest bytes its screens need
#      (quellor_frame_bytes), and the bytes of the same run from a file;
#   4. CPU used while waiting at the analysis menu for 5 seconds (/proc, where
#      it exists);
#   5. the widest spark-duration search as a whole process from a file, against
#      its evaluations alone in the benchmark (quellor_bench);
#   6. the run of examples/coil.keys with its transcript to a file, against the
#      one-line C++ program, as a paired ratio and (valgrind, where installed)
#      in instructions.
# The typical run: N, the nine reference values, a key, no search, T with
# range B, S with the default name, X.
#
#   bash bench/whole_process.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build=$(realpath "${1:-build}")
quellor=$build/quellor
frame_bytes=$build/bench/quellor_frame_bytes
[ -x "$quellor" ] && [ -x "$frame_bytes" ] || {
  echo "build $build first (cmake --build $build)" >&2
  exit 1
}

work=$(mktemp -d)
trap 'tmux -L "quellor-bench-$$" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
typical='N\r\r\r\r\r\r\r\r\r\r\r \r\rT\r\rS\r\rX\r'
printf "$typical" >typical.keys
printf 'Q\r' >quit.keys
cat >hello.cpp <<'CPP'
#include <iostream>
int main() { std::cout << "hello\n"; }
CPP
c++ -O2 -o hello hello.cpp

echo "== 1. Start to first screen (quellor with no input: it draws its first screen, then"
echo "   the end of input ends the run) against a C++ program that prints one line"
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 50 --runs 500 --style basic ./hello "$quellor"
else
  for program in ./hello "$quellor"; do
    start=$(date +%s%N)
    for _ in $(seq 500); do "$program" </dev/null >/dev/null; done
    echo "$program: $((($(date +%s%N) - start) / 500000)) us a run (mean of 500, with the loop's own cost)"
  done
fi

echo "== 2. The typical run from a file: time and CPU (hyperfine), peak memory (/usr/bin/time -v)"
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 20 --runs 300 --style basic "$quellor < typical.keys > /dev/null"
fi
for program in ./hello "$quellor"; do
  /usr/bin/time -v "$program" <typical.keys >/dev/null 2>time.txt || true
  user=$(grep 'User time' time.txt | awk '{print $NF}')
  system=$(grep 'System time' time.txt | awk '{print $NF}')
  peak=$(grep 'Maximum resident set size' time.txt | awk '{print $NF}')
  echo "$(basename "$program"): user $user s, system $system s, peak resident $peak KB"
done

echo "== 3. Bytes to the terminal over the typical run"
from_file=$("$quellor" <typical.keys | wc -c)
"$frame_bytes" <typical.keys | sed "s/^/typed key by key, in memory: /"
echo "from a file (the plain-text transcript, a page per answer): $from_file bytes"
if command -v tmux >/dev/null; then
  socket="quellor-bench-$$"
  # The program starts once the pane's output is being recorded.
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "sleep 0.5; $quellor; sleep 60"
  tmux -L "$socket" set-option -g status off
  tmux -L "$socket" pipe-pane -o "cat > $work/terminal.bytes"
  sleep 1
  # One key at a time, each after the program has had time to draw.
  keys=$(printf "$typical")
  pid=""
  for ((i = 0; i < ${#keys}; i++)); do
    key=${keys:i:1}
    if [ $i -eq $((${#keys} - 2)) ]; then
      # Before the closing X: the run's CPU and peak memory so far, at a terminal.
      pid=$(pgrep -n -f "^$quellor$" || true)
      if [ -n "$pid" ] && [ -r "/proc/$pid/stat" ]; then
        ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
        echo "typed key by key at a terminal: $ticks clock ticks of CPU" \
          "($(getconf CLK_TCK) a second), peak resident $peak KB, before the closing X"
      fi
    fi
    case "$key" in
      $'\r') tmux -L "$socket" send-keys Enter ;;
      ' ') tmux -L "$socket" send-keys Space ;;
      *) tmux -L "$socket" send-keys -l "$key" ;;
    esac
    sleep 0.05
  done
  sleep 0.5
  echo "typed key by key at an 80x25 tmux window: $(wc -c <terminal.bytes) bytes"

  echo "== 4. CPU while waiting at the analysis menu (5 s)"
  tmux -L "$socket" kill-server
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "$quellor"
  sleep 0.3
  tmux -L "$socket" send-keys N Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter \
    Space Enter
  sleep 0.5
  pid=$(pgrep -n -f "^$quellor$" || true)
  if [ -n "$pid" ] && [ -r "/proc/$pid/stat" ]; then
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 5
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    echo "quellor at the menu: $((after - before)) clock ticks of CPU in 5 s" \
      "($(getconf CLK_TCK) ticks a second)"
  fi
else
  echo "tmux is not installed: no terminal figures"
fi

echo "== 5. The widest spark-duration search, 0.1 to 9999 usec by 0.01 (about a million points):"
echo "   the whole process from a file, against its evaluations alone in the benchmark"
printf 'N\r\r\r\r\r\r\r\r\r\r\r Y\r.1\r9999\r.01\rX\r' >widest.keys
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 3 --runs 30 --style basic "$quellor < widest.keys > /dev/null"
fi
bench=$build/bench/quellor_bench
if [ -x "$bench" ] && [ -n "${EPOCHREALTIME:-}" ]; then
  LC_NUMERIC=C  # EPOCHREALTIME with a decimal point, as awk reads it
  "$bench" --benchmark_filter='^widestSparkDurationSearch$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ {print "evaluations alone (quellor_bench, median of 5): " $2 " " $3}'
  # On a busy machine the speed of a core changes from one second to the next,
  # so each run of the program is paired with one run of the evaluations right
  # after it, and the ratio of each pair counts. The shell's own clock
  # (EPOCHREALTIME) times the program without starting a process for it; the
  # one-line program, timed the same way, is what starting any C++ program costs.
  for _ in $(seq 21); do
    start=$EPOCHREALTIME
    ./hello >/dev/null
    end=$EPOCHREALTIME
    echo "$start $end"
  done | awk '{print ($2 - $1) * 1000}' | sort -n | sed -n 11p |
    awk '{printf "the one-line C++ program: %.1f ms (median of 21)\n", $1}'
  for _ in $(seq 21); do
    start=$EPOCHREALTIME
    "$quellor" <widest.keys >/dev/null
    end=$EPOCHREALTIME
    alone=$("$bench" --benchmark_filter='^widestSparkDurationSearch$' \
      --benchmark_min_time=0.00001 2>/dev/null | awk '$1 == "widestSparkDurationSearch" {print $2}')
    echo "$start $end $alone"
  done | awk '{whole = ($2 - $1) * 1000; print whole / $3, whole, $3}' | sort -n | sed -n 11p |
    awk '{printf "whole process %.1f ms against its evaluations %.1f ms: %.3f times" \
      " (the median pair of 21 by their ratio)\n", $2, $3, $1}'
fi
[ -n "${EPOCHREALTIME:-}" ] || echo "bash 5 or later times the whole process (EPOCHREALTIME)"

echo "== 6. The run of examples/coil.keys (nine values, T, S, X) with its transcript to a file,"
echo "   against the one-line C++ program writing its line to a file"
# The save syncs the file and its folder to the disk, which on a disk takes
# longer than the whole run: the runs are made in memory (/dev/shm, where the
# system has it), so that the figure is the program's and not the disk's.
runs=$work
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  runs=$(mktemp -d /dev/shm/quellor-bench.XXXXXX)
  trap 'tmux -L "quellor-bench-$$" kill-server 2>/dev/null || true; rm -rf "$work" "$runs"' EXIT
fi
echo "   (the runs in $(df --output=fstype "$runs" 2>/dev/null | tail -1 || echo "?") at $runs)"
cp "$source_dir/examples/coil.keys" "$runs/coil.keys"
cp hello "$runs/hello"
if [ -n "${EPOCHREALTIME:-}" ]; then
  LC_NUMERIC=C
  # Each run in a folder of its own, so that every save asks the same question;
  # each paired with a run of the one-line program right after it, the ratio of
  # each pair counting, as in section 5.
  for run in $(seq 41); do
    mkdir "$runs/run$run"
    cd "$runs/run$run"
    start=$EPOCHREALTIME
    "$quellor" <../coil.keys >transcript.txt
    middle=$EPOCHREALTIME
    ../hello >hello.txt
    end=$EPOCHREALTIME
    cd "$work"
    rm -rf "$runs/run$run"
    echo "$start $middle $end"
  done | awk '{whole = ($2 - $1) * 1000; one = ($3 - $2) * 1000; print whole / one, whole, one}' |
    sort -n | sed -n 21p |
    awk '{printf "the run %.2f ms against the one-line program %.2f ms: %.3f times" \
      " (the median pair of 41 by their ratio)\n", $2, $3, $1}'
fi
if command -v valgrind >/dev/null; then
  for program in "$runs/hello" "$quellor"; do
    mkdir "$runs/counted"
    (cd "$runs/counted" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" \
      <../coil.keys >transcript.txt 2>"$work/callgrind.txt")
    rm -rf "$runs/counted"
    echo "$(basename "$program"): $(awk '/refs:/ {print $NF}' "$work/callgrind.txt") instructions"
  done
else
  echo "valgrind is not installed: no instruction counts"
fi
