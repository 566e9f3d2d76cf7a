#!/bin/sh
# Runs a test program on a real X server (Xvfb, platform xcb): focus,
# activation and shortcut dispatch there behave as on a desktop, which the
# offscreen platform cannot show. Exits 77 (reported by CTest as skipped)
# when no X server can be started here.
#
# Xvfb picks a free display itself (-displayfd), so tests running at the
# same time never share or race for one.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed (Debian package xvfb); the real X server tests did not run."
  exit 77
fi
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "SKIP: Xvfb could not be started here; the real X server tests did not run:"
  cat "$work/log"
  kill "$server" 2>/dev/null
  rm -rf "$work"
  exit 77
fi
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit $status
