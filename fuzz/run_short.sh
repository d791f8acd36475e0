#!/usr/bin/env bash
# The short run of one fuzz target for ./test: run_short.sh BINARY SEEDS WORK RUNS MAX_LEN.
# New inputs go to WORK (emptied first), so the seeds stay as the build made them
# and every run starts from the same place (-seed=1).
set -euo pipefail
binary="$1" seeds="$2" work="$3" runs="$4" max_len="$5"
rm -rf "$work"
mkdir -p "$work"
exec "$binary" -runs="$runs" -seed=1 -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work" "$seeds"
