#!/usr/bin/env bash
# The README's recipe for a batch too large for one machine: GNU parallel cuts standard input
# into blocks of whole lines, runs kaldex on each and keeps their order; the output is that of
# a single run, byte for byte, refused, blank and comment lines included.
# Usage: CheckParallelRecipe.sh KALDEX
set -euo pipefail
kaldex=$(realpath "$1")
fail() { echo "CheckParallelRecipe: $*" >&2; exit 1; }
command -v parallel >/dev/null || fail "GNU parallel is not installed (scripts/ensure-deps.sh)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work  # parallel keeps its own files there
cd "$work"
# 3,000 lines: polynomials of degree 1 to 4, some refused, some blank or comments.
awk 'BEGIN {
    for (k = 1; k <= 3000; k++) {
        if (k % 97 == 0) print "x^^" k
        else if (k % 89 == 0) print ""
        else if (k % 83 == 0) print "# comment " k
        else print "x^" (k % 4 + 1) " - " (k % 13) "x + " (k % 7 - 3)
    }
}' > polynomials.txt

for command in "roots -" "--json roots -" "eval - 0.5 2"; do
    # shellcheck disable=SC2086
    "$kaldex" $command < polynomials.txt > single.txt 2>/dev/null || true
    # As the README has it, with two jobs at once on this machine so that the order is kept.
    # shellcheck disable=SC2086
    parallel --will-cite --pipe --keep-order -N 250 -j 2 -S : "$kaldex" $command < polynomials.txt \
        > parallel.txt 2>/dev/null || true
    [ -s single.txt ] || fail "kaldex $command wrote nothing"
    if [[ $command == --json* ]]; then
        # The line numbers count from 1 in each block: everything else is the same.
        sed -i 's/,"line":[0-9]*}$/}/' single.txt parallel.txt
    fi
    cmp -s single.txt parallel.txt || fail "kaldex $command: parallel's output differs from one run's"
done
# Line for line: two values for each line answered, refused ones as empty lines.
answered=$(grep -cv '^[[:blank:]]*\(#.*\)\{0,1\}$' polynomials.txt)
[ "$(wc -l < parallel.txt)" -eq $((2 * answered)) ] ||
    fail "eval wrote $(wc -l < parallel.txt) lines for $answered lines answered"
echo "CheckParallelRecipe: ok"
