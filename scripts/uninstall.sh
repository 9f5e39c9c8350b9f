#!/usr/bin/env bash
# Removes what `make install` put in place, as its record lists it (one path a line, without
# DESTDIR: give the same DESTDIR as to the install), then the directories that belong to kaldex
# alone once they are empty, then the record itself.
# Usage: [DESTDIR=dir] uninstall.sh RECORD
set -euo pipefail
record=${1:?usage: uninstall.sh RECORD}
destdir=${DESTDIR:-}
if [ ! -f "$record" ]; then
    echo "kaldex: no record of an install in $record (make install writes it)" >&2
    exit 1
fi
# The record's last line has no line end.
paths=()
while IFS= read -r path || [ -n "$path" ]; do
    [ -n "$path" ] && paths+=("$destdir$path")
done < "$record"
for path in "${paths[@]}"; do
    if [ -e "$path" ] || [ -L "$path" ]; then
        rm -f -- "$path"
        echo "-- Removed: $path"
    fi
done
# share/kaldex and share/doc/kaldex; bin/, man1/ and the like are shared with other programs.
for path in "${paths[@]}"; do
    directory=$(dirname -- "$path")
    if [ "$(basename -- "$directory")" = kaldex ] && [ -d "$directory" ]; then
        rmdir --ignore-fail-on-non-empty -- "$directory"
    fi
done
rm -f -- "$record"
