#!/usr/bin/env bash
# Builds the .deb from a finished build folder, installs it with apt (or, with --extract,
# unpacks it into a temporary folder instead of touching the system), starts the installed
# program under Xvfb and checks that its main window appears.
# Usage: packaging/check_deb.sh [build-dir] [--extract]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
mode=${2:-}
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

(cd "$dir" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/velmora_*.deb)
echo "package: $(basename "$deb") ($(du -h "$deb" | cut -f1))"
# The listing is read whole: "grep -q" stopping early would kill dpkg-deb with SIGPIPE.
listing=$(dpkg-deb -c "$deb")
for wanted in ./usr/bin/velmora ./usr/bin/velmora-cli ./usr/lib/velmora/velmora-webview.so ./usr/share/applications/velmora.desktop \
    ./usr/share/icons/hicolor/48x48/apps/velmora.png ./usr/share/velmora/软件配置/settings.ini; do
  grep -qF "$wanted" <<<"$listing" || { echo "the package lacks $wanted" >&2; exit 1; }
done

if [ "$mode" = "--extract" ]; then
  dpkg-deb -x "$deb" "$work/root"
  program="$work/root/usr/bin/velmora"
else
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "$deb" >/dev/null
  program=$(command -v velmora)
fi
# The command line runs without a display and finds the installed templates.
cli="$(dirname "$program")/velmora-cli"
HOME="$work/home" "$cli" run fixed-background picture=https://example.invalid/bg.jpg >"$work/cli.out" ||
  { echo "the installed velmora-cli failed" >&2; exit 1; }
grep -qF "https://example.invalid/bg.jpg" "$work/cli.out" || { echo "velmora-cli wrote no code" >&2; exit 1; }
echo "installed velmora-cli runs a tool"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
# The start-up sequence may contact nothing: the settings' addresses are empty.
HOME="$work/home" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" >"$work/log" 2>&1 &
app=$!
for _ in $(seq 1 30); do
  if DISPLAY="$display" xwininfo -root -tree 2>/dev/null | grep -Eq 'Velmora装修助手|"velmora"'; then
    echo "installed program shows its window"
    exit 0
  fi
  sleep 0.5
done
echo "the installed program showed no window" >&2
cat "$work/log" >&2
exit 1
