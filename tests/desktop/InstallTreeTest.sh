#!/usr/bin/env bash
# The installed tree (cmake --install into a DESTDIR): exactly the expected files, the desktop
# entry and the metainfo valid, the MIME package parsed and telling the files by name and by
# content as its comment says, the manual pages compressed and rendering without warnings, the
# window program answering --help and --version without a display, and the thumbnailer's
# command working as a file manager runs it.
#     InstallTreeTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD_DIR=$1
SOURCE_DIR=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

root="$work/root"
DESTDIR="$root" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
share="$root/usr/share"

# Exactly these files, nothing from the tests or the benchmarks.
expected="usr/bin/quintara
usr/bin/quintara-render
usr/lib/$(gcc -print-multiarch)/quintara/libquintara-video.so
usr/share/applications/org.quintara.Quintara.desktop
usr/share/doc/quintara/changelog.gz
usr/share/doc/quintara/copyright
usr/share/doc/quintara/quintara-main-window.png"
for size in 16 22 24 32 48 64 128 256 512; do
    expected+="
usr/share/icons/hicolor/${size}x${size}/apps/org.quintara.Quintara.png"
done
expected+="
usr/share/icons/hicolor/scalable/apps/org.quintara.Quintara.svg
usr/share/man/man1/quintara-render.1.gz
usr/share/man/man1/quintara.1.gz
usr/share/metainfo/org.quintara.Quintara.metainfo.xml
usr/share/mime/packages/org.quintara.Quintara.xml
usr/share/thumbnailers/quintara.thumbnailer"
installed=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort <<<"$expected")" ] ||
    fail "installed files differ:$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$installed"))"
[ -x "$root/usr/bin/quintara" ] && [ -x "$root/usr/bin/quintara-render" ] ||
    fail "the programs are not executable"

# The desktop entry: valid, and naming the icon, the MIME types and a file argument.
entry="$share/applications/org.quintara.Quintara.desktop"
desktop-file-validate "$entry" >"$work/validate.txt" 2>&1 || fail "$(cat "$work/validate.txt")"
if grep -v ': hint: ' "$work/validate.txt" | grep -q .; then fail "$(cat "$work/validate.txt")"; fi
grep -qx 'Exec=quintara %f' "$entry" || fail "Exec line"
grep -qx 'Icon=org.quintara.Quintara' "$entry" || fail "Icon line"
grep -qx 'Categories=Graphics;' "$entry" || fail "Categories line"
# One main category, so that a menu shows the program once.
main_categories=$(sed -n 's/^Categories=//p' "$entry" | tr ';' '\n' |
    grep -cx 'AudioVideo\|Audio\|Video\|Development\|Education\|Game\|Graphics\|Network\|Office\|Science\|Settings\|System\|Utility' || true)
[ "$main_categories" = 1 ] || fail "$main_categories main categories: $(grep '^Categories=' "$entry")"
grep -qx 'MimeType=application/x-quintara-fractal;application/x-quintara-list;' "$entry" ||
    fail "MimeType line"

appstreamcli validate --no-net "$share/metainfo/org.quintara.Quintara.metainfo.xml" \
    >"$work/appstream.txt" 2>&1 || fail "$(cat "$work/appstream.txt")"

# The MIME package: update-mime-database reports a bad package but still exits 0.
update-mime-database "$share/mime" >"$work/mime.txt" 2>&1
if grep -qi 'fail\|error' "$work/mime.txt"; then fail "$(cat "$work/mime.txt")"; fi
[ -f "$share/mime/application/x-quintara-fractal.xml" ] || fail "no fractal MIME type"
[ -f "$share/mime/application/x-quintara-list.xml" ] || fail "no list MIME type"
content_type() {
    XDG_DATA_HOME="$work/no-home" XDG_DATA_DIRS="$share" \
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
record="$SOURCE_DIR/gui/resources/icons/quintara-icon.mnd"
cp "$record" "$work/named.MND"
cp "$record" "$work/unnamed"
cat "$record" "$record" "$record" >"$work/unnamed-list"
cp "$work/unnamed-list" "$work/list.bak"
cp "$work/unnamed-list" "$work/list.mnd"
head -c 2046 /dev/zero >"$work/zeros.mnl"
# The name decides; the content only where the name matches no known pattern.
for check in "named.MND application/x-quintara-fractal" \
    "unnamed application/x-quintara-fractal" \
    "unnamed-list application/x-quintara-list" \
    "list.bak application/x-quintara-list" \
    "list.mnd application/x-quintara-fractal" \
    "zeros.mnl application/x-quintara-list"; do
    set -- $check
    [ "$(content_type "$work/$1")" = "$2" ] || fail "$1 is $(content_type "$work/$1"), not $2"
done

# The manual pages, compressed at the most (gzip -9 marks its header), render without a warning
# from man or groff, and send the reader to nothing the package lacks.
for page in quintara quintara-render; do
    file "$share/man/man1/$page.1.gz" | grep -q 'gzip compressed data, max compression' ||
        fail "man $page: $(file "$share/man/man1/$page.1.gz")"
    text=$(MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>"$work/man.txt")
    [ ! -s "$work/man.txt" ] || fail "man $page: $(cat "$work/man.txt")"
    grep -q "^NAME" <<<"$text" || fail "man $page renders no NAME section"
    grep -q "^ *$page - " <<<"$text" || fail "man $page: no name line"
    if grep -q 'README' <<<"$text"; then fail "man $page refers to a README: $(grep README <<<"$text")"; fi
done

# --help and --version answer without a display: a platform that cannot start shows that the
# window program prints and ends before it looks for one.
for option in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform \
        "$root/usr/bin/quintara" $option 2>"$work/quintara-err.txt") ||
        fail "quintara $option failed: $(cat "$work/quintara-err.txt")"
    [ ! -s "$work/quintara-err.txt" ] || fail "quintara $option: $(cat "$work/quintara-err.txt")"
    case $option in
    --help) grep -q '^  quintara \[FILE\]$' <<<"$out" || fail "quintara --help: $out" ;;
    --version) [ "$(head -n 1 <<<"$out")" = "Quintara 1.5" ] || fail "quintara --version: $out" ;;
    esac
done
# A mistaken option is refused before any window: exit status 2 and a pointer to --help.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$root/usr/bin/quintara" --no-such-option \
    >/dev/null 2>"$work/quintara-err.txt" || status=$?
[ "$status" = 2 ] && grep -q "Try 'quintara --help'" "$work/quintara-err.txt" ||
    fail "quintara --no-such-option: status $status, $(cat "$work/quintara-err.txt")"

# The thumbnailer: its command, as a file manager fills it in, writes a PNG of the size asked
# for into the output and nothing anywhere else.
thumbnailer="$share/thumbnailers/quintara.thumbnailer"
grep -qx 'MimeType=application/x-quintara-fractal;' "$thumbnailer" || fail "thumbnailer MimeType"
command=$(sed -n 's/^Exec=//p' "$thumbnailer")
mkdir "$work/thumbnails"
cp "$record" "$work/thumbnails/input.mnd"
command=${command//%s/128}
command=${command//%i/$work/thumbnails/input.mnd}
command=${command//%o/$work/thumbnails/output-XXXX}
(cd "$work/thumbnails" && PATH="$root/usr/bin:$PATH" sh -c "$command") || fail "thumbnailer failed"
file "$work/thumbnails/output-XXXX" | grep -q 'PNG image data, 128 x 128' ||
    fail "thumbnail: $(file "$work/thumbnails/output-XXXX")"
[ "$(ls "$work/thumbnails" | tr '\n' ' ')" = "input.mnd output-XXXX " ] ||
    fail "the thumbnailer left: $(ls "$work/thumbnails")"
echo "installed tree checked"
