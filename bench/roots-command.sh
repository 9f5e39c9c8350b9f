#!/usr/bin/env bash
# `kaldex roots -` over 10,000 random polynomials of degree 20 (integer coefficients -9 to 9,
# leading coefficient not 0, fixed seed): certified lists per second on one core and on every
# core this process may use, beside PARI/GP's polroots over the same polynomials in one gp
# process and numpy's roots in one /usr/bin/python3 process, as ratios from the same run.
# Wall-clock times of whole processes (start-up included for all of them); gp, numpy and the
# one-core kaldex run on the same processor, so that the machine's other work weighs on them
# alike.
# Usage: bench/roots-command.sh [path/to/kaldex]   (default build/release/kaldex)
# It installs pari-gp and python3-numpy when they are missing and it can (as root); the build
# itself never needs them.
set -euo pipefail
cd "$(dirname "$0")/.."
kaldex=${1:-build/release/kaldex}
count=${KALDEX_BENCH_COUNT:-10000}

missing=()
for p in pari-gp python3-numpy; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "roots-command: install ${missing[*]} first: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One polynomial three ways: as typed for kaldex, as a gp vector, as a numpy row (highest
# power first for both).
/usr/bin/python3 - "$work" "$count" <<'PY'
import random, sys
work, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261226)
typed, gp, rows = [], [], []
for _ in range(count):
    c = [rng.randint(-9, 9) for _ in range(21)]   # c[k] for x^k
    while c[20] == 0:
        c[20] = rng.randint(-9, 9)
    terms = ""
    for k in range(20, -1, -1):
        if c[k] == 0:
            continue
        sign = "-" if c[k] < 0 else ("+" if terms else "")
        terms += sign + str(abs(c[k])) + ("x^%d" % k if k > 0 else "")
    typed.append(terms)
    high = list(reversed(c))
    gp.append("[" + ",".join(map(str, high)) + "]")
    rows.append(" ".join(map(str, high)))
open(work + "/typed.txt", "w").write("\n".join(typed) + "\n")
# The whole list is one expression: the stack must be allowed to grow for it.
open(work + "/polys.gp", "w").write(
    "default(parisizemax, 2^30);\nP=[" + ",".join(gp) + "];\n"
    "for(i=1,#P,polroots(Pol(P[i])));\nprint(\"done \", #P);\nquit\n")
open(work + "/rows.txt", "w").write("\n".join(rows) + "\n")
PY

seconds() {  # the wall-clock seconds a command takes; its output goes to $work/last.txt and
    # the processor seconds it used (user and system) to $work/cpu.txt
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f '%U + %S' -o "$work/cpu.txt" "$@" >"$work/last.txt" 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
cpu() { bc -l <"$work/cpu.txt"; }
lists() { grep -c '^$' "$work/last.txt"; }

cores=$(nproc)
load=$(cut -d' ' -f1-3 /proc/loadavg)
# Each list ends with an empty line.
one=$(seconds taskset -c 0 "$kaldex" roots - <"$work/typed.txt")
[ "$(lists)" -eq "$count" ] || { cat "$work/last.txt" >&2; exit 1; }
one_cpu=$(cpu)
all=$(seconds "$kaldex" roots - <"$work/typed.txt")
[ "$(lists)" -eq "$count" ] || { cat "$work/last.txt" >&2; exit 1; }
all_cpu=$(cpu)
gp=$(seconds taskset -c 0 gp -q -f "$work/polys.gp")
grep -qx "done $count" "$work/last.txt" || { cat "$work/last.txt" >&2; exit 1; }
gp_cpu=$(cpu)
numpy=$(seconds taskset -c 0 /usr/bin/python3 -c '
import sys, numpy
n = 0
for line in open(sys.argv[1]):
    numpy.roots([float(c) for c in line.split()])
    n += 1
print("done", n)
' "$work/rows.txt")
grep -qx "done $count" "$work/last.txt" || { cat "$work/last.txt" >&2; exit 1; }
numpy_cpu=$(cpu)

rate() { echo "$count / $1" | bc -l; }
# The processor seconds show what the machine's other work took away from the run on every core.
printf '%-44s %8s %8s %11s\n' "$count polynomials of degree 20" "seconds" "CPU s" "per second"
row() { printf '%-44s %8.2f %8.2f %11.0f\n' "$1" "$2" "$3" "$(rate "$2")"; }
row "kaldex roots - on one core (certified)" "$one" "$one_cpu"
row "kaldex roots - on $cores cores (certified)" "$all" "$all_cpu"
row "gp polroots, one process, one core" "$gp" "$gp_cpu"
row "numpy roots, one python3 process, one core" "$numpy" "$numpy_cpu"
printf 'ratios: one core / gp %.2f, %d cores / numpy %.2f, one core / numpy %.3f\n' \
    "$(echo "$gp / $one" | bc -l)" "$cores" "$(echo "$numpy / $all" | bc -l)" \
    "$(echo "$numpy / $one" | bc -l)"
echo "load average before the run: $load"
