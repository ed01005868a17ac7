#!/usr/bin/python3
"""Reads the window of the program given as argument through AT-SPI, as a screen reader
does, and checks what it hears. Run by lance.sh inside a private X display and D-Bus
session. The program (pilote.cpp) opens 1000 bytes counting up, shows the second page
and changes the byte at 0x123 (row 3, column 4) from 23 to 2A."""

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


def verifie_fenetre(fenetre):
    import pyatspi

    objets = list(descendants(fenetre))
    etiquettes = {o.name: o for o in objets if o.getRole() == pyatspi.ROLE_LABEL}

    # Each value label reads its caption before its value, and each is tied to the other.
    for sLegende, sValeur in [("Offset de la cellule", "00000123"), ("Valeur Ascii", "42"), ("Caractère", "*"),
                              ("Fichier", "document.bin"), ("Taille", "1000 octets")]:
        sNom = f"{sLegende} : {sValeur}"
        if sNom not in etiquettes or sLegende not in etiquettes:
            erreurs.append(f"no labels {sNom!r} and {sLegende!r} among {sorted(etiquettes)}")
            continue
        attendu(f"{sNom} labelled by", relies(etiquettes[sNom], pyatspi.RELATION_LABELLED_BY), [sLegende])
        attendu(f"{sLegende} label for", relies(etiquettes[sLegende], pyatspi.RELATION_LABEL_FOR), [sNom])

    # The page list: named by its caption, its text the shown offset of the page entry.
    listes = [o for o in objets if o.getRole() == pyatspi.ROLE_COMBO_BOX]
    attendu("page lists", [l.name for l in listes], ["Offset de la grille"])
    if listes:
        attendu("page list labelled by", relies(listes[0], pyatspi.RELATION_LABELLED_BY), ["Offset de la grille"])
        attendu("page entry", texte(listes[0]), "00000100")

    # The grid: its cells read as they show, under their headers; the changed byte is
    # said to be changed, and only it.
    grilles = [o for o in objets if o.getRole() == pyatspi.ROLE_TABLE]
    attendu("grids", [g.name for g in grilles], ["Octets de la page"])
    if not grilles:
        return
    table = grilles[0].queryTable()
    attendu("grid size", (table.nRows, table.nColumns), (16, 18))
    caracteres = "".join(chr(b) for b in range(0x20, 0x30)).replace("#", "*").replace("$", "~")
    for ligne, colonne, sNom, sDescription, sEntete in [
            (0, 0, "00000100", "", "Offset"), (2, 3, "22", "", "2"), (2, 4, "2A modifié", "modifié", "3"),
            (2, 5, "7E modifié", "modifié", "4"), (2, 6, "25", "", "5"), (2, 17, caracteres, "", "Contenu"), (15, 16, "FF", "", "F")]:
        cellule = table.getAccessibleAt(ligne, colonne)
        sOu = f"cell {ligne},{colonne}"
        attendu(f"{sOu} role", cellule.getRole(), pyatspi.ROLE_TABLE_CELL)
        attendu(f"{sOu} name", cellule.name, sNom)
        attendu(f"{sOu} description", cellule.description, sDescription)
        attendu(f"{sOu} header", table.getColumnHeader(colonne).name, sEntete)
    # The selection, 0x123 to 0x125, as the table's selected cells: the current one among them.
    selectionnees = [c for c in range(1, 17) if table.isSelected(2, c)]
    attendu("selected cells of row 2", selectionnees, [4, 5, 6])
    if pyatspi.STATE_MODAL in fenetre.getState().getStates():
        erreurs.append("the main window says it is modal")


def verifie_dialogue(application):
    import pyatspi

    def dialogue():
        return next((o for o in application if o is not None and o.getRole() == pyatspi.ROLE_DIALOG), None)

    boite = attend(dialogue, "the new-value dialog")
    attendu("dialog name", boite.name, "Ancienne valeur : 2A")
    if pyatspi.STATE_MODAL not in boite.getState().getStates():
        erreurs.append("the new-value dialog does not say it is modal")
    champs = {o.name: o for o in descendants(boite) if o.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT)}
    for sNom, role, sTexte in [("Hexa", pyatspi.ROLE_COMBO_BOX, "2A"), ("Ascii", pyatspi.ROLE_COMBO_BOX, "42"),
                               ("Caractère", pyatspi.ROLE_TEXT, "*")]:
        if sNom not in champs:
            erreurs.append(f"no field {sNom!r} in the dialog, only {sorted(champs)}")
            continue
        attendu(f"field {sNom} role", champs[sNom].getRole(), role)
        attendu(f"field {sNom} text", texte(champs[sNom]), sTexte)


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


def main(sPilote):
    pilote = None
    with lance_bus():
        try:
            import pyatspi

            pilote = subprocess.Popen([sPilote], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            lit_ligne(pilote, "pret")
            bureau = pyatspi.Registry.getDesktop(0)
            application = attend(lambda: next((a for a in bureau if a is not None and a.name == "Byteloupe"), None),
                                 "the program on the accessibility bus")
            fenetre = attend(lambda: next((f for f in application if f is not None and f.name == "Byteloupe"), None),
                             "the main window")
            verifie_fenetre(fenetre)

            pilote.stdin.write("dialogue\n")
            pilote.stdin.flush()
            lit_ligne(pilote, "dialogue")
            verifie_dialogue(application)

            pilote.stdin.write("fin\n")
            pilote.stdin.flush()
            attendu("driver's exit status", pilote.wait(DELAI), 0)
        finally:
            if pilote and pilote.poll() is None:
                pilote.kill()
                pilote.wait()

    for erreur in erreurs:
        print(erreur)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
