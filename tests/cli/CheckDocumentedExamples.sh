#!/usr/bin/env bash
# The command-line examples of the README and of the man page print what they show: each line
# "$ kaldex ..." (or a pipe into kaldex) in an example block is run, and its output must be the
# lines that follow it up to the next command or the end of the block. An expected line that
# ends in "..." stands for any line that begins with what comes before the dots.
# Usage: CheckDocumentedExamples.sh SOURCE_DIR KALDEX
set -euo pipefail
source_dir=$(realpath "$1")
kaldex=$(realpath "$2")
fail() { echo "CheckDocumentedExamples: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexec "%s" "$@"\n' "$kaldex" > "$work/bin/kaldex"
chmod +x "$work/bin/kaldex"
# The save file the man page's example multiplies from: f = x - 1 in location 1, g = 5 in 2.
printf '2\r\n1\r\n1\r\n-1\r\n1\r\n2\r\n0\r\n5\r\n' > "$work/SAVE0001.KLD"

# Each example as a record: the command, then its expected lines, then a line "\0END".
{
    # README: indented blocks, "    $ " lines; a line ending in \ goes on, so it is left out.
    awk '/^    \$ / { if (cmd) print "\001END"; cmd = ""
                     line = substr($0, 7)
                     if (line ~ /kaldex/ && line !~ /\\$/) { cmd = line; print line } ; next }
         /^    / && cmd { print substr($0, 5); next }
         { if (cmd) print "\001END"; cmd = "" }
         END { if (cmd) print "\001END" }' "$source_dir/README.md"
    # The man page: lines of its no-fill blocks, with roff's \- and \e written out.
    awk '/^\.nf/ { nf = 1; next } /^\.fi/ { if (cmd) print "\001END"; nf = 0; cmd = ""; next }
         !nf { next }
         /^\$ / { if (cmd) print "\001END"; cmd = ""
                  line = substr($0, 3)
                  if (line ~ /kaldex/) { cmd = line; print line }; next }
         cmd { print }' "$source_dir/doc/kaldex.1" | sed -e 's/\\-/-/g' -e 's/\\e/\\/g'
} > "$work/examples"

count=0
command=""
expected=()
check() {
    local actual status
    status=0
    actual=$(cd "$work" && PATH="$work/bin:$PATH" bash -c "$command" 2>&1) || status=$?
    [ "$status" -eq 0 ] || fail "'$command' exited with $status: $actual"
    mapfile -t lines <<< "$actual"
    [ -n "$actual" ] || lines=()
    [ "${#lines[@]}" -eq "${#expected[@]}" ] ||
        fail "'$command' printed ${#lines[@]} lines, the example shows ${#expected[@]}:
$actual"
    local i
    for i in "${!expected[@]}"; do
        local want=${expected[$i]} got=${lines[$i]}
        if [[ $want == *... ]]; then
            [[ $got == "${want%...}"* ]] || fail "'$command' line $((i + 1)): '$got', not '$want'"
        else
            [ "$got" = "$want" ] || fail "'$command' line $((i + 1)): '$got', not '$want'"
        fi
    done
    count=$((count + 1))
}
while IFS= read -r line; do
    if [ "$line" = $'\001END' ]; then
        check
        command=""
        expected=()
    elif [ -z "$command" ]; then
        command=$line
    else
        expected+=("$line")
    fi
done < "$work/examples"
[ "$count" -gt 0 ] || fail "no examples found"
echo "CheckDocumentedExamples: ok ($count examples)"
