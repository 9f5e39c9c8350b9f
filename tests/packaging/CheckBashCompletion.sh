#!/usr/bin/env bash
# The completion offers, after the options, exactly the commands that `kaldex --help` lists; for
# an operand that can be a polynomial the save files of the directory (with no blank after one,
# so that :N can follow, and the locations after the colon) and "-"; for show only save files;
# nothing for a number or after the last operand.
# Usage: CheckBashCompletion.sh COMPLETION-FILE KALDEX
set -euo pipefail
completion=$1
kaldex=$2
fail() { echo "CheckBashCompletion: $*" >&2; exit 1; }

# shellcheck source=/dev/null
source "$completion"
# Outside a completion bash's compopt refuses to run: its options are noted instead.
compopt() { options="$options $*"; }
listed=$("$kaldex" --help | sed -n '/^Commands/,/^P and Q/s/^  \([a-z]*\) .*/\1/p' | tr '\n' ' ')
[ -n "$listed" ] || fail "kaldex --help lists no commands"

# The words as bash splits them (a colon is a word of its own), the last under the cursor.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    options=""
    COMPREPLY=()
    _kaldex
    echo "${COMPREPLY[*]}"
}

after_json=$(offered kaldex --json "")
[ "${after_json#--json --help --version }" = "${listed% }" ] ||
    fail "after --json offers '$after_json', --help lists '$listed'"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch SAVE0007.KLD notes.txt
mkdir saves
# Each row: what is offered | the words, separated by blanks ("" for an empty word).
while IFS='|' read -r expected words; do
    eval "set -- $words"
    got=$(offered "$@")
    [ "$got" = "$expected" ] || fail "'$words' offers '$got', not '$expected'"
done <<'ROWS'
saves SAVE0007.KLD -|kaldex mul ""
saves SAVE0007.KLD -|kaldex mul x ""
|kaldex mul x y ""
saves SAVE0007.KLD -|kaldex --json roots --json ""
saves SAVE0007.KLD -|kaldex roots -- ""
|kaldex roots x ""
|kaldex eval SAVE0007.KLD : 1 ""
|kaldex pow x ""
saves SAVE0007.KLD|kaldex show ""
SAVE0007.KLD|kaldex show S
0 1 2 3 4 5 6 7 8 9 10|kaldex add SAVE0007.KLD :
1 10|kaldex add x SAVE0007.KLD : 1
--json|kaldex roots --j
ROWS

# No blank after a save file's name for a polynomial, so that :N can follow; one for show.
offered kaldex eval SAVE >/dev/null
[[ $options == *nospace* ]] || fail "a blank would follow a save file's name"
offered kaldex show SAVE >/dev/null
[[ $options != *nospace* ]] || fail "show's save file gets no blank"
echo "CheckBashCompletion: ok"
