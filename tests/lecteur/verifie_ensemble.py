#!/usr/bin/python3
"""Reads the window « Vue d'ensemble » through AT-SPI, as a screen reader does: its table
of blocks (offset, kind, entropy) for 1000 bytes counting up, the picture named with the
framed block, the legend, and that showing another block in the grid is told on the
picture and moves the table's row. Run by lance.sh, with pilote_ensemble.cpp as the driver."""

import sys

from commun import (application_sur_bus, attend_evenements, attendu, bilan, descendants, erreurs, fenetre_nommee,
                    lance_bus, lance_pilote, lit_ligne, ordonne, termine_pilote)

# Every block of 256 bytes holds 256 values once each (8 bits a byte); the last, 232 values.
LIGNES = [["00000000", "Entropie haute", "8,00"], ["00000100", "Entropie haute", "8,00"],
          ["00000200", "Entropie haute", "8,00"], ["00000300", "Entropie haute", "7,86"]]
LEGENDE = ["Zéros", "Octets FF", "Texte", "Entropie haute (compressé, chiffré)", "Autre",
           "Plus foncé : entropie plus haute", "Encadré : la page affichée", "4 blocs de 256 octets"]


def objets(fenetre, role):
    return [o for o in descendants(fenetre) if o.getRole() == role]


def verifie_fenetre(fenetre):
    import pyatspi

    tables = objets(fenetre, pyatspi.ROLE_TABLE)
    attendu("tables", [t.name for t in tables], ["Blocs du document"])
    if not tables:
        return None, None
    table = tables[0].queryTable()
    attendu("table size", (table.nRows, table.nColumns), (4, 3))
    attendu("column headers", [table.getColumnHeader(c).name for c in range(3)], ["Offset", "Genre", "Entropie"])
    attendu("rows", [[table.getAccessibleAt(r, c).name for c in range(3)] for r in range(4)], LIGNES)
    attendu("row of the current cell", list(table.getSelectedRows()), [1])
    etiquettes = [o.name for o in objets(fenetre, pyatspi.ROLE_LABEL)]
    for sTexte in LEGENDE:
        if sTexte not in etiquettes:
            erreurs.append(f"no label {sTexte!r} among {etiquettes}")
    attendu("buttons", [o.name for o in objets(fenetre, pyatspi.ROLE_PUSH_BUTTON)], ["Annuler"])
    images = [o for o in descendants(fenetre) if o.name == "Image du document"]
    attendu("pictures", len(images), 1)
    image = images[0] if images else None
    if image:
        attendu("picture's description", image.description, "00000100, Entropie haute, entropie 8,00")
        if not image.getState().contains(pyatspi.STATE_FOCUSABLE):
            erreurs.append("the picture takes no focus")
    return table, image


entendus = []


def note(evenement):
    entendus.append(evenement.source.description)


def verifie_suivant(pilote, table, image):
    """The next block shown in the grid: the picture's new description is told, the table's row follows."""
    entendus.clear()
    ordonne(pilote, "suivant", "suivant")
    voulu = "00000200, Entropie haute, entropie 8,00"
    attend_evenements(entendus, [voulu])
    if voulu not in entendus:
        erreurs.append(f"not told {voulu!r}; told {entendus!r}")
    attendu("row after the move", list(table.getSelectedRows()), [2])


def main(sPilote):
    with lance_bus():
        import pyatspi

        pyatspi.Registry.registerEventListener(note, "object:property-change:accessible-description")
        with lance_pilote(sPilote) as pilote:
            lit_ligne(pilote, "pret")
            fenetre = fenetre_nommee(application_sur_bus(), "Vue d'ensemble", "the overview")
            table, image = verifie_fenetre(fenetre)
            if table and image:
                verifie_suivant(pilote, table, image)
            termine_pilote(pilote)
    return bilan()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
