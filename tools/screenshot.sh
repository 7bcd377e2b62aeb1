#!/usr/bin/env bash
# Takes the README screenshot: the program in a real window under Xvfb with a
# window manager (title bar, icon), one picture per tab.
# Needs: xvfb openbox imagemagick xdotool. Usage: tools/screenshot.sh BUILD_DIR OUT_DIR
set -euo pipefail
build="${1:-build}"
out="${2:-docs}"
mkdir -p "$out"
display=:57
Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
work="$(mktemp -d)"
cp "$build/src/app/vardolin" "$work/"
(cd "$work" && DISPLAY=$display ./vardolin >/dev/null 2>&1) &
app=$!
sleep 3
win="$(DISPLAY=$display xdotool search --onlyvisible --name 'Vardolin' | head -1)"
DISPLAY=$display xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 0.5
DISPLAY=$display import -window "$win" -frame "$out/screenshot-ipsetting.png"
DISPLAY=$display xdotool key ctrl+Tab; sleep 0.5
DISPLAY=$display import -window "$win" -frame "$out/screenshot-ipscan.png"
DISPLAY=$display xdotool key ctrl+Tab; sleep 0.5
DISPLAY=$display import -window "$win" -frame "$out/screenshot-about.png"
rm -rf "$work"
