#!/usr/bin/env bash
# Starts the system's Firebird server on loopback (when it is installed and not running yet) for the
# tests of the login and the users' rights through a server, and prints the variables that point
# the tests at it. Needs root; prints nothing when the server cannot be had.
set -uo pipefail
[ "$(id -u)" -eq 0 ] || exit 0
[ -x /usr/sbin/fbguard ] || exit 0
conf=/etc/firebird/3.0/firebird.conf
# Loopback only, whatever the package's default becomes.
if [ -f "$conf" ] && ! grep -qE '^RemoteBindAddress *= *(localhost|127\.0\.0\.1)' "$conf"; then
  echo "RemoteBindAddress = 127.0.0.1" >> "$conf"
fi
listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
if ! listening; then
  /usr/sbin/fbguard -daemon -forever >/dev/null 2>&1 || true
  for _ in $(seq 1 50); do listening && break; sleep 0.2; done
fi
listening || exit 0
password=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' /etc/firebird/3.0/SYSDBA.password 2>/dev/null | head -n 1)
[ -n "$password" ] || exit 0
echo "export VELQUOR_TEST_SERVER=127.0.0.1"
echo "export VELQUOR_TEST_SERVER_USER=SYSDBA"
echo "export VELQUOR_TEST_SERVER_PASSWORD='$password'"
