#!/usr/bin/env bash
# Builds what the benchmark scripts run: the benchmark-only packages first (as root), then the bench-release
# preset (Release, benchmarks on, tests off) in build/bench-release. JOBS=N limits the parallel compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --bench
cmake --preset bench-release >/dev/null
cmake --build --preset bench-release -j "${JOBS:-$(nproc)}"
