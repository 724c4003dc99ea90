#!/usr/bin/env bash
# Installs what is missing, builds, and opens the classroom.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
exec "$here/build/quarb16"
