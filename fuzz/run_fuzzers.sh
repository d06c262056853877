#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each one for a bounded
# time from its seed corpus (fuzz/corpus/NAME, read only: new inputs go to a
# temporary folder). Exits non-zero on the first crash, leak, timeout or
# broken invariant, leaving the input that did it in build-fuzz/artifacts/.
#
#   bash fuzz/run_fuzzers.sh [seconds per target, default 15] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-15}
shift || true
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DQUELLOR_FUZZ=ON -DQUELLOR_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(awk '!/^#/ && NF { print $1 }' fuzz/targets.txt)
fi

mkdir -p build-fuzz/artifacts
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  echo "fuzz_$target: ${seconds} s"
  # -timeout: one input taking over 10 s is a hang; -rss_limit_mb: a leak or
  # runaway allocation fails the run instead of the machine.
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
      "$scratch/$target" "fuzz/corpus/$target" >"$scratch/$target.log" 2>&1; then
    tail -n 40 "$scratch/$target.log"
    echo "fuzz_$target failed; the input is in build-fuzz/artifacts/" >&2
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|DONE' "$scratch/$target.log" |
    sed 's/^/  /'
done
