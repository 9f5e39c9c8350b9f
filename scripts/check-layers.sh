#!/usr/bin/env bash
# Fails when a folder under src/ includes a folder that stands later in the ladder below, or one
# the ladder does not name. Each folder may include itself and the folders before it, so the
# folders' include graph has no cycle. A folder named here need not exist yet. Also fails on a
# FLINT or Arb header included outside the root finder's part, which is loaded on first use.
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

# The root finder's libraries (FLINT, Arb) are loaded with their part of the program, on first
# use: only that part's files (roots/RootFinderModule.txt and its entry) may include their
# headers, directly or through a header of ours that does.
flintHeader='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(flint/|arb|acb|arf|mag|fmpz|fmpq|fexpr|calcium)'
moduleFiles=$(grep -v '^#' roots/RootFinderModule.txt; echo roots/RootFinderModule.cpp)
bearing=$(grep -lE "$flintHeader" $(find . -name '*.h' | sed 's|^\./||') || true)
while :; do
    more=$bearing
    for header in $(find . -name '*.h' | sed 's|^\./||'); do
        grep -qxF "$header" <<< "$more" && continue
        while IFS= read -r included; do
            if grep -qxF "$included" <<< "$bearing"; then
                more=$more$'\n'$header
                break
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$header")
    done
    [ "$more" = "$bearing" ] && break
    bearing=$more
done
while IFS= read -r file; do
    grep -qxF "$file" <<< "$moduleFiles" && continue
    if grep -qE "$flintHeader" "$file"; then
        echo "check-layers: $file includes a FLINT or Arb header outside the root finder's part" \
            "(roots/RootFinderModule.txt)"
        status=1
    fi
    while IFS= read -r included; do
        if grep -qxF "$included" <<< "$bearing"; then
            echo "check-layers: $file includes $included, which brings FLINT or Arb, outside the" \
                "root finder's part (roots/RootFinderModule.txt): call it through" \
                "roots/RootFinderLibrary.h"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.cpp' | sed 's|^\./||' | sort)

[ "$status" -eq 0 ] && echo "check-layers: the folders form a ladder: ${ladder[*]}; FLINT and Arb only in the root finder's part"
exit "$status"
