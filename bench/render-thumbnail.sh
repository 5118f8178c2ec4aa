#!/usr/bin/env bash
# Times a file manager's thumbnail end to end (process start to written PNG): quintara-render
# --thumbnail 256 of the default fractal, as the thumbnailer runs it; prints the best and the
# median of RUNS runs.
set -euo pipefail
BUILD_DIR="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
RUNS="${RUNS:-21}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=()
for _ in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "$BUILD_DIR/quintara-render" --quiet --thumbnail 256 --default -o "$work/thumbnail.png"
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
printf 'thumbnail 256, default fractal: best %d us, median %d us (%d runs)\n' \
    "${sorted[0]}" "${sorted[$((RUNS / 2))]}" "$RUNS"
