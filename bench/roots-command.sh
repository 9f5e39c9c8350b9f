#!/usr/bin/env bash
# `kaldex --json roots -` against numpy's roots (no guarantee), mpsolve proving 16 digits
# (-Ga -o16, which KALDEX's lists prove too) and PARI/GP's polroots, per polynomial on one core,
# over random polynomials of degree 10, 20, 50 and 100 (integer coefficients -9 to 9, and
# decimals of two places), then the cluster family x^n - 2(a x - 1)^m (n = 20, 30, 50, a = 100,
# 1000, m = 2, 3) against mpsolve's -Gi -o80 (for x^50 - 2(1000x - 1)^2 the fastest call of it
# that isolates all 50 roots).
# Five rounds, each running every program once on every set in turn, so that the machine's
# other work weighs on all of them alike; medians over the rounds. Each program's start is
# taken off: kaldex and gp by the same run on one trivial polynomial, mpsolve (a process per
# polynomial) by as many runs on x - 1; numpy is timed inside its interpreter.
# numpy runs with OpenBLAS's own defaults: any OPENBLAS_* variable of the caller's is cleared
# in its command only (some of them select slower kernels).
# Every kaldex list must be certified, the same in every round, and equal to the one a run on
# that polynomial alone prints (the same doubles); mpsolve must give as many roots as the degree.
# Usage: bench/roots-command.sh [path/to/kaldex]   (default build/release/kaldex)
# Environment: KALDEX_BENCH_COUNT polynomials a set (default 200), KALDEX_BENCH_MPSOLVE_COUNT
# of them for mpsolve (default 40), KALDEX_BENCH_CORE the processor (default the last one this
# process may use). It installs pari-gp, python3-numpy and mpsolve when they are missing and it
# can (as root); the build itself never needs them.
set -euo pipefail
cd "$(dirname "$0")/.."
kaldex=${1:-build/release/kaldex}

missing=()
for p in pari-gp python3-numpy mpsolve; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "roots-command: install ${missing[*]} first: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

core=${KALDEX_BENCH_CORE:-$(taskset -cp $$ | sed 's/.*: //; s/.*[,-]//')}
load=$(cut -d' ' -f1-3 /proc/loadavg)
exec /usr/bin/python3 - "$kaldex" "$core" "${KALDEX_BENCH_COUNT:-200}" \
    "${KALDEX_BENCH_MPSOLVE_COUNT:-40}" "$load" <<'PY'
import json, math, os, random, statistics, subprocess, sys, tempfile, time

kaldex, core, count, mp_count, load = sys.argv[1], sys.argv[2], int(sys.argv[3]), \
    int(sys.argv[4]), sys.argv[5]
pin = ["taskset", "-c", core]
work = tempfile.mkdtemp()

def typed(c):  # c[k] for x^k, as kaldex and mpsolve read it
    terms = ""
    for k in range(len(c) - 1, -1, -1):
        if c[k] == 0:
            continue
        sign = "-" if c[k] < 0 else ("+" if terms else "")
        terms += sign + str(abs(c[k])) + ("*x^%d" % k if k > 0 else "")
    return terms

def polynomials(degree, decimal, n):
    rng = random.Random(20270103 + degree * 2 + decimal)
    out = []
    for _ in range(n):
        if decimal:
            c = [rng.randint(-999, 999) / 100 for _ in range(degree + 1)]
        else:
            c = [rng.randint(-9, 9) for _ in range(degree + 1)]
        while c[degree] == 0 or c[0] == 0:
            c[degree] = c[degree] or 1
            c[0] = c[0] or -1
        out.append(c)
    return out

def write(name, lines):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write("".join(line + "\n" for line in lines))
    return path

def run(command, stdin=None, env=None):
    """Seconds of wall-clock time and standard output of one command on the chosen core."""
    with open(stdin or os.devnull) as f:
        start = time.perf_counter()
        done = subprocess.run(pin + command, stdin=f, capture_output=True, text=True, env=env,
                              check=True)
        return time.perf_counter() - start, done.stdout

numpy_env = {k: v for k, v in os.environ.items() if not k.startswith("OPENBLAS_")}
NUMPY = r"""
import sys, time, numpy
rows = [[float(x) for x in line.split()] for line in open(sys.argv[1])]
start = time.perf_counter()
for r in rows:
    numpy.roots(r)
print(time.perf_counter() - start)
"""
GP = """default(parisizemax, 2^30);\nP=read("%s");\nfor(i=1,#P,polroots(Pol(P[i])));\nquit\n"""

sets = []
for degree in (10, 20, 50, 100):
    for decimal in (0, 1):
        c = polynomials(degree, decimal, count)
        name = "%d%s" % (degree, "d" if decimal else "i")
        s = {"name": "degree %d, %s" % (degree, "decimals" if decimal else "integers"),
             "n": len(c), "degree": degree}
        s["typed"] = write(name + ".txt", [typed(p).replace("*", "") for p in c])
        s["rows"] = write(name + ".rows", [" ".join(map(str, reversed(p))) for p in c])
        s["gpdata"] = write(name + ".gpv", ["[" + ",".join(
            "[" + ",".join(map(str, reversed(p))) + "]" for p in c) + "]"])
        s["gp"] = write(name + ".gp", [GP % s["gpdata"]])
        s["mpsolve"] = [typed(p) for p in c[:mp_count]]
        s["mpsolve_call"] = ["-Ga", "-o16"]
        sets.append(s)
# The cluster family x^n - 2(a x - 1)^m: m roots about 1 / a, the closer the larger n and a.
for n, a, m in [(n, a, m) for n in (20, 30, 50) for a in (100, 1000) for m in (2, 3)]:
    c = [0] * (n + 1)
    c[n] += 1
    for k in range(m + 1):
        c[k] -= 2 * math.comb(m, k) * a ** k * (-1) ** (m - k)
    name = "x^%d - 2(%dx - 1)^%d" % (n, a, m)
    sets.append({"name": name, "n": 20, "degree": n, "rows": None, "gp": None,
                 "typed": write("cluster%d-%d-%d.txt" % (n, a, m), [typed(c).replace("*", "")] * 20),
                 "mpsolve": [typed(c)] * 10, "mpsolve_call": ["-Gi", "-o80"]})
trivial_typed = write("trivial.txt", ["x-1"])
trivial_gp = write("trivial.gp", [GP % write("trivial.gpv", ["[[1,-1]]"])])

# The lists: certified, and each the one a run on its polynomial alone prints.
for s in sets:
    _, out = run([kaldex, "--json", "roots", "-"], s["typed"])
    lists = out.splitlines()
    polys = open(s["typed"]).read().splitlines()
    assert len(lists) == s["n"], s["name"]
    for i, (line, p) in enumerate(zip(lists, polys)):
        entry = json.loads(line)
        assert entry["certified"] is True, (s["name"], p)
        single = json.loads(run([kaldex, "--json", "roots", p])[1])
        assert entry["line"] == i + 1 and {**single, "line": i + 1} == entry, (s["name"], p)
        if s["rows"] is None:
            break  # the cluster's copies are alike
    s["lists"] = out

def mpsolve_seconds(polys, call):
    start = time.perf_counter()
    for p in polys:
        subprocess.run(pin + ["mpsolve"] + call + ["-Ob", "-p", p], capture_output=True,
                       check=True)
    return time.perf_counter() - start

def mpsolve_roots(p, call):
    out = subprocess.run(["mpsolve"] + call + ["-Ob", "-p", p], capture_output=True, text=True,
                         check=True).stdout
    return len([l for l in out.splitlines() if l.strip()])

for s in sets:
    assert mpsolve_roots(s["mpsolve"][0], s["mpsolve_call"]) == s["degree"], s["name"]

times = {s["name"]: {"kaldex": [], "numpy": [], "mpsolve": [], "gp": []} for s in sets}
for round_ in range(5):
    for s in sets:
        t = times[s["name"]]
        base, _ = run([kaldex, "--json", "roots", "-"], trivial_typed)
        seconds, out = run([kaldex, "--json", "roots", "-"], s["typed"])
        assert out == s["lists"], s["name"]  # the same lists in every round
        t["kaldex"].append((seconds - base) / s["n"])
        if s["rows"]:
            _, out = run(["/usr/bin/python3", "-c", NUMPY, s["rows"]], env=numpy_env)
            t["numpy"].append(float(out) / s["n"])
            base, _ = run(["gp", "-q", "-f", trivial_gp])
            seconds, _ = run(["gp", "-q", "-f", s["gp"]])
            t["gp"].append((seconds - base) / s["n"])
        m = len(s["mpsolve"])
        base = mpsolve_seconds(["x - 1"] * m, s["mpsolve_call"])
        t["mpsolve"].append((mpsolve_seconds(s["mpsolve"], s["mpsolve_call"]) - base) / m)

def us(x):
    return "%9.1f" % (x * 1e6)

print("per polynomial on core %s, medians of 5 rounds (us); numpy proves nothing" % core)
print("%-30s %9s %9s %9s %9s %8s %9s %7s" % ("set", "kaldex", "numpy", "mpsolve", "gp",
                                             "k/numpy", "mps/k", "gp/k"))
for s in sets:
    t = {k: statistics.median(v) if v else None for k, v in times[s["name"]].items()}
    k = t["kaldex"]
    if s["rows"]:
        print("%-30s %s %s %s %s %8.2f %9.2f %7.2f" % (
            s["name"], us(k), us(t["numpy"]), us(t["mpsolve"]), us(t["gp"]),
            k / t["numpy"], t["mpsolve"] / k, t["gp"] / k))
    else:
        print("%-30s %s %9s %s %9s %8s %9.2f   (mpsolve %s)" % (
            s["name"], us(k), "-", us(t["mpsolve"]), "-", "-", t["mpsolve"] / k,
            " ".join(s["mpsolve_call"])))
print("every kaldex list certified and equal to a run on its polynomial alone; mpsolve %s"
      " on the random sets, %d polynomials of each" % (" ".join(sets[0]["mpsolve_call"]),
                                                       mp_count))
print("OPENBLAS_* cleared for numpy only; load average before the run: %s" % load)
PY
