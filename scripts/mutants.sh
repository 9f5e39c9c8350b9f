#!/usr/bin/env bash
# The mutation pass: applies each mutant of the list alone (a snippet of one source line replaced
# by another), rebuilds the unit tests incrementally in a build directory of their own, runs them,
# puts the source back and says whether a test failed (killed) or all passed (survived). The
# source is put back however the script ends, Ctrl-C included.
#
#   scripts/mutants.sh [--check] [NAME...]
#
# NAME...  only the mutants of these names (all of them otherwise)
# --check  only see that every mutant applies: its snippet stands exactly once in its file
#
# JOBS (default 3) is the build's parallelism, MUTANTS the list (scripts/mutants.txt), BUILD the
# build directory (build/mutants: the release build of the unit tests, apart from make test's).
# The exit status is 0 when every mutant applied and built, whether killed or not.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-3}
list=${MUTANTS:-$root/scripts/mutants.txt}
build=${BUILD:-$root/build/mutants}
tests=$build/tests/kaldex_tests
check=false
wanted=()
for arg in "$@"; do
    case $arg in
        --check) check=true ;;
        -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) wanted+=("$arg") ;;
    esac
done

# The list: records separated by empty lines, each with the lines "name: ", "file: " (from the
# repository's top), "from: " and "to: ", whose values run to the end of the line as they stand;
# \n in from and to stands for a line break, for a snippet that needs the line before it to be
# unique.
names=() files=() froms=() tos=()
name='' file='' from='' to='' have_to=false
end_record() {
    if [[ -z $name && -z $file && -z $from ]]; then return; fi
    if [[ -z $name || -z $file || -z $from ]] || ! $have_to; then
        echo "mutants: a record of $list lacks a name, file, from or to line (near '$name')" >&2
        exit 2
    fi
    names+=("$name") files+=("$file") froms+=("${from//\\n/$'\n'}") tos+=("${to//\\n/$'\n'}")
    name='' file='' from='' to='' have_to=false
}
while IFS= read -r line || [[ -n $line ]]; do
    case $line in
        '#'*) ;;
        '') end_record ;;
        'name: '*) name=${line#name: } ;;
        'file: '*) file=${line#file: } ;;
        'from: '*) from=${line#from: } ;;
        'to: '* | 'to:') to=${line#to:} to=${to# } have_to=true ;;
        *) echo "mutants: cannot read this line of $list: $line" >&2; exit 2 ;;
    esac
done <"$list"
end_record

selected=()
for i in "${!names[@]}"; do
    if ((${#wanted[@]} == 0)) || [[ " ${wanted[*]} " == *" ${names[i]} "* ]]; then
        selected+=("$i")
    fi
done
if ((${#selected[@]} == 0)); then
    echo "mutants: no mutant of that name in $list" >&2
    exit 2
fi

# How often the snippet stands in the text.
occurrences() {
    local text=$1 snippet=$2
    local rest=${text//"$snippet"/}
    echo $(((${#text} - ${#rest}) / ${#snippet}))
}

read_whole() {
    IFS= read -r -d '' "$1" <"$2" || true
}

unapplied=0
for i in "${selected[@]}"; do
    read_whole text "$root/${files[i]}"
    count=$(occurrences "$text" "${froms[i]}")
    if ((count != 1)); then
        echo "not applied  ${names[i]}: '${froms[i]}' stands $count times in ${files[i]}"
        unapplied=$((unapplied + 1))
    fi
done
if $check; then
    echo "${#selected[@]} mutants, $unapplied not applicable"
    ((unapplied == 0))
    exit
fi
if ((unapplied > 0)); then exit 1; fi

# The file being mutated and its own text, put back on every way out.
saved_dir=$(mktemp -d)
mutated=''
restore() {
    if [[ -n $mutated ]]; then
        cat "$saved_dir/original" >"$root/$mutated"
        mutated=''
    fi
}
# The build and the tests run in the background while the script waits, so that a signal
# stops them and puts the source back at once rather than when they end.
child=''
in_background() {
    "$@" &
    child=$!
    local status=0
    wait "$child" || status=$?
    child=''
    return "$status"
}
stop() {
    if [[ -n $child ]]; then kill -TERM "$child" 2>/dev/null || true; fi
    exit "$1"
}
trap 'restore; rm -rf "$saved_dir"' EXIT
trap 'stop 130' INT
trap 'stop 143' TERM HUP

build_tests() {
    in_background cmake --build "$build" -j "$jobs" --target kaldex_tests >"$saved_dir/build.log" 2>&1
}

# Runs the unit tests; false when one fails, with the first that failed in $failed. A hang
# counts as a failure.
failed=''
run_tests() {
    local status=0
    in_background timeout 300 "$tests" --gtest_fail_fast --gtest_brief=1 \
        >"$saved_dir/tests.log" 2>&1 || status=$?
    failed=''
    if ((status == 0)); then return 0; fi
    failed=$(grep -m1 -o '\[  FAILED  \] [^ ]*' "$saved_dir/tests.log" | sed 's/.* //') || true
    if ((status == 124)); then failed='(timed out)'; fi
    if [[ -z $failed ]]; then failed="(exit $status)"; fi
    return 1
}

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALDEX_TESTS=ON \
        -DKALDEX_BENCH=OFF >/dev/null
fi
# A pass stopped by a signal may leave a compiler it started running on the mutated file, whose
# object would then look newer than the source put back: that file is compiled again.
marker=$build/mutated-file
if [[ -f $marker ]]; then
    touch "$root/$(cat "$marker")"
    rm -f "$marker"
fi
echo "Building the unit tests in $build"
if ! build_tests; then
    cat "$saved_dir/build.log" >&2
    echo "mutants: the unmutated source does not build" >&2
    exit 1
fi
if ! run_tests; then
    cat "$saved_dir/tests.log" >&2
    echo "mutants: the unit tests fail without any mutant" >&2
    exit 1
fi

killed=0 survived=0 broken=0
survivors=()
for i in "${selected[@]}"; do
    file=${files[i]}
    read_whole text "$root/$file"
    cp "$root/$file" "$saved_dir/original"
    echo "$file" >"$marker"
    mutated=$file
    printf '%s' "${text/"${froms[i]}"/"${tos[i]}"}" >"$root/$file"
    if ! build_tests; then
        echo "build failed ${names[i]} ($file)"
        broken=$((broken + 1))
    elif run_tests; then
        echo "survived     ${names[i]} ($file)"
        survived=$((survived + 1))
        survivors+=("${names[i]}")
    else
        echo "killed       ${names[i]} by $failed"
        killed=$((killed + 1))
    fi
    restore
    rm -f "$marker"
done

total=${#selected[@]}
echo
summary="$total mutants: $killed killed, $survived survived"
if ((broken > 0)); then summary+=", $broken did not build"; fi
echo "$summary"
if ((survived > 0)); then echo "Survivors: ${survivors[*]}"; fi
((broken == 0))
