#!/usr/bin/env bash
# Where the test command's time went, from what its last run left behind: the phases
# (TEST_LOGS/phases.txt, default build-logs/), the slowest ctest entries of each build, and the
# slowest test cases (the gtest reports each entry writes under BUILD/test-times/).
#   tools/ci-time.sh            the last run's figures
#   tools/ci-time.sh run ARGS   runs tools/run-tests.sh ARGS first
#   TOP=N                       how many entries and cases to list (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "run" ]; then
  shift
  tools/run-tests.sh "$@" || true
fi
logs="${TEST_LOGS:-build-logs}"
top="${TOP:-15}"
echo "== Phases =="
cat "$logs/phases.txt" 2>/dev/null || echo "(no run recorded under $logs)"
for log in "$logs/test-release.log" "$logs/test-sanitize.log"; do
  [ -f "$log" ] || continue
  echo
  echo "== Slowest ctest entries: $(basename "$log" .log) =="
  sed -nE 's/.*Test +#[0-9]+: ([^ ]+) \.+ *[A-Za-z*]+ +([0-9.]+) sec.*/\2 \1/p' "$log" | sort -rn | head -n "$top"
  sed -nE 's/.*Test +#[0-9]+: ([^ ]+) \.+ *[A-Za-z*]+ +([0-9.]+) sec.*/\2/p' "$log" |
    awk '{s += $1} END {printf "sum of the entries: %.0f s\n", s}'
done
python3 - "$top" build/test-times build-sanitize/test-times <<'PY'
import glob, os, sys
import xml.etree.ElementTree as ET
top = int(sys.argv[1])
for folder in sys.argv[2:]:
    rows = []
    for f in glob.glob(os.path.join(folder, "*.xml")):
        try:
            root = ET.parse(f).getroot()
        except ET.ParseError:
            continue
        for case in root.iter("testcase"):
            rows.append((float(case.get("time", 0)), os.path.basename(f)[:-4],
                         case.get("classname", "") + "." + case.get("name", "")))
    if not rows:
        continue
    rows.sort(reverse=True)
    print(f"\n== Slowest cases: {folder} ({len(rows)} cases, {sum(r[0] for r in rows):.0f} s in all) ==")
    for t, entry, name in rows[:top]:
        print(f"{t:8.2f} s  {entry:16} {name}")
PY
