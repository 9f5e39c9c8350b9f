#!/usr/bin/env bash
# Checks for the Debian packages the build needs and installs the missing ones when it can
# (as root, or through sudo); otherwise prints the exact command to run.
# Usage: ensure-deps.sh [--packaging | --formatting]
set -euo pipefail

# What building the program, its tests and its benchmarks needs (FLINT and Arb: the root
# finder's exact factoring and ball arithmetic; GMP with its C++ classes: exact rationals
# elsewhere; nlohmann-json: the command line's JSON output).
packages=(cmake make g++ pkg-config libncurses-dev libgtest-dev libvterm-dev libbenchmark-dev man-db
          libflint-dev libflint-arb-dev libgmp-dev nlohmann-json3-dev)
# With --packaging (make package, make test), also what making and judging the Debian package
# needs: dpkg-dev and file let CPack compute its dependencies, lintian checks it. `make run`
# does without them.
if [ "${1:-}" = "--packaging" ]; then
    packages+=(dpkg-dev file lintian)
    # The command line's tests read its output as scripts do, with Python and jq, and run the
    # README's recipe for GNU parallel.
    packages+=(python3 jq parallel)
fi
# With --formatting (make format, make format-check), the one formatter every machine uses:
# Debian's clang-format 14, so that all of them format alike.
if [ "${1:-}" = "--formatting" ]; then
    packages+=(clang-format-14)
fi
# libFuzzer targets are built only where clang is present; they are not required.

# A package is there when the third word of its dpkg status says its files are unpacked and
# configured: "installed", or installed with triggers still to run for it or by it (another
# installation running now leaves man-db at "install ok triggers-pending"). The first word, what
# the user wants done with the package, does not matter ("hold ok installed" counts); a package
# removed down to its configuration files ("deinstall ok config-files") does not count.
installed() {
    local status
    status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
    read -r _ _ state <<<"$status"
    case "$state" in
        installed | triggers-pending | triggers-awaited) return 0 ;;
        *) return 1 ;;
    esac
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "kaldex: missing Debian packages: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo=(sudo)
else
    echo "kaldex: install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
# Another installation running (an update manager, a second make) holds the package manager's
# lock: apt-get waits for it, within a bound, instead of failing at once.
lock_timeout=600
echo "kaldex: installing them; if another package installation is running, this waits up to" \
    "$((lock_timeout / 60)) minutes for it to finish" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$lock_timeout" update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$lock_timeout" install -y -qq "${missing[@]}"
