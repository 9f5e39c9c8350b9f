#!/usr/bin/env bash
# The completion offers, after the options, exactly the commands that `kaldex --help` lists, and
# for an operand the save files of the directory and "-".
# Usage: CheckBashCompletion.sh COMPLETION-FILE KALDEX
set -euo pipefail
completion=$1
kaldex=$2
fail() { echo "CheckBashCompletion: $*" >&2; exit 1; }

# shellcheck source=/dev/null
source "$completion"
listed=$("$kaldex" --help | sed -n '/^Commands/,/^P and Q/s/^  \([a-z]*\) .*/\1/p' | tr '\n' ' ')
[ -n "$listed" ] || fail "kaldex --help lists no commands"

COMP_WORDS=(kaldex --json "")
COMP_CWORD=2
_kaldex
offered="${COMPREPLY[*]:1} "  # after --json itself
[ "$offered" = "$listed" ] || fail "offers '$offered', --help lists '$listed'"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch SAVE0007.KLD notes.txt
COMP_WORDS=(kaldex mul "")
COMP_CWORD=2
_kaldex
[ "${COMPREPLY[*]}" = "SAVE0007.KLD -" ] || fail "an operand gets '${COMPREPLY[*]}'"
echo "CheckBashCompletion: ok"
