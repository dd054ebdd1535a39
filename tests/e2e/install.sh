#!/usr/bin/env bash
# Installed into a staging root as a package would be: every file where the desktop looks for it, each one
# accepted by the desktop's own validators, and the manual pages render cleanly.
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$TAFOLO_BUILD" --prefix /usr >/dev/null
usr=$root/usr
id=io.github.tafolo.Tafolo

for program in tafolo tafolo-tasks; do
    [[ -x $usr/bin/$program ]] || fail "bin/$program missing or not executable"
done
for file in share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/tafolo.6.gz \
    share/man/man6/tafolo-tasks.6.gz share/doc/tafolo/copyright share/doc/tafolo/changelog.Debian.gz \
    share/icons/hicolor/scalable/apps/$id.svg; do
    [[ -s $usr/$file ]] || fail "$file missing"
done
for size in 16 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [[ -s $icon ]] || fail "${size}px icon missing"
    [[ $(identify -format '%wx%h' "$icon") == "${size}x$size" ]] || fail "${size}px icon is $(identify -format '%wx%h' "$icon")"
done

desktop=$usr/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
if grep -E 'error:|warning:' <<<"$out"; then fail "desktop-file-validate complains"; fi
# Every launcher starts the installed program with arguments it accepts; the task generator shares the
# parser of the exercise options, so it answers for them without opening a window.
grep -q '^Exec=tafolo$' "$desktop" || fail "the main launcher does not start tafolo"
actions=0
while read -r line; do
    read -ra words <<<"${line#Exec=}"
    [[ ${words[0]} == tafolo ]] || fail "a launcher starts ${words[0]}"
    "$usr/bin/tafolo-tasks" "${words[@]:1}" --count 1 >/dev/null || fail "launcher arguments rejected: $line"
    actions=$((actions + 1))
done < <(grep '^Exec=tafolo ' "$desktop")
((actions >= 4)) || fail "only $actions exercise launchers"

out=$(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
if grep -E '^[EW]:' <<<"$out"; then fail "appstreamcli complains"; fi
out=$(appstreamcli validate-tree --no-net "$usr" 2>&1) || fail "appstreamcli validate-tree: $out"
if grep -E '^[EW]:' <<<"$out"; then fail "appstreamcli complains about the tree"; fi

for page in tafolo tafolo-tasks; do
    file=$usr/share/man/man6/$page.6.gz
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man $page: $warnings"
done
# Each manual lists every option and every exercise kind that its program's own help lists.
for page in tafolo tafolo-tasks; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$usr/share/man/man6/$page.6.gz" 2>/dev/null)
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/$page" --help)
    for option in $(grep -oE -- '(^| )(--[a-z][a-z-]*|-bkg|test) ' <<<"$help" | sort -u); do
        grep -qF -- "$option" <<<"$text" || fail "man $page lacks $option"
    done
    for code in $(grep -oE '\b[1-5][0-9]{2}  [^ ]' <<<"$help" | cut -c1-3); do
        grep -qE "^ *$code +[^ ]" <<<"$text" || fail "man $page lacks the kind $code"
    done
done

echo "install: all checks passed"
