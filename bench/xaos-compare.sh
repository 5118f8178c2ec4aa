#!/usr/bin/env bash
# Whole-process times of quintara-render (all threads) against XaoS's batch render
# (xaos -render FILE.xaf -size WxH) on the scenes S1-S3: the best of RUNS runs of each, taken in
# turn in one run, and how many times faster quintara-render is. XaoS is installed from Debian
# when missing; without it (no root, no network) the comparison is skipped with a message.
set -euo pipefail
PEER=xaos
source "$(dirname "$0")/lib/peer-compare.sh"

# The same views for XaoS: centre, then the width and height of the picture in the plane
# (height = 1 / magnification, width by the picture's proportions).
write_xaf() { # name centre-re centre-im width height iterations
    printf "(initstate)\n(formula 'mandel)\n(maxiter %s)\n(view %s %s %s %s)\n" \
        "$6" "$2" "$3" "$4" "$5" >"$work/$1.xaf"
}
write_xaf S1 -0.75 0 3.3333333333333333 2.5 1000
write_xaf S2 -0.743643887037151 0.131825904205330 0.00003125 0.000025 2000
write_xaf S3 -0.75 0 3.3333333333333333 2.5 64000
declare -A SIZE=([S1]=1024x768 [S2]=1280x1024 [S3]=800x600)

echo "scene  quintara-render  xaos      quintara is"
for scene in S1 S2 S3; do
    ours="" theirs=""
    for _ in $(seq "$RUNS"); do
        t=$(milliseconds "$BUILD_DIR/quintara-render" --quiet "$work/$scene.mnd" -o "$work/$scene.png")
        if [ -z "$ours" ] || [ "$t" -lt "$ours" ]; then ours=$t; fi
        t=$(milliseconds env QT_QPA_PLATFORM=offscreen xaos -render "$work/$scene.xaf" \
            -size "${SIZE[$scene]}" -basename "$work/xaos-$scene")
        if [ -z "$theirs" ] || [ "$t" -lt "$theirs" ]; then theirs=$t; fi
    done
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')
    printf '%-6s %8d ms      %6d ms   %s x as fast\n' "$scene" "$ours" "$theirs" "$ratio"
done
echo "(best of $RUNS runs each, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
