#!/usr/bin/env bash
# Runs one test on an X server of its own (Xvfb with a window manager), for what only the window system's own
# key delivery shows: keys queued while a window was frozen, keys meeting a box as it opens. The server takes a
# free display number itself (-displayfd: it holds the number's lock before it says which), so that tests started
# at the same moment, here or by another run on the machine, never share one; the server and the window manager
# are stopped when the test ends.
#   comxvfb.sh TEST [ARGS...]
set -uo pipefail
for prog in Xvfb openbox xprop; do
  command -v "$prog" >/dev/null || { echo "comxvfb: $prog is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
servidor=""
gerente=""
pasta=$(mktemp -d)
limpa() {
  [ -n "$gerente" ] && kill "$gerente" 2>/dev/null
  [ -n "$servidor" ] && kill "$servidor" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$pasta"
}
trap limpa EXIT
# The number is written once the server takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$pasta/numero" >/dev/null 2>&1 &
servidor=$!
numero=""
for _ in $(seq 1 400); do
  numero=$(tr -dc '0-9' <"$pasta/numero" 2>/dev/null)
  [ -n "$numero" ] && break
  kill -0 "$servidor" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$numero" ] || ! kill -0 "$servidor" 2>/dev/null; then
  echo "comxvfb: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$numero"
openbox >/dev/null 2>&1 &
gerente=$!
# The window manager is up once it has named itself on the root window: only then are windows activated.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
