#!/usr/bin/env bash
# Fails when a folder under src/ includes a folder that stands later in the ladder below, or one
# the ladder does not name. Each folder may include itself and the folders before it, so the
# folders' include graph has no cycle. A folder named here need not exist yet.
set -euo pipefail
cd "$(dirname "$0")/../src"

ladder=(store text console ui entry arith calculus generate roots graph files cli shell main)

rank() {
    local i
    for i in "${!ladder[@]}"; do
        if [ "${ladder[$i]}" = "$1" ]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

status=0
while IFS= read -r file; do
    case "$file" in
        */*) from=${file%%/*} ;;
        *) from=main ;;  # main.cpp stands at the top
    esac
    fromRank=$(rank "$from")
    if [ "$fromRank" -lt 0 ]; then
        echo "check-layers: $file: folder $from is not on the ladder in scripts/check-layers.sh"
        status=1
        continue
    fi
    while IFS= read -r included; do
        to=${included%%/*}
        toRank=$(rank "$to")
        if [ "$toRank" -lt 0 ] || [ "$toRank" -gt "$fromRank" ]; then
            echo "check-layers: $file includes $included: $to does not stand below $from"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)

[ "$status" -eq 0 ] && echo "check-layers: the folders form a ladder: ${ladder[*]}"
exit "$status"
