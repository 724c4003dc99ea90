#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test; then runs each fuzz harness for about a
# minute (FUZZ_SECONDS) and the whole suite again in a build with address, undefined-behaviour
# and leak checks.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"

stage() { echo "== $1 ($(date +%T), ${SECONDS}s so far)"; }
stage "build and test"
bash "$here/scripts/build.sh"
(cd "$here/build" && ctest --output-on-failure)
stage "fuzz"
bash "$here/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
stage "sanitized build and test"
bash "$here/scripts/sanitize.sh"
stage "done"
