#!/usr/bin/env bash
# Builds the Debian package as a user's `make package` does, from a release build of the program
# alone in a directory of its own, and checks it: what it installs, dependencies computed from the
# binary with their versions, a hardened and stripped program, and lintian (where installed)
# without a single error or warning.
# Usage: CheckDebianPackage.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DKALDEX_TESTS=OFF -DKALDEX_BENCH=OFF > "$work/configure.log" ||
    { cat "$work/configure.log"; fail "configure"; }
cmake --build "$work/build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" --target kaldex kaldex_docs \
    > "$work/build.log" || { cat "$work/build.log"; fail "build"; }
(cd "$work/build" && cpack -G DEB > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/build/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "expected one .deb, found: ${debs[*]}"
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/kaldex ./usr/share/kaldex/KALDMENU.DAT ./usr/share/man/man1/kaldex.1.gz \
    ./usr/share/doc/kaldex/copyright ./usr/share/doc/kaldex/changelog.Debian.gz \
    ./usr/share/bash-completion/completions/kaldex ./usr/libexec/kaldex/kaldex-roots.so; do
    grep -qxF "$path" <<< "$contents" || fail "the package lacks $path"
done

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libncursesw6 libstdc++6; do
    grep -qF ", $library (>= " <<< ", $depends" ||
        fail "Depends names no version of $library: $depends"
done

# The root finder's part brings FLINT and Arb.
grep -qF 'libflint-arb' <<< "$depends" || fail "Depends names no Arb: $depends"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/kaldex
# One version everywhere: the package's, its changelog's newest entry and the program's own.
version=$(dpkg-deb --field "$deb" Version)
changelog=$(gzip -dc "$work/root/usr/share/doc/kaldex/changelog.Debian.gz")
[[ ${changelog%%$'\n'*} == "kaldex ($version) "* ]] ||
    fail "version $version, but the changelog starts: ${changelog%%$'\n'*}"
said=$("$program" --version) || fail "kaldex --version failed"
[ "$said" = "kaldex ${version%-*}" ] || fail "version $version, but kaldex --version says: $said"
echo "version: $version"
# The installed program finds its root finder's part where the package put it: the 50 roots of
# x^50 - 1, each on a line of its own.
roots=$("$program" roots 'x^50-1') || fail "kaldex roots failed: $roots"
[ "$(grep -c '^x = ' <<< "$roots")" -eq 50 ] || fail "not 50 roots of x^50-1: $roots"
echo "roots: 50 at degree 50"
part=$work/root/usr/libexec/kaldex/kaldex-roots.so
# Read into variables first: grep -q ending a pipe early would fail it under pipefail.
# The root finder's part is hardened and stripped as the program is.
segments=$(readelf -lW "$part")
dynamic=$(readelf -dW "$part")
symbols=$(readelf --dyn-syms -W "$part")
sections=$(readelf -SW "$part")
grep -q GNU_RELRO <<< "$segments" || fail "the root finder's part: no read-only relocations"
grep -qE 'FLAGS.*(BIND_NOW| NOW)' <<< "$dynamic" || fail "the root finder's part: no immediate binding"
grep -q '__stack_chk_fail' <<< "$symbols" || fail "the root finder's part: no stack protector"
! grep -qE ' \.symtab | \.debug_' <<< "$sections" || fail "the root finder's part: not stripped"
header=$(readelf -h "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
symbols=$(readelf --dyn-syms -W "$program")
sections=$(readelf -SW "$program")
grep -q 'Type: *DYN' <<< "$header" || fail "the program is not position-independent"
grep -q GNU_RELRO <<< "$segments" || fail "no read-only relocations"
grep -qE 'FLAGS.*(BIND_NOW| NOW)' <<< "$dynamic" || fail "no immediate binding"
grep -q '__stack_chk_fail' <<< "$symbols" || fail "no stack protector"
grep -q '_chk@' <<< "$symbols" || fail "no checked (fortified) calls"
! grep -qE ' \.symtab | \.debug_' <<< "$sections" || fail "not stripped"
# The copyright file names the licence of LICENSE and carries its text.
grep -qx 'License: Expat' "$work/root/usr/share/doc/kaldex/copyright" || fail "copyright: no licence"
grep -q 'Permission is hereby granted' "$work/root/usr/share/doc/kaldex/copyright" ||
    fail "copyright: no licence text"

if command -v lintian > /dev/null; then
    # Root gets a notice on standard error that is not a finding.
    lintian --fail-on error,warning --info "$deb" 2> >(grep -v 'root privileges' >&2) ||
        fail "lintian"
    echo "lintian: no errors, no warnings"
else
    echo "lintian is not installed: its check is skipped"
fi
