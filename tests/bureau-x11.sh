#!/usr/bin/env bash
# What only a real X server with a window manager shows, on the virtual display that
# xvfb-run has opened for this script: openbox manages the windows, xdotool types.
#   bureau-x11.sh TEST_PROGRAM BYTELOUPE DESKTOP_ENTRY
# Runs the test program at scale 1, its placement test again at scale 2, then checks
# that the program's window has the class that the desktop entry names.
set -euo pipefail
essais=$1
programme=$2
lanceur=$3

echoue() {
    echo "bureau-x11 : $*" >&2
    exit 1
}

[ -n "${DISPLAY:-}" ] || echoue "à lancer par xvfb-run"
# Nothing of the machine's own desktop: only the virtual display, and a D-Bus session of
# its own that ends with the script, as a desktop gives one. Without a session, Qt's bus
# lookup has libdbus run dbus-launch on the display: a bus left running where dbus-x11 is
# installed, and where it is not, libdbus 1.14 leaks the failure's message at exit.
if [ -z "${BUREAU_X11_SESSION:-}" ]; then
    unset DBUS_SESSION_BUS_ADDRESS
    BUREAU_X11_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
unset WAYLAND_DISPLAY SESSION_MANAGER XDG_SESSION_TYPE
export QT_QPA_PLATFORM=xcb
temporaire=$(mktemp -d)
export XDG_CONFIG_HOME=$temporaire/config XDG_CACHE_HOME=$temporaire/cache

openbox --sm-disable --startup "touch $temporaire/pret" &
gestionnaire=$!
programmes=()
termine() {
    for p in "${programmes[@]}" "$gestionnaire"; do
        kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true
    done
    rm -rf "$temporaire"
}
trap termine EXIT
for _ in $(seq 100); do
    [ -e "$temporaire/pret" ] && break
    sleep 0.1
done
[ -e "$temporaire/pret" ] || echoue "openbox ne démarre pas"

"$essais"
QT_SCALE_FACTOR=2 "$essais" placement

# Desktops group a window under the launcher whose StartupWMClass is its WM_CLASS.
"$programme" &
programmes+=($!)
fenetre=$(timeout 20 xdotool search --sync --onlyvisible --pid "${programmes[0]}" | head -n 1) \
    || echoue "la fenêtre du programme ne s'affiche pas"
classe=$(xprop -id "$fenetre" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\2/p')
attendue=$(sed -n 's/^StartupWMClass=//p' "$lanceur")
[ -n "$classe" ] && [ "$classe" = "$attendue" ] \
    || echoue "classe de la fenêtre « $classe », StartupWMClass « $attendue »"
echo "Classe de la fenêtre : $classe"
