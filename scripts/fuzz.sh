#!/usr/bin/env bash
# Runs every fuzz target on its kept inputs (fuzz/regressions/<target>/) and then for a bounded time
# (FUZZ_SECONDS each, 60 by default), starting from a small seed corpus made here. Fails on a finding and names
# the input that shows it. make test runs it for a few seconds per target, make fuzz for a minute.
# Usage: scripts/fuzz.sh BUILD_DIR   (the build configured with -DTAFOLO_FUZZ=ON, see `make fuzz`)
# FUZZ_TARGETS="A B" runs only those targets.
set -euo pipefail

build=${1:?usage: scripts/fuzz.sh BUILD_DIR}
seconds=${FUZZ_SECONDS:-60}
work=$build/fuzz-work
mkdir -p "$work"
work=$(cd "$work" && pwd)

# Seeds are made afresh each time; what the fuzzer added to the corpus stays.
rm -f "$work"/corpus/*/seed-*
seed() { # seed TARGET NAME BYTES(printf format)
    mkdir -p "$work/corpus/$1"
    # shellcheck disable=SC2059
    printf -- "$3" >"$work/corpus/$1/seed-$2"
}

# The readers' inputs start with one byte for the block size the text is also read in (0: whole).
seed ConfigValueFuzz plain '\000BingoZeit\nUserFile=schueler.txt\r\nBingoZeit=JA\r\n'
seed ConfigValueFuzz spaced '\001userfile\n; Kommentar\r\n  User File ( ) = meine liste.txt \r\nBingoZeit= j a'
seed ConfigValueFuzz numbers '\002Wert\nWert=007,500\nWert=1,0,0,0\nA\nB\n'
seed ConfigValueFuzz lineends '\001BingoZeit\nA=1\rBingoZeit=JA\n\rB\r\nBingoZeit!\r'
seed ConfigValueFuzz shortlines '\003K\nK=5\nK\n=K=1\nKx\n'
seed ConfigValueFuzz nul '\005BingoZeit\nBingoZeit=JA\n\000BingoZeit=nein\n'
seed ConfigValueFuzz utf8 '\001Gr\303\266\303\237e\n\357\273\277Gr\303\266\303\237e=J\303\274rgen\n'
seed ConfigValueFuzz cp1252 '\002Gr\303\266\303\237e\nGr\366\337e=J\374rgen \200\r\n'

seed UserListFuzz plain '\000anna\nbert\tBert\r\nanna\tAnna Berg  \r\n'
seed UserListFuzz passes '\001ANNA\nanna\t\nanna\nanna Zweite\n\tanna\tX\nanna\t Dritte\tB  C\n'
seed UserListFuzz blanks '\002anna\nanna\t   \nanna\tZweite\n'
seed UserListFuzz encodings '\003j\303\274rgen\nj\374rgen\t\304rger\r\nj\303\274rgen\t\303\204rger\n'
seed UserListFuzz nul '\001anna\nbert\tBert\r\000anna\tAnna\n'
seed UserListFuzz bom '\001anna\n\357\273\277anna\tAnna\n'

seed IntParseFuzz plain '30'
seed IntParseFuzz blank ' 15'
seed IntParseFuzz trailing '15 '
seed IntParseFuzz comma '15,5'
seed IntParseFuzz dollar '$1E'
seed IntParseFuzz hex '0x7fffffff'
seed IntParseFuzz negative '-2147483648'
seed IntParseFuzz plus '+2147483647'
seed IntParseFuzz large '99999999999'

# XDG_CONFIG_HOME, NUL, HOME, NUL, XDG_CONFIG_DIRS.
seed ConfigSearchFuzz plain '/home/anna/.config\000/home/anna\000/etc/xdg:/usr/share/xdg'
seed ConfigSearchFuzz unset '\000/home/anna\000'
seed ConfigSearchFuzz relative 'cfg\000anna\000etc:/a::./b'
seed ConfigSearchFuzz slashes '/h//\000/\000/:/a/:://b//'

# The arguments after the program's name, each ended by a NUL.
seed TasksCommandLineFuzz count '--kind\000412\000--count\00020\000'
seed TasksCommandLineFuzz boards '--kind=101\000--max\00020\000--no-carry\000--boards=2\000--seed\0007\000'
seed TasksCommandLineFuzz tens '--tens\000--max=100\000--count\0001\000'
seed TasksCommandLineFuzz refused '--kind\000999\000--count\0000\000--tens=1\000-x\000'
seed TasksCommandLineFuzz help '--count\000--help\000'
seed TasksCommandLineFuzz cards '--kind\000301\000--cards=30\000--pdf\000karten.pdf\000'
seed TasksCommandLineFuzz report '--report=Klasse 3a\000--since\0002026-09-14\000--pdf\000lernstand.pdf\000'
seed TasksCommandLineFuzz reportlast '--pdf\000--report\000--since=2024-02-29\000--report\000K\000'
seed TasksCommandLineFuzz plan '--plan\000klasse\000--player\000Lena\000--kind\000301\000--tables=2,5\000--games\0003\000--until\0002027-01-08\000'
seed TasksCommandLineFuzz plansure '--plan=k\000--kind=101\000--until-sure\000--until=2028-02-29\000'
seed GameOptionsFuzz kind '--kind\000301\000'
seed GameOptionsFuzz range '--kind=201\000--max\0001000\000--no-carry\000'
seed GameOptionsFuzz tens '--tens\000--kind\000102\000'
seed GameOptionsFuzz refused '--max\0007\000--kind\000999\000--unbekannt\000'
seed GameCommandLineFuzz none ''
seed GameCommandLineFuzz test 'test\000--kind\000301\000--max=20\000'
seed GameCommandLineFuzz bkg '-bkg\000--kind=102\000--tens\000'
seed GameCommandLineFuzz other 'TEST\000--kind\000999\000'
seed GameCommandLineFuzz help '-bkg\000--kind\000999\000--help\000'
seed GameCommandLineFuzz version '--version\000--no-carry\000'
seed GameCommandLineFuzz nokind 'test\000--max\00010\000'

# A record file's bytes.
header='zeit\tspieler\tart\tzahlenraum\taufgabe\tloesung\tantwort\tergebnis\tsekunden'
seed RecordFileFuzz plain "$header"'\n2026-12-16T14:05:09+01:00\tJ\303\274rgen\t301\t100\t7 \302\267 8\t56\t54\tfalsch\t4.2\n'
seed RecordFileFuzz torn "$header"'\n2026-12-16T14:05:09+01:00\tAnna\t101\t20\t7 + 8\t15\t\tzeit\t10.0\n2026-12-16T14:0'
seed RecordFileFuzz crlf '\357\273\277'"$header"'\r\n2026-10-25T02:30:00+02:00\tAnna\t101\t20\t7 + 8\t15\t\tgepasst\t1.0\r\n'
seed RecordOverviewFuzz grids "$header"'\n2026-12-16T14:05:09+01:00\tAnna\t302\t100\t7 x ?? = 56\t8\t6\tfalsch\t4.2\n2026-12-16T14:05:19+01:00\tAnna\t101\t20 ohne \303\234bergang\t12 + 5 =\t17\t17\trichtig\t2.0\n2026-12-09T14:05:09+01:00\tAnna\t201\t10\t9 - 3 =\t6\t\tzeit\t10.0\n'
header2="$header"'\tspiel\tmodus'
seed RecordFileFuzz games "$header2"'\n2026-12-16T14:05:09+01:00\tAnna\t301\t100\t7 x 8 =\t56\t54\tfalsch\t4.2\t1\treihen 2,5,10\n2026-12-16T14:06:09+01:00\tAnna\t301\t100\t7 x 8 =\t56\t56\trichtig\t1.2\t2\t\303\274ben\n'
seed RecordOverviewFuzz games "$header2"'\n2026-12-16T14:05:09+01:00\tAnna\t302\t100\t7 x ?? = 56\t8\t6\tfalsch\t4.2\t1\tnormal\n2026-12-16T14:05:19+01:00\tAnna\t101\t20\t12 + 5 =\t17\t17\trichtig\t2.0\t2\tnormal\n'
seed RecordFileFuzz other 'zeit\tspieler\n2026-12-16T14:05:09Z\tAnna\t1\t10\t1+1\t2\t2\trichtig\t0.5\n'
# Player, number range, task, solution, answer, each ended by a NUL; then result, kind, seconds and game as bytes,
# then the mode.
seed RecordFieldsFuzz plain 'Anna\00020\0007 + 8\00015\00014\000\001\145\000\000\000\000\000\000\000\000\000\020\100'
seed RecordFieldsFuzz mode 'Anna\00020\0007 + 8\00015\00014\000\001\145\000\000\000\000\000\000\000\000\000\020\100\003\000\000\000reihen 2,5,10'
seed RecordFieldsFuzz hostile '../\tx\n\000100 Zehner\000 \r7\t+ 8 \000\377\000\000\004'

mkdir -p "$work/dict"
# libFuzzer dictionaries know only \xNN escapes.
printf '%s\n' '"="' '";"' '"\x0d\x0a"' '"\x0d"' '"\x0a"' '"\x00"' '"("' '")"' '" "' '","' '"0"' '"UserFile"' \
    '"BingoZeit"' '"JA"' '"\xef\xbb\xbf"' '"\xc3\xa4"' '"\xe4"' >"$work/dict/ConfigValueFuzz"
printf '%s\n' '"\x09"' '"\x0d\x0a"' '"\x0d"' '"\x0a"' '"\x00"' '" "' '"anna"' '"\xc3\xa4"' '"\xe4"' \
    >"$work/dict/UserListFuzz"
printf '%s\n' '"--kind"' '"--max"' '"--tens"' '"--no-carry"' '"--seed"' '"--count"' '"--boards"' '"--help"' \
    '"-h"' '"="' '"\x00"' '"101"' '"301"' '"513"' '"10"' '"20"' '"100"' '"1000"' '"1000000"' \
    '"18446744073709551615"' '"--cards"' '"--pdf"' '"200"' '"--report"' '"--since"' '"2026-02-28"' \
    '"--plan"' '"--player"' '"--games"' '"--until"' '"--until-sure"' \
    >"$work/dict/TasksCommandLineFuzz"
grep -vE 'seed|count|boards|cards|pdf|help|"-h"|200|report|since|2026|plan|player|games|until' "$work/dict/TasksCommandLineFuzz" >"$work/dict/GameOptionsFuzz"
{ cat "$work/dict/GameOptionsFuzz"; printf '%s\n' '"test"' '"-bkg"' '"--help"' '"--version"'; } \
    >"$work/dict/GameCommandLineFuzz"
printf '%s\n' '"/"' '":"' '"\x00"' '"."' '"/etc/xdg"' >"$work/dict/ConfigSearchFuzz"
printf '%s\n' '"$"' '"0x"' '"0X"' '"x"' '"-"' '"+"' '" "' '"2147483647"' '"7FFFFFFF"' >"$work/dict/IntParseFuzz"

printf '%s\n' '"\x09"' '"\x0a"' '"\x0d"' '"richtig"' '"falsch"' '"gepasst"' '"falsch-gepasst"' '"zeit"' \
    '"2026-12-16T14:05:09+01:00"' '"+01:00"' '"Z"' '"."' '"\xef\xbb\xbf"' '"\xc3\xbc"' '"spiel"' '"modus"' \
    '"normal"' '"\xc3\xbcben"' '"reihen "' '"plan "' >"$work/dict/RecordFileFuzz"
cp "$work/dict/RecordFileFuzz" "$work/dict/RecordOverviewFuzz"
printf '%s\n' '" x "' '" + "' '" - "' '" ?? "' '" = "' '"10"' '"20"' '"301"' '"302"' '"101"' '"201"' \
    >>"$work/dict/RecordOverviewFuzz"
printf '%s\n' '"\x00"' '"\x09"' '"\x0a"' '"\x0d"' '"."' '"/"' '" "' '"\xc3\xbc"' '"\xc3"' '"\xf0\x9f\x98\x80"' \
    >"$work/dict/RecordFieldsFuzz"

mkdir -p "$work/artifacts"

# The reading rules work line by line and block by block (blocks of 1 to 255 bytes): inputs of 1 KiB hold
# many of each, and keep the fuzzer fast; longer texts are the unit tests' part. The search order works folder
# by folder: a few hundred bytes of environment hold many.
# Allocation stacks cost the reader targets a tenth of their speed; a finding's input run again on the target
# without this shows them.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
declare -A max_len=([ConfigValueFuzz]=1024 [UserListFuzz]=1024 [ConfigSearchFuzz]=256 [RecordFileFuzz]=2048
    [RecordFieldsFuzz]=512 [RecordOverviewFuzz]=2048)

status=0
regressions=$(cd "$(dirname "$0")/../fuzz/regressions" && pwd)
# The build names its targets, so a new one is run without a change here.
all_targets=$(cat "$build/fuzz/targets.txt")
for target in ${FUZZ_TARGETS:-$all_targets}; do
    binary=$build/fuzz/$target
    if [[ ! -x $binary ]]; then
        echo "fuzz: $binary is missing (configure with -DTAFOLO_FUZZ=ON)" >&2
        exit 1
    fi
    log=$work/$target.log
    if [[ -d $regressions/$target ]]; then
        if ! "$binary" "$regressions/$target"/* >"$log" 2>&1; then
            status=1
            tail -n 40 "$log" >&2
            echo "fuzz: $target fails on a kept input in fuzz/regressions/$target/ (log: $log)" >&2
            continue
        fi
    fi
    echo "fuzz: $target for ${seconds}s"
    # The CPU time beside the wall-clock time: on a shared machine the runs per CPU second tell the speed of
    # the target, the runs per second what this machine gave it.
    TIMEFORMAT='%R %U %S'
    set +e
    # One process per target: no need to reread the corpus folder for what other processes found.
    { time "$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -reload=0 \
        ${max_len[$target]:+-max_len=${max_len[$target]}} \
        -dict="$work/dict/$target" -artifact_prefix="$work/artifacts/$target-" -print_final_stats=1 \
        "$work/corpus/$target" >"$log" 2>&1; } 2>"$work/$target.time"
    rc=$?
    set -e
    if [[ $rc -eq 0 ]]; then
        runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log")
        read -r wall user sys <"$work/$target.time"
        awk -v runs="$runs" -v wall="$wall" -v cpu="$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" 'BEGIN {
            printf "    %d runs in %.0f s: %.0f runs per second, %.0f per CPU second (%.0f%% of a core)\n",
                runs, wall, runs / wall, runs / cpu, 100 * cpu / wall }'
    else
        status=1
        tail -n 40 "$log" >&2
        artifact=$(ls -t "$work/artifacts/$target-"* 2>/dev/null | head -n 1 || true)
        echo "fuzz: $target failed${artifact:+; the input that shows it: $artifact} (log: $log)" >&2
        echo "fuzz: once mended, keep the input in fuzz/regressions/$target/ so that make test runs it" >&2
    fi
done
exit $status
