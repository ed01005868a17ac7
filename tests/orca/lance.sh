#!/usr/bin/env bash
# Listens to the program given as argument through the screen reader Orca (ecoute.py), on
# a private X display and a private D-Bus session with its own accessibility bus: nothing
# of the machine's own session is used or left behind.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)

if ! command -v orca >/dev/null || ! /usr/bin/python3 -c 'import orca.speechserver' 2>/dev/null; then
    echo "Orca is not installed (Debian's orca package): nothing heard, test skipped"
    exit 77
fi

prive=$(mktemp -d)
# BYTELOUPE_GARDE=1 keeps the folder (Orca's debug log, what it said) and tells where.
if [ -n "${BYTELOUPE_GARDE:-}" ]; then
    trap 'echo "kept: $prive"' EXIT
else
    trap 'rm -rf "$prive"' EXIT
fi
chmod 700 "$prive"
# The accessibility bus puts its socket under XDG_RUNTIME_DIR; Orca and the program keep
# their settings and caches under the others.
export XDG_RUNTIME_DIR=$prive HOME=$prive XDG_CONFIG_HOME=$prive/config XDG_CACHE_HOME=$prive/cache \
    XDG_DATA_HOME=$prive/data XDG_STATE_HOME=$prive/state
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 GTK_A11Y=atspi

# timeout ends the whole process group, the display and the session included.
timeout -k 10 170 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- /usr/bin/python3 "$ici/ecoute.py" "$1"
