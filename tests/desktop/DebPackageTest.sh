#!/usr/bin/env bash
# The Debian package (cpack -G DEB): its name, its dependencies (the Qt libraries found by
# dpkg-shlibdeps, Qt's platform plugins named by hand), its maintainer (the packager, named as
# for Debian's own tools), the same files as the installed tree, no placeholder address, and
# lintian's verdict: no error and no warning.
#     DebPackageTest.sh BUILD_DIR [shipped|instrumented]
# The hardening and lintian apply to the shipped build (optimised, no sanitizers); a sanitizer
# or Debug build's package is checked for the rest.
set -euo pipefail
BUILD_DIR=$1
BUILD_KIND=${2:-shipped}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The packager: a build configured without a maintainer names whoever makes the package.
maintainer="Quintara Package Test <package-test@quintara.test>"
(cd "$BUILD_DIR" && DEBFULLNAME="Quintara Package Test" DEBEMAIL="package-test@quintara.test" \
    cpack -G DEB -B "$work" >"$work/cpack.txt" 2>&1) || fail "$(cat "$work/cpack.txt")"
debs=("$work"/quintara_*_"$(dpkg --print-architecture)".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no quintara_*.deb: $(ls "$work")"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = quintara ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
    fail "Maintainer is $(dpkg-deb -f "$deb" Maintainer), not the packager's $maintainer"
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

# The licence and the history as Debian wants them, and nothing that stands for an address the
# project does not have.
contents="$work/contents"
dpkg-deb -x "$deb" "$contents"
grep -q '^License: GPL-3+$' "$contents/usr/share/doc/quintara/copyright" || fail "copyright licence"
grep -q 'SPDX-License-Identifier: GPL-3.0-or-later$' "$contents/usr/share/doc/quintara/copyright" ||
    fail "copyright: no SPDX identifier"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$contents/usr/share/metainfo/org.quintara.Quintara.metainfo.xml" || fail "metainfo licence"
changelog=$(zcat "$contents/usr/share/doc/quintara/changelog.gz")
[ "$(head -n 1 <<<"$changelog")" = "quintara ($(dpkg-deb -f "$deb" Version)) unstable; urgency=medium" ] ||
    fail "changelog does not start with this version: $(head -n 1 <<<"$changelog")"
if placeholders=$( (dpkg-deb -I "$deb" control; zcat -f -r "$contents") | grep -a -o '[a-z./-]*\.example[a-z/.-]*' |
    sort -u) && [ -n "$placeholders" ]; then
    fail "placeholder addresses: $placeholders"
fi

if [ "$BUILD_KIND" != shipped ]; then
    echo "package checked without hardening and lintian ($BUILD_KIND build): $(basename "$deb")"
    exit 0
fi

# The programs hardened as Debian builds its own (position-independent, relocations read-only
# and bound at start, checked buffer functions) and stripped.
for program in quintara quintara-render; do
    binary="$contents/usr/bin/$program"
    # Read whole before grep: grep -q ending early would fail the pipe under pipefail.
    dynamic=$(readelf -d "$binary")
    grep -q 'FLAGS_1.*NOW.*PIE' <<<"$dynamic" || fail "$program: not PIE with BIND_NOW"
    segments=$(readelf -lW "$binary")
    grep -q 'GNU_RELRO' <<<"$segments" || fail "$program: no RELRO"
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q ' UND __[a-z]*_chk@' <<<"$symbols" || fail "$program: no fortified calls"
    sections=$(readelf -SW "$binary")
    if grep -q '\.symtab' <<<"$sections"; then fail "$program: not stripped"; fi
done

# lintian, as a packager runs it: no error, no warning (the information and pedantic notes are
# shown, not counted).
lintian --info --pedantic --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian: $(grep -v '^N:' "$work/lintian.txt")"
if grep -q '^[EW]: ' "$work/lintian.txt"; then fail "lintian: $(grep '^[EW]: ' "$work/lintian.txt")"; fi
grep '^[IP]: ' "$work/lintian.txt" >&2 || true
echo "package checked: $(basename "$deb")"
