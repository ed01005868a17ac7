#!/usr/bin/env bash
# Reads the window of the program given as argument through AT-SPI, as a screen reader
# does (verifie.py, or the script named second), on a private X display and a private D-Bus session with its own
# accessibility bus: nothing of the machine's own session is used or left behind.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)

prive=$(mktemp -d)
trap 'rm -rf "$prive"' EXIT
chmod 700 "$prive"
# The accessibility bus puts its socket under XDG_RUNTIME_DIR.
export XDG_RUNTIME_DIR=$prive HOME=$prive
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY XAUTHORITY
# Qt's AT-SPI bridge on the X platform, on whether or not a screen reader asked for it.
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# timeout ends the whole process group, the display and the session included.
timeout -k 10 200 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- /usr/bin/python3 "$ici/${2:-verifie.py}" "$1"
