#!/usr/bin/python3
"""Reads the inspector's window through AT-SPI, as a screen reader does: its table with
row and column headers, its values for the byte at 0x123 of 1000 bytes counting up, and
that moving to the next byte is told to a reader on the table. Run by lance.sh, with
pilote_inspecteur.cpp as the driver."""

import sys

from commun import (application_sur_bus, attend_evenements, attendu, bilan, descendants, erreurs, fenetre_nommee,
                    lance_bus, lance_pilote, lit_ligne, ordonne, termine_pilote)

LIGNES = ["Entier 8 bits signé", "Entier 8 bits non signé", "Binaire", "Entier 16 bits signé",
          "Entier 16 bits non signé", "Entier 32 bits signé", "Entier 32 bits non signé", "Entier 64 bits signé",
          "Entier 64 bits non signé", "Flottant 32 bits", "Flottant 64 bits", "Date Unix 32 bits", "Date Unix 64 bits",
          "Date FILETIME", "Date et heure DOS", "Caractère Windows-1252", "Caractère UTF-8", "Caractère UTF-16"]


def tableau(fenetre):
    import pyatspi

    tables = [o for o in descendants(fenetre) if o.getRole() == pyatspi.ROLE_TABLE]
    attendu("inspector tables", [t.name for t in tables], ["Valeurs des octets"])
    return tables[0].queryTable() if tables else None


def verifie_inspecteur(fenetre, table):
    import pyatspi

    attendu("inspector size", (table.nRows, table.nColumns), (len(LIGNES), 2))
    attendu("column headers", [table.getColumnHeader(c).name for c in range(2)], ["Petit-boutiste", "Gros-boutiste"])
    attendu("row headers", [table.getRowHeader(r).name for r in range(table.nRows)], LIGNES)
    # 0x123 holds 23 24 25 26...: 0x2423 and 0x2324 as 16-bit integers.
    for ligne, colonne, sNom in [(1, 0, "35"), (2, 0, "00100011"), (4, 0, "9251"), (4, 1, "8996"),
                                 (15, 0, "# (U+0023)"), (17, 1, "⌤ (U+2324, 2 octets)")]:
        cellule = table.getAccessibleAt(ligne, colonne)
        attendu(f"cell {ligne},{colonne} role", cellule.getRole(), pyatspi.ROLE_TABLE_CELL)
        attendu(f"cell {ligne},{colonne}", cellule.name, sNom)
    etiquettes = [o.name for o in descendants(fenetre) if o.getRole() == pyatspi.ROLE_LABEL]
    if "Offset de la cellule : 00000123" not in etiquettes:
        erreurs.append(f"no offset label among {etiquettes}")
    boutons = [o.name for o in descendants(fenetre) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    attendu("buttons", boutons, ["Aller à cette valeur"])


# The name changes told, listened to from the start: Qt's bridge sends an event only once
# it knows that someone listens, which it learns some time after the listener registers.
entendus = []


def note(evenement):
    entendus.append((evenement.source.getRole(), evenement.source.name))


def verifie_suivant(pilote, table):
    """The next byte: the focused cell's new value and the offset label are told."""
    import pyatspi

    entendus.clear()
    ordonne(pilote, "suivant", "suivant")
    voulus = [(pyatspi.ROLE_TABLE_CELL, "36"), (pyatspi.ROLE_LABEL, "Offset de la cellule : 00000124")]
    attend_evenements(entendus, voulus)
    for v in voulus:
        if v not in entendus:
            erreurs.append(f"not told {v!r}; told {entendus!r}")
    attendu("cell 0,0 after the move", table.getAccessibleAt(0, 0).name, "36")


def main(sPilote):
    with lance_bus():
        import pyatspi

        pyatspi.Registry.registerEventListener(note, "object:property-change:accessible-name")
        with lance_pilote(sPilote) as pilote:
            lit_ligne(pilote, "pret")
            fenetre = fenetre_nommee(application_sur_bus(), "Inspecteur", "the inspector")
            table = tableau(fenetre)
            if table:
                verifie_inspecteur(fenetre, table)
                verifie_suivant(pilote, table)
            termine_pilote(pilote)
    return bilan()

if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
