# Plans in the class folder of the README on real accounts: a teacher's plan counts for the children; a plan
# a child plants (a plans folder of their own, their own plan, a link to a folder of theirs) counts for nobody,
# and the teacher's plans folder cannot be moved away by a child.
source "$(dirname "$0")/accounts_lib.sh"
accounts_init
install -m 0755 "${READ_PLANS:?the plan reader}" "$ACCOUNTS_BIN/" || accounts_fail "cannot install read_plans"
accounts_group lehrer
accounts_add lena
accounts_add max
accounts_add teacher lehrer
TASKS=$ACCOUNTS_BIN/tafolo-tasks
READ=$ACCOUNTS_BIN/read_plans

# The teacher's plan, whatever the teacher's umask: Lena and max both see it; without the plans folder the
# teacher is told who makes it.
root=$(accounts_class_folder bare lehrer) || exit 1
as_account teacher 022 "$TASKS" --plan "$root" --kind 301 --games 3 --until 2099-01-08 >/dev/null 2>"$ACCOUNTS_WORK/err" &&
    accounts_fail "a plan written where the teachers may not write"
grep -q "Administrator" "$ACCOUNTS_WORK/err" || accounts_fail "the message: $(cat "$ACCOUNTS_WORK/err")"
root=$(accounts_class_folder klasse lehrer) || exit 1
# As the README sets it up: the plans folder made once by the administrator, written by the teachers' group.
install -d -o root -g "${ACCOUNT[lehrer]}" -m 2775 "$root/Wochenplan.d" || accounts_fail "install -d Wochenplan.d failed"
as_account teacher 077 "$TASKS" --plan "$root" --kind 301 --tables 3,6 --games 3 --until 2099-01-08 >/dev/null ||
    accounts_fail "the teacher cannot write a plan"
as_account teacher 077 "$TASKS" --plan "$root" --player Lena --kind 301 --until-sure --until 2099-01-08 >/dev/null ||
    accounts_fail "the teacher cannot write Lena's plan"
for child in lena max; do
    seen=$(as_account "$child" 022 "$READ" "$root") || accounts_fail "$child cannot read the plans"
    [[ $seen == $'plan klasse-2099-01-08 Klasse\nplan lena-2099-01-08 Lena' ]] ||
        accounts_fail "$child sees: $seen"
done
# The sticky class folder keeps a child from moving the teacher's plans away to plant others.
as_account max 022 mv "$root/Wochenplan.d" "$root/weg" 2>/dev/null && accounts_fail "max moved the plans folder"
as_account max 022 sh -c 'echo x >"$1/Wochenplan.d/max.plan"' _ "$root" 2>/dev/null &&
    accounts_fail "max wrote into the plans folder"
# Lena's progress, from her own record in the class folder she may pass through but not list: three facts
# asked, none sure yet.
as_account lena 022 "$ACCOUNTS_BIN/record_moves" "$root" Lena >/dev/null || accounts_fail "Lena's moves not recorded"
stand=$(as_account lena 022 "$READ" "$root" Lena | grep '^stand ')
[[ $stand == "stand noch 3 Aufgaben, bis alles sicher ist" ]] || accounts_fail "Lena's progress: $stand"
echo "ok: the teacher's plans count for both children, neither can change them, Lena's progress is her record's"

plant() {
    local as=$1 root=$2
    as_account "$as" 022 sh -c 'mkdir "$1/Wochenplan.d" && printf "tafolo-wochenplan 1\nkind: Lena\nart: 301\nziel: 1 Spiele\nbis: 2099-01-08\n" >"$1/Wochenplan.d/frei.plan"' _ "$root" ||
        accounts_fail "$as could not plant a plan"
}
# A plans folder max made in a class folder without one: nobody's plan, though its group is the teachers'.
root=$(accounts_class_folder planted lehrer) || exit 1
plant max "$root"
[[ $(stat -c %G "$root/Wochenplan.d") == "${ACCOUNT[lehrer]}" ]] || accounts_fail "the planted folder's group is not the teachers'"
seen=$(as_account lena 022 "$READ" "$root")
[[ $seen == "refused Wochenplan.d: gehört keinem Konto der Lehrer" ]] || accounts_fail "max's planted plan: $seen"
# Lena's own plan, as she might wish it: not hers to set.
root=$(accounts_class_folder own lehrer) || exit 1
plant lena "$root"
seen=$(as_account lena 022 "$READ" "$root")
[[ $seen == "refused Wochenplan.d: gehört dem Konto, das spielt" ]] || accounts_fail "Lena's own plan: $seen"
# A link to a folder of max's.
root=$(accounts_class_folder linked lehrer) || exit 1
as_account max 022 sh -c 'mkdir -p "$2/p" && printf "tafolo-wochenplan 1\nart: 301\nziel: 1 Spiele\nbis: 2099-01-08\n" >"$2/p/frei.plan" && ln -s "$2/p" "$1/Wochenplan.d"' _ "$root" "$ACCOUNTS_WORK/home/max" ||
    accounts_fail "max could not plant a link"
seen=$(as_account lena 022 "$READ" "$root")
[[ $seen == "refused Wochenplan.d: eine Verknüpfung" ]] || accounts_fail "the linked plans: $seen"
echo "ok: plans planted by a child count for nobody"
echo "PASS: plans in a class folder on real accounts"
