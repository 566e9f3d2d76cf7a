#!/bin/sh
# Runs a test program on a real X server (Xvfb, platform xcb): focus,
# activation and shortcut dispatch there behave as on a desktop, which the
# offscreen platform cannot show. Exits 77 (reported by CTest as skipped)
# when no X server can be started here.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed (Debian package xvfb); the real X server tests did not run."
  exit 77
fi
if ! xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" true >/dev/null 2>&1; then
  echo "SKIP: Xvfb could not be started here; the real X server tests did not run."
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb "$@"
