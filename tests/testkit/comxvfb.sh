#!/usr/bin/env bash
# Runs one test on an X server of its own (Xvfb with a window manager), for what only the window system's own
# key delivery shows: keys queued while a window was frozen, keys meeting a box as it opens. The display number
# is a free one chosen now; the server and the window manager are stopped when the test ends.
#   comxvfb.sh TEST [ARGS...]
set -uo pipefail
for prog in Xvfb openbox xprop; do
  command -v "$prog" >/dev/null || { echo "comxvfb: $prog is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
servidor=""
gerente=""
limpa() {
  [ -n "$gerente" ] && kill "$gerente" 2>/dev/null
  [ -n "$servidor" ] && kill "$servidor" 2>/dev/null
  wait 2>/dev/null
}
trap limpa EXIT
for n in $(seq 90 189); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  servidor=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$servidor" 2>/dev/null || break
    sleep 0.05
  done
  if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$servidor" 2>/dev/null; then
    display=":$n"
    break
  fi
  # Another run took that number at the same moment: the next one.
  kill "$servidor" 2>/dev/null
  servidor=""
done
[ -n "$servidor" ] || { echo "comxvfb: no free display number" >&2; exit 1; }
export DISPLAY="$display"
openbox >/dev/null 2>&1 &
gerente=$!
# The window manager is up once it has named itself on the root window: only then are windows activated.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
