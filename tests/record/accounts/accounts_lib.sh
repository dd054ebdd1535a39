# Real accounts for tests of the record on a school's server: children and a teacher made with useradd, a class
# folder set up as the README says, and commands run under an account with a chosen umask. Needs root; without
# it a test says so and is skipped (exit code 77). Every account and group is made with a name of this run's own
# and removed when the script ends, also when it fails or is interrupted; accounts left by a run that was killed
# outright are removed by the next one.
#
#   source accounts_lib.sh
#   accounts_init                      # work folder $ACCOUNTS_WORK, the programs in $ACCOUNTS_BIN
#   accounts_group lehrer              # a group; its real name is ${ACCOUNT[lehrer]}
#   accounts_add lena; accounts_add max; accounts_add teacher lehrer
#   k=$(accounts_class_folder klasse3b lehrer) || exit 1   # install -d -o root -g <lehrer> -m 3753
#   as_account lena 077 "$ACCOUNTS_BIN/record_moves" "$k" Lena
set -uo pipefail

# The comment every account and group of these tests carries, with the process that made it.
readonly ACCOUNTS_MARK="tafolo test account"
declare -gA ACCOUNT=()
ACCOUNTS_USERS=()
ACCOUNTS_GROUPS=()
ACCOUNTS_WORK=

accounts_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

accounts_skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# Accounts of earlier runs whose process is gone: a run killed by a time-out cannot clean up after itself.
accounts_remove_stale() {
    local name rest pid
    while IFS=: read -r name _ _ _ rest; do
        [[ $rest == "$ACCOUNTS_MARK "* ]] || continue
        pid=${rest#"$ACCOUNTS_MARK "}
        pid=${pid%%:*}
        [[ $pid =~ ^[0-9]+$ ]] && ! kill -0 "$pid" 2>/dev/null || continue
        userdel "$name" >/dev/null 2>&1
    done </etc/passwd
    while IFS=: read -r name _ _ _; do
        [[ $name =~ ^tf([0-9]+)g[a-z]+$ ]] || continue
        kill -0 "${BASH_REMATCH[1]}" 2>/dev/null || groupdel "$name" >/dev/null 2>&1
    done </etc/group
}

accounts_cleanup() {
    local name
    for name in "${ACCOUNTS_USERS[@]}"; do
        userdel "$name" >/dev/null 2>&1 || echo "could not remove the test account $name" >&2
    done
    for name in "${ACCOUNTS_GROUPS[@]}"; do
        groupdel "$name" >/dev/null 2>&1 || echo "could not remove the test group $name" >&2
    done
    [[ -n $ACCOUNTS_WORK ]] && rm -rf "$ACCOUNTS_WORK"
}

# useradd and groupadd wait for the lock on /etc/passwd only a while: other tests may make accounts at the same
# time.
accounts_retry() {
    local try
    for try in 1 2 3 4 5 6 7 8 9 10; do
        "$@" && return 0
        sleep 1
    done
    return 1
}

accounts_init() {
    [[ $(id -u) -eq 0 ]] || accounts_skip "the tests with real accounts make children's and teachers' accounts" \
        "with useradd and run the writer under them: run them as root (as CI does)"
    local tool
    for tool in useradd userdel groupadd groupdel setpriv install; do
        command -v "$tool" >/dev/null || accounts_skip "$tool is missing"
    done
    trap accounts_cleanup EXIT
    trap 'exit 130' INT TERM HUP
    accounts_remove_stale
    ACCOUNTS_WORK=$(mktemp -d /tmp/tafolo-accounts.XXXXXX) || accounts_fail "no work folder"
    chmod 0755 "$ACCOUNTS_WORK"
    mkdir -m 0755 "$ACCOUNTS_WORK/bin" "$ACCOUNTS_WORK/home"
    # The programs where every account may run them, whatever the modes of the build folder.
    local program
    for program in "${RECORD_MOVES:-}" "${TAFOLO_TASKS:-}" "${MAKE_CLASS_FOLDER:-}"; do
        [[ -z $program ]] && continue
        [[ -x $program ]] || accounts_fail "program missing: $program"
        install -m 0755 "$program" "$ACCOUNTS_WORK/bin/"
    done
    ACCOUNTS_BIN=$ACCOUNTS_WORK/bin
}

# accounts_group ROLE: a group of this run; ${ACCOUNT[ROLE]} is its name.
accounts_group() {
    local name="tf$$g$1"
    accounts_retry groupadd "$name" || accounts_fail "groupadd $name failed"
    ACCOUNTS_GROUPS+=("$name")
    ACCOUNT[$1]=$name
}

# accounts_add ROLE [GROUP ROLE...]: an account with its own group and a home folder; ${ACCOUNT[ROLE]} is its
# name.
accounts_add() {
    local role=$1
    shift
    local name="tf$$$role" groups=() group
    for group in "$@"; do
        groups+=("${ACCOUNT[$group]}")
    done
    local joined
    joined=$(IFS=,; echo "${groups[*]}")
    accounts_retry useradd --create-home --home-dir "$ACCOUNTS_WORK/home/$role" --shell /bin/sh --user-group \
        --comment "$ACCOUNTS_MARK $$" ${joined:+--groups "$joined"} "$name" ||
        accounts_fail "useradd $name failed"
    ACCOUNTS_USERS+=("$name")
    ACCOUNT[$role]=$name
}

# accounts_class_folder NAME GROUPROLE: the class folder as the README sets it up; prints its path. It runs in
# a subshell when its path is taken: the caller exits when it fails.
accounts_class_folder() {
    local folder="$ACCOUNTS_WORK/$1"
    install -d -o root -g "${ACCOUNT[$2]}" -m 3753 "$folder" || accounts_fail "install -d $folder failed"
    echo "$folder"
}

# as_account ROLE UMASK COMMAND...: the command under the account, its groups and umask, in a plain environment.
as_account() {
    local name=${ACCOUNT[$1]} mask=$2
    shift 2
    setpriv --reuid="$name" --regid="$name" --init-groups -- \
        env -i HOME="$ACCOUNTS_WORK/home/${name#tf$$}" PATH=/usr/bin:/bin LANG=C.UTF-8 LOGNAME="$name" \
        XDG_CONFIG_HOME=/nonexistent XDG_CONFIG_DIRS=/nonexistent \
        sh -c 'umask "$0" && cd / && exec "$@"' "$mask" "$@"
}
