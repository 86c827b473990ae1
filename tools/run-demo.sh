#!/usr/bin/env bash
# Installs what is needed, builds, creates the demo databases (once) and starts the program logged in
# as ADMIN in company 001. Without a display, run it under xvfb-run.
#   DEMO_DIR   where the demo lives (default: ~/velquor-demo)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
demo="${DEMO_DIR:-$HOME/velquor-demo}"
tool=build/tools/velquor-db/velquor-db
if [ ! -f "$demo/datos/001/velquor.fdb" ]; then
  "$tool" create "$demo" --demo
else
  "$tool" upgrade "$demo"
fi
"$tool" install-folder "$demo/instalacion" "$demo" >/dev/null
# The embedded engine does not check passwords; a Firebird server checks the one given here.
password="${VELQUOR_PASSWORD:-velquor}"
exec build/app/velquor-inventario ENTRADA ADMIN 001 "$("$tool" scramble "$password")"
