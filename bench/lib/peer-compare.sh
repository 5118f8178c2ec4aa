# Shared by the scripts that time quintara-render against a peer program: installing the peer
# from Debian when it is missing and may be, the scene files, and timing a command.
# Set before sourcing: PEER (the peer's command and Debian package); it sets REPO_ROOT,
# BUILD_DIR, RUNS and work (a temporary folder holding the scenes S1-S4 and D20, D26 as .mnd).
REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$REPO_ROOT/build}"
RUNS="${RUNS:-3}"

if ! command -v "$PEER" >/dev/null 2>&1; then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ] && sudo -n true 2>/dev/null; then sudo_cmd=(sudo); fi
    if [ "$(id -u)" -eq 0 ] || [ ${#sudo_cmd[@]} -gt 0 ]; then
        echo "Installing $PEER" >&2
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends \
            "$PEER" >/dev/null 2>&1 || true
    fi
fi
if ! command -v "$PEER" >/dev/null 2>&1; then
    echo "$PEER is not installed and cannot be installed here: comparison skipped"
    exit 0
fi
for tool in "$BUILD_DIR/quintara-render" "$BUILD_DIR/bench/make_scene_files"; do
    if [ ! -x "$tool" ]; then
        echo "error: $tool is missing; build first (scripts/test or cmake --build build)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BUILD_DIR/bench/make_scene_files" "$work"

milliseconds() { # command...
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
