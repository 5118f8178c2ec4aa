#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Another build directory and CMake options may be given, as .ci/run does for its sanitizer pass.
BUILD_DIR="${QUINTARA_BUILD_DIR:-$REPO_ROOT/build}"
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$REPO_ROOT/$BUILD_DIR" ;; esac
read -r -a EXTRA_CMAKE_ARGS <<<"${QUINTARA_CMAKE_ARGS:-}"

# Debian packages the build, the tests and the benchmarks need. (fonts-liberation2: Liberation
# Sans has Arial's widths, so the windows' texts fit the places they were laid out for;
# locales: the tests generate a locale with decimal commas; libpng-dev: the core's picture
# writer; libavcodec-dev, libavformat-dev, libswscale-dev, libavutil-dev: the zoom movies'
# video encoder, FFmpeg's libraries, whose Debian builds carry libx264 and libvpx; libmpfr-dev:
# the deep path's reference orbits and coordinates.)
REQUIRED_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                   qt6-base-dev qt6-qpa-plugins fonts-liberation2 locales libpng-dev
                   libavcodec-dev libavformat-dev libswscale-dev libavutil-dev libmpfr-dev)
# Only the tests need these, to check what is installed and packaged: the desktop entry and
# metainfo validators, the MIME database and GLib's type sniffer, man, the Debian package
# tools (dpkg-shlibdeps finds the package's library dependencies; it calls file), lintian
# (Debian's package checker, run on the package), and GNU parallel for the documented batch
# recipe.
TEST_PACKAGES=(desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db dpkg-dev file
               lintian parallel)

# Prints those of the named packages that are not installed.
missing_packages() {
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            echo "$pkg"
        fi
    done
}

# Installs those of the named packages (by default REQUIRED_PACKAGES) that are missing.
ensure_packages() {
    [ $# -gt 0 ] || set -- "${REQUIRED_PACKAGES[@]}"
    local missing
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    local sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo_cmd=(sudo)
        else
            echo "error: missing packages ($(echo $missing | tr '\n' ' ')); run as root or with passwordless sudo to install them" >&2
            exit 1
        fi
    fi
    echo "Installing: $(echo $missing | tr '\n' ' ')" >&2
    export DEBIAN_FRONTEND=noninteractive
    # The package lists of a fresh machine may be stale or empty: refresh them once on failure.
    if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends $missing >/dev/null; then
        "${sudo_cmd[@]}" apt-get update >/dev/null
        "${sudo_cmd[@]}" apt-get install -y --no-install-recommends $missing >/dev/null
    fi
}

configure_and_build() {
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        cmake -S "$REPO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            ${EXTRA_CMAKE_ARGS[@]+"${EXTRA_CMAKE_ARGS[@]}"} >/dev/null
    fi
    # The build log is shown only when the build fails.
    if ! cmake --build "$BUILD_DIR" -- -j"$(nproc)" >"$BUILD_DIR/last-build.log" 2>&1; then
        cat "$BUILD_DIR/last-build.log" >&2
        echo "error: the build failed (log: $BUILD_DIR/last-build.log)" >&2
        exit 1
    fi
}
