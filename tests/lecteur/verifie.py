#!/usr/bin/python3
"""Reads the window of the program given as argument through AT-SPI, as a screen reader
does, and checks what it hears. Run by lance.sh inside a private X display and D-Bus
session. The program (pilote.cpp) opens 1000 bytes counting up, shows the second page
and changes the byte at 0x123 (row 3, column 4) from 23 to 2A."""

import sys

from commun import (attend, attendu, application_sur_bus, bilan, descendants, erreurs, fenetre_nommee, lance_bus,
                    lance_pilote, lit_ligne, ordonne, relies, termine_pilote, texte)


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


def main(sPilote):
    with lance_bus():
        import pyatspi  # noqa: F401 (the bus's client, before the driver starts)

        with lance_pilote(sPilote) as pilote:
            lit_ligne(pilote, "pret")
            application = application_sur_bus()
            verifie_fenetre(fenetre_nommee(application, "Byteloupe", "the main window"))
            ordonne(pilote, "dialogue", "dialogue")
            verifie_dialogue(application)
            termine_pilote(pilote)
    return bilan()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
