#!/usr/bin/env bash
# Whole-process times of quintara-render (deep path, all threads) against FractalNow's
# multiple-precision path (fractalnow -l mp -L 160, MPFR at 160 bits, two threads) on the deep
# scenes D20 and D26 at 400 x 300: the best of RUNS runs of each, and how many times faster
# quintara-render is. Both draw the same view: the same centre, the same plane height over the
# picture height, escape radius 2 and the same pass limit. FractalNow is installed from Debian
# when missing; without it (no root, no network) the comparison is skipped with a message.
# KEEP=DIRECTORY keeps both programs' pictures there for a look.
set -euo pipefail
PEER=fractalnow
source "$(dirname "$0")/lib/peer-compare.sh"

# FractalNow's configuration (format C075): centre, the spans of the view in the plane, escape
# radius 2 (our bailout 4 is the squared radius), the pass limit, and a plain grey gradient over
# the discrete pass count.
write_config() { # name centre-re centre-im magnification iterations
    local span_y span_x
    span_y=$(awk -v m="$4" 'BEGIN { printf "%.17g", 1 / m }')
    span_x=$(awk -v m="$4" 'BEGIN { printf "%.17g", 4 / (3 * m) }')
    printf 'C075\nMANDELBROT\n%s %s %s %s\n2 %s\n1\n0x0\nITERATIONCOUNT\nDISCRETE\nIDENTITY\n0.01 0\n0 0x0 0.5 0xffffff 1 0x0\n' \
        "$2" "$3" "$span_x" "$span_y" "$5" >"$work/$1.cfg"
}
# The views of D20 and D26 (bench/Scenes.h); FractalNow's imaginary axis points the other way.
write_config D20 0.000000000000000000001234567891 -1.000000000000000000000987654321 1e20 2000
write_config D26 0 -1 1e26 2000

echo "scene  quintara-render  fractalnow -l mp   quintara is"
for scene in D20 D26; do
    ours="" theirs=""
    for _ in $(seq "$RUNS"); do
        t=$(milliseconds "$BUILD_DIR/quintara-render" --quiet --size 400x300 "$work/$scene.mnd" \
            -o "$work/$scene.png")
        if [ -z "$ours" ] || [ "$t" -lt "$ours" ]; then ours=$t; fi
        t=$(milliseconds fractalnow -l mp -L 160 -i 1 -j 2 -c "$work/$scene.cfg" -x 400 -y 300 \
            -o "$work/fractalnow-$scene.ppm")
        if [ -z "$theirs" ] || [ "$t" -lt "$theirs" ]; then theirs=$t; fi
    done
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.1f", (a > 0 ? b / a : 0) }')
    printf '%-6s %8d ms      %10d ms      %s x as fast\n' "$scene" "$ours" "$theirs" "$ratio"
done
echo "(best of $RUNS runs each, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP"
    cp "$work"/D*.png "$work"/fractalnow-D*.ppm "$KEEP"/
    echo "pictures kept in $KEEP"
fi
