#!/usr/bin/env bash
# The Debian package (cpack -G DEB): its name, its dependencies (the Qt libraries found by
# dpkg-shlibdeps, Qt's platform plugins named by hand) and the same files as the installed tree.
#     DebPackageTest.sh BUILD_DIR
set -euo pipefail
BUILD_DIR=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$BUILD_DIR" && cpack -G DEB -B "$work" >"$work/cpack.txt" 2>&1) || fail "$(cat "$work/cpack.txt")"
debs=("$work"/quintara_*_"$(dpkg --print-architecture)".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no quintara_*.deb: $(ls "$work")"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = quintara ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 qt6-qpa-plugins \
    hicolor-icon-theme; do
    grep -q "\(^\|, \)$needed\( \|,\|$\)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
root="$work/root"
DESTDIR="$root" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
installed=$(cd "$root" && find . -type f | LC_ALL=C sort)
[ "$files" = "$installed" ] || fail "package and installed tree differ:
$(diff <(echo "$installed") <(echo "$files"))"
echo "package checked: $(basename "$deb")"
