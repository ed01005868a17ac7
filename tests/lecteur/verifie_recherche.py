#!/usr/bin/python3
"""Reads the « Rechercher » dialog of the program given as argument through AT-SPI, as a
screen reader does. Run by lance.sh inside a private X display and D-Bus session. The
program (pilote_recherche.cpp) opens 1000 bytes counting up and the dialog with « 41 42 »
typed; on "suivant" it searches, and the match at 0x41 becomes the current cell."""

import sys

from commun import (application_sur_bus, attend_evenements, attendu, bilan, descendants, erreurs, fenetre_nommee,
                    lance_bus, lance_pilote, lit_ligne, ordonne, relies, termine_pilote, texte)


def verifie_dialogue(boite):
    import pyatspi

    attendu("dialog name", boite.name, "Rechercher")
    if pyatspi.STATE_MODAL in boite.getState().getStates():
        erreurs.append("the « Rechercher » dialog says it is modal")
    objets = list(descendants(boite))
    noms = {(o.getRole(), o.name) for o in objets}
    for role, sNom in [(pyatspi.ROLE_TEXT, "Rechercher"), (pyatspi.ROLE_RADIO_BUTTON, "Hexadécimal"),
                       (pyatspi.ROLE_RADIO_BUTTON, "Texte"), (pyatspi.ROLE_CHECK_BOX, "Respecter la casse"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Suivant"), (pyatspi.ROLE_PUSH_BUTTON, "Précédent"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Compter"), (pyatspi.ROLE_PUSH_BUTTON, "Fermer")]:
        if (role, sNom) not in noms:
            erreurs.append(f"no {pyatspi.Role(role)} named {sNom!r} in the dialog")
    champ = next((o for o in objets if o.getRole() == pyatspi.ROLE_TEXT), None)
    if champ is not None:
        attendu("field text", texte(champ), "41 42")
        attendu("field labelled by", relies(champ, pyatspi.RELATION_LABELLED_BY), ["Rechercher :"])


def main(sPilote):
    import pyatspi

    with lance_bus():
        # Listened for before the program starts: a program sends only the events that it
        # knows someone listens for, and learns of a new listener some time later. The
        # status line is a notification: its new name, and its showing again, which is
        # what Orca speaks.
        noms = []
        types = ["object:property-change:accessible-name", "object:state-changed:showing"]

        def ecoute(e):
            if e.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                noms.append((e.type.split(":")[1], e.source.name))

        pyatspi.Registry.registerEventListener(ecoute, *types)
        with lance_pilote(sPilote) as pilote:
            lit_ligne(pilote, "pret")
            application = application_sur_bus()
            boite = fenetre_nommee(application, "Rechercher", "the « Rechercher » dialog")
            verifie_dialogue(boite)

            # The status line's new text reaches the bus as its name, and the notification
            # shows again.
            ordonne(pilote, "suivant", "cherche")
            voulu = "Trouvé à l'offset 00000041."
            attendus = [("property-change", voulu), ("state-changed", voulu)]
            attend_evenements(noms, attendus)
            pyatspi.Registry.deregisterEventListener(ecoute, *types)
            for attendu_ in attendus:
                if attendu_ not in noms:
                    erreurs.append(f"not heard from the status line: {attendu_!r}, only {noms!r}")
            etats = [o.name for o in descendants(boite) if o.getRole() == pyatspi.ROLE_NOTIFICATION]
            attendu("status line", etats, [voulu])

            # The match's first byte is the table's current cell, as after a keyboard move.
            fenetre = next((f for f in application if f is not None and f.name == "Byteloupe"), None)
            table = next((o for o in descendants(fenetre) if o.getRole() == pyatspi.ROLE_TABLE), None)
            if table is None:
                erreurs.append("no table in the main window")
            else:
                courantes = [(l, c, table.queryTable().getAccessibleAt(l, c).name) for l in range(16) for c in range(1, 17)
                             if pyatspi.STATE_FOCUSED in table.queryTable().getAccessibleAt(l, c).getState().getStates()]
                attendu("current cell", courantes, [(4, 2, "41")])

            termine_pilote(pilote)
    return bilan()

if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
