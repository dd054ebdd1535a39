# The class folder of the README on real accounts: two children (lena and max) and a teacher in the teachers'
# group. Each child's moves are recorded whatever its umask, the teacher reads them, and the other child can
# neither read nor delete them; whatever max plants under Lena's name, Lena's record goes to a folder of her own
# beside it, max cannot read it, and nothing is written outside the class folder; make_class_folder runs as a
# child.
source "$(dirname "$0")/accounts_lib.sh"
accounts_init
accounts_group lehrer
accounts_add lena
accounts_add max
accounts_add teacher lehrer
lena=${ACCOUNT[lena]} max=${ACCOUNT[max]} lehrer=${ACCOUNT[lehrer]}
RECORD=$ACCOUNTS_BIN/record_moves
TASKS=$ACCOUNTS_BIN/tafolo-tasks
tab=$'\t'

# expect_private FILE: the file is the record of three moves of Lena's, the teacher reads it (also through
# --report on the class folder), max can neither read nor delete it.
expect_private() {
    local file=$1 root=$2
    [[ $(stat -c '%a %U %G' "$file") == "640 $lena $lehrer" ]] ||
        accounts_fail "$file: $(stat -c '%a %U %G' "$file"), not 640 $lena $lehrer"
    local lines
    lines=$(as_account teacher 022 cat "$file") || accounts_fail "the teacher cannot read $file"
    [[ $(grep -c "${tab}Lena${tab}301${tab}" <<<"$lines") -eq 3 ]] ||
        accounts_fail "the teacher does not read three moves in $file: $lines"
    as_account teacher 022 "$TASKS" --report "$root" 2>/dev/null | grep -q "^Lena${tab}301${tab}" ||
        accounts_fail "the teacher's report on $root has no line of Lena's"
    as_account max 022 cat "$file" >/dev/null 2>&1 && accounts_fail "max reads $file"
    as_account max 022 rm -f "$file" 2>/dev/null
    [[ -f $file ]] || accounts_fail "max deleted $file"
    as_account max 022 ls "$(dirname "$file")" >/dev/null 2>&1 && accounts_fail "max lists $(dirname "$file")"
    return 0
}

# Every umask a child's account may have: the folder keeps the class folder's group and its set-group-ID bit.
for mask in 022 027 077; do
    root=$(accounts_class_folder "klasse-$mask" lehrer) || exit 1
    file=$(as_account lena "$mask" "$RECORD" "$root" Lena 2>"$ACCOUNTS_WORK/err") ||
        accounts_fail "umask $mask: nothing recorded: $(cat "$ACCOUNTS_WORK/err")"
    [[ -s $ACCOUNTS_WORK/err ]] && accounts_fail "umask $mask: a message on a plain first game: $(cat "$ACCOUNTS_WORK/err")"
    [[ $(dirname "$file") == "$root/Lena" ]] || accounts_fail "umask $mask: recorded in $file"
    [[ $(stat -c '%a %U %G' "$root/Lena") == "2750 $lena $lehrer" ]] ||
        accounts_fail "umask $mask: Lena's folder is $(stat -c '%a %U %G' "$root/Lena")"
    expect_private "$file" "$root"
    # The next run goes into the same folder, without a word.
    again=$(as_account lena "$mask" "$RECORD" "$root" Lena 2>"$ACCOUNTS_WORK/err") ||
        accounts_fail "umask $mask: the second run recorded nothing: $(cat "$ACCOUNTS_WORK/err")"
    [[ $(dirname "$again") == "$root/Lena" && ! -s $ACCOUNTS_WORK/err ]] ||
        accounts_fail "umask $mask: the second run went to $again: $(cat "$ACCOUNTS_WORK/err")"
    echo "ok: umask $mask, the teacher reads Lena's record and max cannot"
done

# A class folder set up wrongly, or not there: nothing is recorded, and the message names the cause.
mkdir -m 0700 "$ACCOUNTS_WORK/closed"
install -d -o root -g "$lehrer" -m 3753 "$ACCOUNTS_WORK/closed/klasse"
install -d -o root -g "$lehrer" -m 2755 "$ACCOUNTS_WORK/read-only"
declare -A cause=(
    ["$ACCOUNTS_WORK/missing/klasse"]="Den Klassenordner $ACCOUNTS_WORK/missing/klasse gibt es nicht. Ist das Laufwerk des Schulservers nicht verbunden?"
    ["$ACCOUNTS_WORK/closed/klasse"]="$ACCOUNTS_WORK/closed/klasse: Dieses Konto ($lena) darf den Ordner nicht öffnen."
    ["$ACCOUNTS_WORK/read-only"]="$ACCOUNTS_WORK/read-only: Dieses Konto ($lena) darf darin keinen Ordner anlegen."
)
for root in "${!cause[@]}"; do
    as_account lena 022 "$RECORD" "$root" Lena >/dev/null 2>"$ACCOUNTS_WORK/err" &&
        accounts_fail "$root: recorded although it should not be"
    [[ $(cat "$ACCOUNTS_WORK/err") == "Der Lernstand kann nicht gespeichert werden: ${cause[$root]}" ]] ||
        accounts_fail "$root: the message is: $(cat "$ACCOUNTS_WORK/err")"
done
[[ ! -e $ACCOUNTS_WORK/missing ]] || accounts_fail "the missing class folder was made"
echo "ok: a missing or wrongly set up class folder is said as it is"

# What max plants as "Lena" before Lena's first game, and what the message says of it.
plant() {
    local root=$1 form=$2 home=$ACCOUNTS_WORK/home/lena
    case $form in
    "folder of max's") as_account max 022 mkdir "$root/Lena" ;;
    "folder open to all") as_account max 022 sh -c 'mkdir "$1" && chmod 0777 "$1"' _ "$root/Lena" ;;
    "folder given to max's group") as_account max 022 sh -c 'mkdir "$1" && chgrp "$2" "$1" && chmod 2777 "$1"' _ \
        "$root/Lena" "$max" ;;
    "link to max's folder") as_account max 022 ln -s Max "$root/Lena" ;;
    "link to /etc") as_account max 022 ln -s /etc "$root/Lena" ;;
    "link to Lena's home") as_account max 022 ln -s "$home" "$root/Lena" ;;
    "pipe") as_account max 022 mkfifo "$root/Lena" ;;
    "file") as_account max 022 sh -c ': >"$1"' _ "$root/Lena" ;;
    # What an earlier writer left under umask 077: Lena's own folder, without the bit that hands the group on.
    "folder without the group's bit") install -d -o "$lena" -g "$lehrer" -m 0750 "$root/Lena" && chmod g-s "$root/Lena" ;;
    esac
}
declare -A said=(
    ["folder of max's"]="gehört dem Konto $max"
    ["folder open to all"]="gehört dem Konto $max"
    ["folder given to max's group"]="gehört dem Konto $max"
    ["link to max's folder"]="Verknüpfung"
    ["link to /etc"]="Verknüpfung"
    ["link to Lena's home"]="Verknüpfung"
    ["pipe"]="ist kein Ordner"
    ["file"]="Datei"
    ["folder without the group's bit"]="Gruppe des Klassenordners"
)
n=0
for form in "folder of max's" "folder open to all" "folder given to max's group" "link to max's folder" \
    "link to /etc" "link to Lena's home" "pipe" "file" "folder without the group's bit"; do
    ((++n))
    root=$(accounts_class_folder "planted-$n" lehrer) || exit 1
    as_account max 022 sh -c 'mkdir "$1/Max" && echo x >"$1/Max/notiz"' _ "$root" || accounts_fail "max's folder"
    plant "$root" "$form" || accounts_fail "$form: could not be planted"
    before=$(stat -c '%F %U %G %a' "$root/Lena")
    marker=$ACCOUNTS_WORK/marker-$n
    touch "$marker"
    file=$(as_account lena 077 "$RECORD" "$root" Lena 2>"$ACCOUNTS_WORK/err") ||
        accounts_fail "$form: nothing recorded: $(cat "$ACCOUNTS_WORK/err")"
    message=$(cat "$ACCOUNTS_WORK/err")
    [[ $(dirname "$file") == "$root/Lena~$lena" ]] || accounts_fail "$form: recorded in $file"
    [[ $message == *"Lernstand von Lena wird im neuen Ordner $root/Lena~$lena gespeichert"* &&
        $message == *"${said[$form]}"* && $message == *"Er bleibt, wie er ist."* ]] ||
        accounts_fail "$form: the message does not say what happened: $message"
    [[ $(stat -c '%F %U %G %a' "$root/Lena") == "$before" ]] || accounts_fail "$form: the planted Lena was changed"
    [[ $(stat -c '%a %U %G' "$root/Lena~$lena") == "2750 $lena $lehrer" ]] ||
        accounts_fail "$form: Lena's new folder is $(stat -c '%a %U %G' "$root/Lena~$lena")"
    expect_private "$file" "$root"
    outside=$(find /etc -xdev -user "$lena" 2>/dev/null
        find "$ACCOUNTS_WORK/home/lena" "$root/Max" -newer "$marker" 2>/dev/null)
    [[ -z $outside ]] || accounts_fail "$form: written outside the class folder: $outside"
    # The next run finds Lena's own folder again.
    again=$(as_account lena 022 "$RECORD" "$root" Lena 2>/dev/null) || accounts_fail "$form: second run failed"
    [[ $(dirname "$again") == "$root/Lena~$lena" ]] || accounts_fail "$form: the second run went to $again"
    echo "ok: $form: Lena's record is in a folder of her own, private, and the message says why"
done

# max knows the other name too and plants both: Lena gets a folder whose name nobody could guess ahead.
root=$(accounts_class_folder planted-both lehrer) || exit 1
as_account max 022 sh -c 'mkdir "$1/Lena" "$1/Lena~$2"' _ "$root" "$lena" || accounts_fail "could not plant both"
file=$(as_account lena 077 "$RECORD" "$root" Lena 2>"$ACCOUNTS_WORK/err") ||
    accounts_fail "both planted: nothing recorded: $(cat "$ACCOUNTS_WORK/err")"
folder=$(dirname "$file")
[[ $folder == "$root/Lena~$lena-"?????? ]] || accounts_fail "both planted: recorded in $file"
grep -q "im neuen Ordner $folder gespeichert" "$ACCOUNTS_WORK/err" || accounts_fail "both planted: $(cat "$ACCOUNTS_WORK/err")"
expect_private "$file" "$root"
echo "ok: both names planted: Lena's record is in a folder of her own that could not be guessed"

# The generator of class folders works under a child's account too, and the teacher reads every child it made.
root=$(accounts_class_folder generated lehrer) || exit 1
as_account lena 077 "$ACCOUNTS_BIN/make_class_folder" "$root" 3 90 6 1 2026-12-16 ||
    accounts_fail "make_class_folder failed under a child's account"
players=$(as_account teacher 022 "$TASKS" --report "$root" | tail -n +2 | cut -f1 | sort -u | tr '\n' ' ')
[[ $players == "Ben Lena Mia " ]] || accounts_fail "the teacher's report on the generated class names: $players"
echo "ok: make_class_folder as a child, the teacher reads all three children"
echo "PASS: the class folder of the README on real accounts"
