#!/usr/bin/env bash
# The long robustness runs, done once by hand rather than in CI: 100,000
# screens in memory at constant heap and stack, and thousands of random
# keystroke streams (in memory, from a file and at a pseudo-terminal) through
# the program of the given build, best the sanitizer build:
#
#   cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUELLOR_SANITIZE=ON
#   cmake --build build-sanitize -j4
#   bash tests/long_soak.sh build-sanitize [screens, default 100000] [streams, default 1000]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
screens=${2:-100000}
streams=${3:-1000}
tests=$build/tests/quellor_program_tests

start=$SECONDS
QUELLOR_SOAK_SCREENS=$screens "$tests" --gtest_filter='Soak.*' --gtest_brief=1
echo "soak: $((SECONDS - start)) s"
start=$SECONDS
QUELLOR_KEYSTROKE_RUNS=$streams "$tests" --gtest_filter='KeystrokeStreams*' --gtest_brief=1
echo "keystroke streams ($streams of each kind): $((SECONDS - start)) s"
