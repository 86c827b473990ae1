#!/usr/bin/env bash
# Installs what is needed, builds, creates the demo databases (once) and starts the program logged in
# as ADMIN in company 001. Without a display, run it under xvfb-run.
#   DEMO_DIR   where the demo lives (default: ~/velquor-demo)
#   BUILD_DIR  the build folder (default: build)
# It points the user's settings (~/.config/Tovrin/VelquorERP2016.ini) at the demo's installation folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
demo="${DEMO_DIR:-$HOME/velquor-demo}"
build="${BUILD_DIR:-build}"
tool="$build/tools/velquor-db/velquor-db"
if [ ! -f "$demo/datos/001/velquor.fdb" ]; then
  "$tool" create "$demo" --demo
else
  "$tool" upgrade "$demo"
  # A demo made before passwords were checked gets the demo passwords once.
  if [ ! -f "$demo/.claves-demo" ]; then
    printf 'velquor\n' | "$tool" password "$demo" ADMIN >/dev/null
    printf 'bodega\n' | "$tool" password "$demo" BODEGUERO >/dev/null
  fi
fi
touch "$demo/.claves-demo"
"$tool" install-folder "$demo/instalacion" "$demo" >/dev/null
# The demo users' passwords are in the README (ADMIN / velquor, BODEGUERO / bodega).
user="${VELQUOR_USER:-ADMIN}"
password="${VELQUOR_PASSWORD:-velquor}"
exec "$build/app/velquor-inventario" ENTRADA "$user" 001 "$("$tool" scramble "$password")"
