#!/usr/bin/env bash
# Times quintara-render end to end (process start to written PNG) on the scenes S1-S4, with one
# thread and with all; prints the best of RUNS runs of each.
set -euo pipefail
BUILD_DIR="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
RUNS="${RUNS:-3}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BUILD_DIR/bench/make_scene_files" "$work"
for scene in S1 S2 S3 S4; do
    for threads in 1 0; do
        best=""
        for _ in $(seq "$RUNS"); do
            start=$(date +%s%N)
            if [ "$threads" = 0 ]; then
                "$BUILD_DIR/quintara-render" --quiet "$work/$scene.mnd" -o "$work/$scene.png"
            else
                "$BUILD_DIR/quintara-render" --quiet --threads 1 "$work/$scene.mnd" -o "$work/$scene.png"
            fi
            end=$(date +%s%N)
            t=$(((end - start) / 1000000))
            if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
        done
        printf '%s %-12s %6d ms\n' "$scene" "$([ "$threads" = 0 ] && echo "all threads" || echo "1 thread")" "$best"
    done
done
