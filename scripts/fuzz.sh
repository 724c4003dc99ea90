#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses of fuzz/ with clang into build-fuzz/ and runs each, as many at a
# time as the machine has cores (FUZZ_JOBS), so each still gets a whole core for its time.
#   scripts/fuzz.sh                 each harness for 20 seconds
#   scripts/fuzz.sh 3600            each for an hour
#   scripts/fuzz.sh 600 fuzz_big5   one harness for ten minutes
# New inputs that widen coverage collect in build-fuzz/corpus/<harness>/ (fuzz/corpus/ holds the
# seeds and is only read); an input that breaks a property is saved in build-fuzz/crashes/ and
# the script fails. Replay one with: build-fuzz/fuzz/<harness> <file>
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(fuzz_exall fuzz_big5 fuzz_integer fuzz_grading fuzz_codetable fuzz_classlist fuzz_teacherlist)

cxx="${FUZZ_CXX:-clang++-14}"
if ! command -v "$cxx" >/dev/null; then
  echo "fuzz.sh: $cxx not found (scripts/setup.sh installs clang-14)" >&2
  exit 1
fi
out="$here/build-fuzz"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARB_FUZZ=ON \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$out" --target "${harnesses[@]}"

# The reader and the Big5 module take whole files; the integer and grading rules take a line.
max_len() {
  case "$1" in
    fuzz_integer|fuzz_grading) echo 128 ;;
    fuzz_big5) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

mkdir -p "$out/crashes" "$out/status"
rm -f "$out/status/"*
fuzz_one() {
  local h=$1
  mkdir -p "$out/corpus/$h"
  if "$out/fuzz/$h" -max_total_time="$seconds" -max_len="$(max_len "$h")" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$out/crashes/$h-" \
      "$out/corpus/$h" "$here/fuzz/corpus/$h" >"$out/$h.log" 2>&1; then
    echo ok >"$out/status/$h"
  else
    echo failed >"$out/status/$h"
  fi
}
jobs_at_once="${FUZZ_JOBS:-$(nproc)}"
for h in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n || true; done
  echo "== $h: $seconds s"
  fuzz_one "$h" &
done
wait
failed=()
for h in "${harnesses[@]}"; do
  grep -E '^stat::number_of_executed_units|^Done' "$out/$h.log" | sed "s/^/$h: /" || true
  if [ "$(cat "$out/status/$h" 2>/dev/null)" != ok ]; then
    failed+=("$h")
    tail -n 40 "$out/$h.log" >&2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: properties broken in: ${failed[*]} (inputs in $out/crashes/)" >&2
  exit 1
fi
