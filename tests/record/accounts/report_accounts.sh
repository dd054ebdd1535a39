# The teacher's report on a class folder of real accounts: a child's moves are the lines of the files that the
# child's account wrote into the child's own folder; lines max wrote under Lena's name (in a folder "Lena_" of
# his, or in his own folder) are never Lena's, but shown apart under max's account. What the teacher cannot read
# is named, with exit code 1; a folder of blank lines, of endless fields and of more lines than the limit per
# child neither aborts the report under a small address space nor hides what was left out.
source "$(dirname "$0")/accounts_lib.sh"
accounts_init
accounts_group lehrer
accounts_add lena
accounts_add max
accounts_add teacher lehrer
max=${ACCOUNT[max]}
RECORD=$ACCOUNTS_BIN/record_moves
TASKS=$ACCOUNTS_BIN/tafolo-tasks
tab=$'\t'
k=$(accounts_class_folder klasse lehrer)

as_account lena 077 "$RECORD" "$k" Lena 3 >/dev/null 2>&1 || accounts_fail "Lena's moves were not recorded"
maxfile=$(as_account max 022 "$RECORD" "$k" Max 3 2>/dev/null) || accounts_fail "Max's moves were not recorded"
# Forged: max's own lines with Lena's name, in a folder of his that looks like hers and in his own.
as_account max 022 sh -c 'mkdir "$0/Lena_" && sed "s/\tMax\t/\tLena\t/" "$1" >"$0/Lena_/x.tsv" &&
    sed "s/\tMax\t/\tLena\t/" "$1" >"$0/Max/y.tsv"' "$k" "$maxfile" || accounts_fail "max could not plant his files"

report() {
    as_account teacher 022 sh -c 'ulimit -v 800000 && exec "$0" --report "$1"' "$TASKS" "$k" \
        >"$ACCOUNTS_WORK/out" 2>"$ACCOUNTS_WORK/err"
}
report || accounts_fail "report: exit code $?: $(cat "$ACCOUNTS_WORK/err")"
out=$(cat "$ACCOUNTS_WORK/out")
# Lena's three moves, one on each fact, and nothing more.
for fact in "0 x 7" "1 x 7" "2 x 7"; do
    grep -q "^Lena${tab}301${tab}${fact}${tab}1${tab}" <<<"$out" ||
        accounts_fail "Lena's $fact is not her one move: $out"
done
[[ $(grep -c "^Lena${tab}" <<<"$out") -eq 3 ]] || accounts_fail "more lines for Lena than her moves: $out"
grep -q "^Lena (von Konto $max)${tab}301${tab}0 x 7${tab}1${tab}" <<<"$out" ||
    accounts_fail "the forged lines are not shown under max's account: $out"
grep -q "^Max${tab}301${tab}0 x 7${tab}1${tab}" <<<"$out" || accounts_fail "Max's own moves are missing: $out"

# Files that break a reader that trusts them: 64 Mi blank lines, lines of 10 MB fields, and more valid-looking
# lines than the limit per child.
header=$(head -n1 "$maxfile")
line=$(sed -n 2p "$maxfile")
as_account max 022 sh -c '{ echo "$1"; head -c 67108864 /dev/zero | tr "\0" "\n"; } >"$0/Max/leer.tsv" &&
    big=$(head -c 10485760 /dev/zero | tr "\0" x) &&
    { echo "$1"; for i in 1 2 3 4 5; do printf "%s\tMax\t301\t100\t%s\t7\t7\trichtig\t1.0\t1\tnormal\n" \
        "${2%%	*}" "$big"; done; } >"$0/Max/feld.tsv" &&
    { echo "$1"; yes "$2" | head -n 300000; } >"$0/Max/viel.tsv"' "$k" "$header" "$line" ||
    accounts_fail "max could not write his files"
report
code=$?
[[ $code -eq 0 ]] || accounts_fail "report over the bombs: exit code $code: $(head -c 2000 "$ACCOUNTS_WORK/err")"
err=$(cat "$ACCOUNTS_WORK/err")
grep -q "^tafolo-tasks: Max/leer.tsv: 67108864 Zeilen übersprungen$" <<<"$err" ||
    accounts_fail "the blank lines are not named: $err"
grep -q "^tafolo-tasks: Max/feld.tsv: 5 Zeilen übersprungen$" <<<"$err" ||
    accounts_fail "the lines of 10 MB fields are not named: $err"
grep -q "^tafolo-tasks: Max/viel.tsv: über der Grenze von 64 MB je Kind, [0-9]* Zeilen übersprungen$" <<<"$err" ||
    accounts_fail "the lines beyond the limit are not named: $err"
grep -q "^Lena${tab}301${tab}0 x 7${tab}1${tab}" "$ACCOUNTS_WORK/out" || accounts_fail "Lena is gone from the report"

# What the teacher may not read: a file of max's for himself alone, then his whole folder.
as_account max 022 sh -c 'cp "$1" "$0/Max/privat.tsv" && chmod 600 "$0/Max/privat.tsv"' "$k" "$maxfile"
report
code=$?
[[ $code -eq 1 ]] || accounts_fail "an unreadable file gives exit code $code"
grep -q "^tafolo-tasks: Max/privat.tsv: nicht lesbar (Keine Berechtigung)$" "$ACCOUNTS_WORK/err" ||
    accounts_fail "the unreadable file is not named: $(cat "$ACCOUNTS_WORK/err")"
as_account max 022 chmod 700 "$k/Max"
report
code=$?
[[ $code -eq 1 ]] || accounts_fail "an unreadable folder gives exit code $code"
grep -q "^tafolo-tasks: Max: Ordner nicht lesbar (Keine Berechtigung)$" "$ACCOUNTS_WORK/err" ||
    accounts_fail "the unreadable folder is not named: $(cat "$ACCOUNTS_WORK/err")"
grep -q "^Lena${tab}301${tab}0 x 7${tab}1${tab}" "$ACCOUNTS_WORK/out" || accounts_fail "Lena is gone from the report"
echo "PASS: the teacher's report credits each child with the lines of the child's own account and folder, shows" \
    "forged lines apart, names what it cannot read (exit 1) and survives hostile files"
