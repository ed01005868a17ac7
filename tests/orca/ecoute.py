#!/usr/bin/python3
"""Listens to the real program through the real screen reader. Run by lance.sh inside a
private X display and D-Bus session: starts openbox, the accessibility bus and its
registry, Orca (its speech written to a file by parole.py, its debug log on), then the
program given as argument, and plays the gestures of gestes.py with xdotool, as a keyboard
user types them. After each gesture it waits until Orca has been quiet for a moment, then
checks what Orca said. Prints each gesture with what was heard; fails if any was wrong."""

import json
import signal
import os
import subprocess
import sys
import time

import gestes

ici = os.path.dirname(os.path.abspath(__file__))
prive = os.environ["XDG_RUNTIME_DIR"]
DEMARRAGE = 60    # seconds for a program to start
SILENCE = 0.8     # Orca quiet this long: the gesture is answered
ATTENTE = 15      # at most this long for an answer


class Ecouteur:
    """What Orca says, as written by parole.py, and how busy it is, by its debug log."""

    def __init__(self, sParole, sJournal):
        self.sParole, self.sJournal = sParole, sJournal
        self.nLu = 0

    def _taille(self, sChemin):
        try:
            return os.path.getsize(sChemin)
        except FileNotFoundError:
            return 0

    def Nouveau(self):
        """The utterances since the last call."""
        try:
            with open(self.sParole, encoding="utf-8") as f:
                f.seek(self.nLu)
                sTexte = f.read()
        except FileNotFoundError:
            return []
        fin = sTexte.rfind("\n") + 1
        self.nLu += len(sTexte[:fin].encode("utf-8"))
        return sTexte[:fin].splitlines()

    def AttendSilence(self, nMax=ATTENTE):
        """Waits until neither the speech nor the debug log has grown for SILENCE seconds."""
        fin = time.monotonic() + nMax
        dernier = None
        calme = time.monotonic()
        while time.monotonic() < fin:
            etat = (self._taille(self.sParole), self._taille(self.sJournal))
            if etat != dernier:
                dernier, calme = etat, time.monotonic()
            elif time.monotonic() - calme >= SILENCE:
                return True
            time.sleep(0.05)
        return False

    def AttendParole(self, sVoulu, nMax):
        """The utterances until one holds sVoulu, or None after nMax seconds."""
        entendu = []
        fin = time.monotonic() + nMax
        while time.monotonic() < fin:
            entendu += self.Nouveau()
            if any(sVoulu in s for s in entendu):
                return entendu
            time.sleep(0.1)
        return None


def Prefs(sDossier):
    """Orca's own settings: our speech server, no braille, sound or key echo (each key's
    name would be heard among the answers), otherwise as installed."""
    os.makedirs(sDossier, exist_ok=True)
    general = {"speechServerFactory": "parole", "speechServerInfo": None, "enableSpeech": True,
               "enableBraille": False, "enableSound": False, "enableKeyEcho": False,
               "enableTutorialMessages": False, "activeProfile": ["Default", "default"],
               "startingProfile": ["Default", "default"], "firstStart": False}
    with open(os.path.join(sDossier, "user-settings.conf"), "w") as f:
        json.dump({"general": general, "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": {"profile": ["Default", "default"]}}}, f)


def Demarre(arguments, **options):
    # Each in a process group of its own, ended whole: the bus's daemon outlives its
    # launcher otherwise. Their output would hold the caller's pipes open.
    options.setdefault("stdout", subprocess.DEVNULL)
    options.setdefault("stderr", subprocess.DEVNULL)
    return subprocess.Popen(arguments, start_new_session=True, stdin=subprocess.DEVNULL, **options)


def Termine(processus):
    for signal_ in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(processus.pid, signal_)
        except ProcessLookupError:
            break
        try:
            processus.wait(5)
            break
        except subprocess.TimeoutExpired:
            pass
    processus.poll()


def Attend(condition, sQuoi, nMax=DEMARRAGE):
    fin = time.monotonic() + nMax
    while time.monotonic() < fin:
        if condition():
            return
        time.sleep(0.1)
    raise SystemExit(f"timed out waiting for {sQuoi}")


def NomPossede(sNom):
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reponse = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "NameHasOwner", GLib.Variant("(s)", (sNom,)), None, Gio.DBusCallFlags.NONE, -1, None)
    return reponse.unpack()[0]


def Joue(geste, ecouteur):
    for sType, sValeur in geste.actions:
        if sType == "touches":
            subprocess.run(["xdotool", "key", "--delay", "150"] + sValeur.split(), check=True)
        else:
            subprocess.run(["xdotool", "type", "--delay", "60", sValeur], check=True)
        # A key that opens a window is answered once it shows: the next keys go to it.
        ecouteur.AttendSilence()
    return ecouteur.Nouveau()


def main(sProgramme):
    gestes.Prepare(prive)
    sParole, sJournal = os.path.join(prive, "parole.txt"), os.path.join(prive, "orca.log")
    ecouteur = Ecouteur(sParole, sJournal)
    processus = []
    try:
        pret = os.path.join(prive, "openbox-pret")
        processus.append(Demarre(["openbox", "--sm-disable", "--startup", f"touch {pret}"]))
        Attend(lambda: os.path.exists(pret), "openbox")
        processus.append(Demarre(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"]))
        Attend(lambda: NomPossede("org.a11y.Bus"), "the accessibility bus")

        sPrefs = os.path.join(prive, "orca")
        Prefs(sPrefs)
        environnement = dict(os.environ, BYTELOUPE_PAROLE=sParole,
                             PYTHONPATH=os.pathsep.join([ici, os.environ.get("PYTHONPATH", "")]).rstrip(os.pathsep))
        with open(os.path.join(prive, "orca.err"), "w") as erreurs:
            processus.append(Demarre(["/usr/bin/python3", os.path.join(ici, "lance_orca.py"), sPrefs, sJournal],
                                     env=environnement, stderr=erreurs))
        if ecouteur.AttendParole("Screen reader on", DEMARRAGE) is None:
            raise SystemExit("Orca did not start: " + open(os.path.join(prive, "orca.err")).read()[-2000:])
        ecouteur.AttendSilence()
        ecouteur.Nouveau()

        programme = Demarre([sProgramme], stdout=None, stderr=None)
        processus.append(programme)
        resultats = []
        for geste in gestes.GESTES:
            entendu = Joue(geste, ecouteur) if geste.actions else Attente(geste, ecouteur)
            raisons = geste.Verifie(entendu)
            for sQui, p in [("the program", programme), ("Orca", processus[2])]:
                if p.poll() is not None:
                    raisons.append(f"{sQui} ended, status {p.returncode}")
            resultats.append((geste, entendu, raisons))
            print(f"{'ok ' if not resultats[-1][2] else 'ÉCHEC'} {geste.sQuoi}: {entendu}", flush=True)
    finally:
        for p in reversed(processus):
            Termine(p)

    echecs = [(g, e, r) for g, e, r in resultats if r]
    for geste, entendu, raisons in echecs:
        print(f"\n{geste.sQuoi}\n  heard: {entendu}\n  " + "\n  ".join(raisons))
    print(f"\n{len(resultats) - len(echecs)} passed, {len(echecs)} failed")
    return 1 if echecs else 0


def Attente(geste, ecouteur):
    """A gesture without keys (the start): its first expected words, then quiet."""
    entendu = ecouteur.AttendParole(geste.attendus[0], DEMARRAGE) or []
    ecouteur.AttendSilence()
    return entendu + ecouteur.Nouveau()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
