#!/usr/bin/env bash
# Runs every fuzz target for a bounded time (FUZZ_SECONDS each, 60 by default), starting from a small seed
# corpus made here. Fails on the first finding and names the input that shows it.
# Usage: scripts/fuzz.sh BUILD_DIR   (the build configured with -DTAFOLO_FUZZ=ON, see `make fuzz`)
set -euo pipefail

build=${1:?usage: scripts/fuzz.sh BUILD_DIR}
seconds=${FUZZ_SECONDS:-60}
work=$build/fuzz-work
mkdir -p "$work"
work=$(cd "$work" && pwd)

seed() { # seed TARGET NAME BYTES(printf format)
    mkdir -p "$work/corpus/$1"
    # shellcheck disable=SC2059
    printf -- "$3" >"$work/corpus/$1/seed-$2"
}

seed ConfigValueFuzz plain 'BingoZeit\nUserFile=schueler.txt\r\nBingoZeit=JA\r\n'
seed ConfigValueFuzz spaced 'userfile\n; Kommentar\r\n  User File ( ) = meine liste.txt \r\nBingoZeit= j a'
seed ConfigValueFuzz numbers 'Wert\nWert=007,500\nWert=1,0,0,0\nA\nB\n'
seed ConfigValueFuzz lineends 'BingoZeit\nA=1\rBingoZeit=JA\n\rB\r\nBingoZeit!\r'
seed ConfigValueFuzz shortlines 'K\nK=5\nK\n=K=1\nKx\n'
seed ConfigValueFuzz nul 'BingoZeit\nBingoZeit=JA\n\000BingoZeit=nein\n'
seed ConfigValueFuzz utf8 'Gr\303\266\303\237e\n\357\273\277Gr\303\266\303\237e=J\303\274rgen\n'
seed ConfigValueFuzz cp1252 'Gr\303\266\303\237e\nGr\366\337e=J\374rgen \200\r\n'
# A line end split across the reader's 64 KiB blocks.
{
    printf 'BingoZeit\nBingoZeit=9,0,0,0,0,0,0\r\n'
    head -c 65500 /dev/zero | tr '\0' 'x'
    printf '\r\nq\r\n'
} >"$work/corpus/ConfigValueFuzz/seed-boundary"

seed UserListFuzz plain 'anna\nbert\tBert\r\nanna\tAnna Berg  \r\n'
seed UserListFuzz passes 'ANNA\nanna\t\nanna\nanna Zweite\n\tanna\tX\nanna\t Dritte\tB  C\n'
seed UserListFuzz blanks 'anna\nanna\t   \nanna\tZweite\n'
seed UserListFuzz encodings 'j\303\274rgen\nj\374rgen\t\304rger\r\nj\303\274rgen\t\303\204rger\n'
seed UserListFuzz nul 'anna\nbert\tBert\r\000anna\tAnna\n'

seed IntParseFuzz plain '30'
seed IntParseFuzz blank ' 15'
seed IntParseFuzz trailing '15 '
seed IntParseFuzz comma '15,5'
seed IntParseFuzz dollar '$1E'
seed IntParseFuzz hex '0x7fffffff'
seed IntParseFuzz negative '-2147483648'
seed IntParseFuzz plus '+2147483647'
seed IntParseFuzz large '99999999999'

mkdir -p "$work/dict"
# libFuzzer dictionaries know only \xNN escapes.
printf '%s\n' '"="' '";"' '"\x0d\x0a"' '"\x0d"' '"\x0a"' '"\x00"' '"("' '")"' '" "' '","' '"0"' '"UserFile"' \
    '"BingoZeit"' '"JA"' '"\xef\xbb\xbf"' '"\xc3\xa4"' '"\xe4"' >"$work/dict/ConfigValueFuzz"
printf '%s\n' '"\x09"' '"\x0d\x0a"' '"\x0d"' '"\x0a"' '"\x00"' '" "' '"anna"' '"\xc3\xa4"' '"\xe4"' \
    >"$work/dict/UserListFuzz"
printf '%s\n' '"$"' '"0x"' '"0X"' '"x"' '"-"' '"+"' '" "' '"2147483647"' '"7FFFFFFF"' >"$work/dict/IntParseFuzz"

# The targets write their input to a file each run: in memory where possible, ten times faster than a disk.
tmp=$(mktemp -d /dev/shm/tafolo-fuzz.XXXXXX 2>/dev/null || mktemp -d "$work/tmp.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$work/artifacts"

status=0
for target in ConfigValueFuzz UserListFuzz IntParseFuzz; do
    binary=$build/fuzz/$target
    if [[ ! -x $binary ]]; then
        echo "fuzz: $binary is missing (configure with -DTAFOLO_FUZZ=ON)" >&2
        exit 1
    fi
    log=$work/$target.log
    echo "fuzz: $target for ${seconds}s"
    if TMPDIR=$tmp "$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -dict="$work/dict/$target" -artifact_prefix="$work/artifacts/$target-" -print_final_stats=1 \
        "$work/corpus/$target" >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^Done' "$log" | sed 's/^/    /'
    else
        status=1
        tail -n 40 "$log" >&2
        artifact=$(ls -t "$work/artifacts/$target-"* 2>/dev/null | head -n 1 || true)
        echo "fuzz: $target failed${artifact:+; the input that shows it: $artifact} (log: $log)" >&2
    fi
done
exit $status
