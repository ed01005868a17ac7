"""What the scripts that read the program through AT-SPI share: waiting for its steps, the
accessibility bus, the driver and the errors found."""

import contextlib
import os
import select
import signal
import subprocess
import sys
import time

DELAI = 30  # seconds allowed for each step to show

erreurs = []


def attendu(sQuoi, lu, voulu):
    if lu != voulu:
        erreurs.append(f"{sQuoi}: read {lu!r}, expected {voulu!r}")


def attend(condition, sQuoi):
    fin = time.monotonic() + DELAI
    while time.monotonic() < fin:
        resultat = condition()
        if resultat:
            return resultat
        time.sleep(0.2)
    raise SystemExit(f"timed out waiting for {sQuoi}")


def lit_ligne(pilote, voulue):
    """Waits for the driver to say a line; its other output goes on to ours."""
    fin = time.monotonic() + DELAI
    while time.monotonic() < fin:
        pret, _, _ = select.select([pilote.stdout], [], [], fin - time.monotonic())
        if not pret:
            break
        ligne = pilote.stdout.readline()
        if not ligne:
            raise SystemExit(f"the driver ended (status {pilote.wait()}) before saying {voulue!r}")
        if ligne.strip() == voulue:
            return
        print(ligne, end="")
    raise SystemExit(f"timed out waiting for the driver to say {voulue!r}")


def nom_possede(sNom):
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reponse = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "NameHasOwner", GLib.Variant("(s)", (sNom,)), None, Gio.DBusCallFlags.NONE, -1, None)
    return reponse.unpack()[0]


def descendants(objet, profondeur=0):
    """Every object under objet, a table's cells left out (they are read through the table)."""
    for enfant in objet:
        if enfant is None:
            continue
        yield enfant
        if enfant.getRoleName() != "table" and profondeur < 12:
            yield from descendants(enfant, profondeur + 1)


def relies(objet, relation):
    import pyatspi

    return [r.getTarget(i).name for r in objet.getRelationSet() if r.getRelationType() == relation
            for i in range(r.getNTargets())]


def texte(objet):
    try:
        return objet.queryText().getText(0, -1)
    except NotImplementedError:
        return None  # no text to read


def termine_groupe(processus):
    for signal_ in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(processus.pid, signal_)
        except ProcessLookupError:
            break
        fin = time.monotonic() + 5
        while time.monotonic() < fin and groupe_vivant(processus.pid):
            processus.poll()
            time.sleep(0.1)
    processus.wait()


def groupe_vivant(pgid):
    try:
        os.killpg(pgid, 0)
        return True
    except ProcessLookupError:
        return False


@contextlib.contextmanager
def lance_bus():
    """The accessibility bus of this session, and the registry that it starts on demand, in
    a process group of their own so that they all end with it: the bus's daemon outlives
    its launcher otherwise. Their output would hold the caller's pipes open. Stopped from
    outside (a timeout), the bus is still ended."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], start_new_session=True,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        attend(lambda: nom_possede("org.a11y.Bus"), "the accessibility bus")
        yield
    finally:
        termine_groupe(bus)


@contextlib.contextmanager
def lance_pilote(sPilote):
    """The driver, talked to through its standard input and output; killed if it still
    runs when the checks stop."""
    pilote = subprocess.Popen([sPilote], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        yield pilote
    finally:
        if pilote.poll() is None:
            pilote.kill()
            pilote.wait()


def ordonne(pilote, sOrdre, sReponse):
    """Gives the driver an order and waits until it says that it is done."""
    pilote.stdin.write(sOrdre + "\n")
    pilote.stdin.flush()
    lit_ligne(pilote, sReponse)


def termine_pilote(pilote):
    pilote.stdin.write("fin\n")
    pilote.stdin.flush()
    attendu("driver's exit status", pilote.wait(DELAI), 0)


def application_sur_bus():
    import pyatspi

    bureau = pyatspi.Registry.getDesktop(0)
    return attend(lambda: next((a for a in bureau if a is not None and a.name == "Byteloupe"), None),
                  "the program on the accessibility bus")


def fenetre_nommee(application, sNom, sQuoi):
    return attend(lambda: next((f for f in application if f is not None and f.name == sNom), None), sQuoi)


def attend_evenements(entendus, voulus):
    """Runs the events' loop until every one of voulus is among entendus, which the caller's
    listener fills, or the step's time is out."""
    from gi.repository import GLib

    fin = time.monotonic() + DELAI
    contexte = GLib.MainContext.default()
    while not all(v in entendus for v in voulus) and time.monotonic() < fin:
        if not contexte.iteration(False):
            time.sleep(0.05)


def bilan():
    for erreur in erreurs:
        print(erreur)
    return 1 if erreurs else 0
