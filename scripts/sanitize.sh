#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with address, undefined-behaviour and leak checks into build-asan/ and runs
# the whole test suite there. Any report fails the run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$here/build-asan"
# Assertions on, no optimisation: the sanitized build is the slowest stage of the test run, and
# -O0 builds it in half the time of -O1 for a few more seconds of tests.
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g" \
  -DQUARB_SANITIZE=address,undefined >/dev/null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
cmake --build "$out"
cd "$out"
ctest --output-on-failure "$@"
