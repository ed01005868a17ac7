"""What a keyboard user does and what Orca must say to it, one row a gesture, in order.
A row: what it is, its actions (keys for xdotool's key command, or text typed), the
phrases that must be heard (each within one utterance, in any order) and those that must
not. The dialogs start in the test's folder, where the file essai.bin is."""

import hashlib
import os
import zlib


class Geste:
    def __init__(self, sQuoi, actions, attendus=(), absents=()):
        self.sQuoi, self.actions = sQuoi, actions
        self.attendus, self.absents = list(attendus), list(absents)

    def Verifie(self, entendu):
        """What is wrong with what was heard, if anything."""
        raisons = [f"not heard: {s!r}" for s in self.attendus if not any(s in e for e in entendu)]
        raisons += [f"heard: {s!r}" for s in self.absents if any(s in e for e in entendu)]
        return raisons


def touches(sTouches):
    return [("touches", sTouches)]


def tape(sTexte):
    return [("texte", sTexte)]


def Prepare(sDossier):
    """The file the user opens: 1000 bytes counting up."""
    with open(os.path.join(sDossier, "essai.bin"), "wb") as f:
        f.write(bytes(i % 256 for i in range(1000)))


# The file once saved: its byte 0x100 changed to 02.
ENREGISTRE_OCTETS = bytes(2 if i == 0x100 else i % 256 for i in range(1000))

# The menus have no keys of their own: F10 reaches the first, the arrows and Enter the rest.
OUVRE = touches("F10 Return Return") + tape("essai.bin") + touches("Return")
ENREGISTRE = touches("F10 Return Down Return")
ALLER_A = touches("F10 Return Right Down Return")
# The dialog has no cancel key: it ends by the window's close command, here openbox's.
FERME = touches("alt+F4")

GESTES = [
    Geste("start", [], ["Byteloupe frame", "Octets de la page"]),
    # Orca answers its first key slowly while it loads its key maps.
    Geste("a key that does nothing", touches("shift")),
] + [
    # Each time, the window behind the dialog is heard again, and the row of its cell.
    Geste(f"open through the dialog ({n})", OUVRE, ["Ouvrir dialog", "Nom de fichier", "00000000"])
    for n in range(1, 6)
] + [
    Geste("Right in the grid", touches("Right"), ["1 column header 01"]),
    Geste("Down in the grid", touches("Down"), ["00000010", "11"]),
    Geste("Tab to the page list", touches("Tab"), ["Offset de la grille combo box", "00000000"]),
    # The new page is heard through its grid.
    Geste("Down in the page list: a page change", touches("Down"), ["00000100"]),
    Geste("shift+Tab back to the grid", touches("shift+Tab"), ["Octets de la page"]),
    Geste("Return: the new-value dialog", touches("Return"),
          ["Ancienne valeur : ", "dialog", "Hexa combo box"]),
    Geste("Down in the hexadecimal list", touches("Down"), ["01."]),
    Geste("Tab to the options", touches("Tab"), ["Hexa", "selected radio button"]),
    # An option's arrows move to the next option and into its field at once.
    Geste("Down to the decimal option and its list", touches("Down"), ["Ascii combo box", "1."]),
    Geste("Down in the decimal list", touches("Down"), ["2."]),
    # The row of the cell is heard again, its changed byte with it.
    Geste("closing the dialog", FERME, ["Byteloupe frame", "00000100", "02 modifié"]),
    Geste("Left off the changed byte", touches("Left"), ["Offset column header 00000100"]),
    Geste("Right onto the changed byte", touches("Right"), ["02 modifié"]),
    # The save dialog starts with an empty name; Tab leaves the name's completion list,
    # Enter then saves, and the dialog asks before replacing the file.
    Geste("save: the name typed", ENREGISTRE + tape("essai.bin") + touches("Tab Return"),
          ["Enregistrer dialog", "Le fichier essai.bin existe déjà", "Non push button"]),
    Geste("save: Tab to « Oui »", touches("Tab"), ["Oui push button"]),
    Geste("save: replacing the file", touches("Return"), ["Byteloupe frame", "00000100"]),
    Geste("the saved byte is no longer changed", touches("Left Right"), ["0 column header 02"], ["modifié"]),
    Geste("« Aller à... »", ALLER_A, ["Offset à atteindre en hexadécimal"]),
    Geste("« Aller à... » 2F0 and back", tape("2F0") + touches("Return"), ["Byteloupe frame", "000002F0"]),
    Geste("ctrl+F: the « Rechercher » dialog", touches("ctrl+f"), ["Rechercher dialog", "Rechercher"]),
    # The status line, a notification, is heard where the focus is.
    Geste("a pattern, then Enter: « Suivant »", tape("F0") + touches("Return"),
          ["Recherche reprise au début du fichier. Trouvé à l'offset 000000F0."]),
    Geste("Escape closes the dialog", touches("Escape"), ["Byteloupe frame"]),
    # Forward from 0xF0, where « Suivant » went round to. Every F0 of this file stands at
    # the same place of its page: the match is heard as its cell, on the next page.
    Geste("F3: the next match", touches("F3"), ["F0"]),
    Geste("shift+F3: the previous match", touches("shift+F3"), ["F0"]),
    # The inspector on the F0 that the search left current (F0 F1 F2...): its cells heard.
    Geste("Ctrl+I: the inspector", touches("ctrl+i"), ["Inspecteur", "-16"]),
    Geste("Down in the inspector", touches("Down"), ["240"]),
    Geste("Down: the byte in binary", touches("Down"), ["11110000"]),
    Geste("Down twice: the unsigned 16 bits", touches("Down Down"), ["61936"]),
    Geste("« Aller à cette valeur » past the end", touches("Return"), ["Offset hors du fichier."]),
    Geste("the message closed: back in the inspector", touches("Return"), ["61936"]),
    Geste("closing the inspector", FERME, ["Byteloupe frame"]),
    # « Vue d'ensemble » on the same F0: its table of blocks, the first row current; a row
    # down is the next block (its 02 saved above: 255 values), which the grid shows.
    Geste("Ctrl+M: the overview", touches("ctrl+m"),
          ["Vue d'ensemble dialog", "Blocs du document", "table with 4 rows 3 columns", "00000000", "Entropie haute"]),
    Geste("Down in the blocks' table", touches("Down"), ["00000100", "Entropie haute", "7,99"]),
    Geste("closing the overview", FERME, ["Byteloupe frame", "00000100"]),
    # Back on the F0 at 0xF0, where the search had left the current cell.
    Geste("shift+F3: back to the previous F0", touches("shift+F3"), ["F0"]),
    # The checksums of the whole file as saved, its byte 0x100 now 02: the table's rows
    # are heard by their algorithm and their result.
    Geste("Ctrl+H: the checksums", touches("ctrl+h"),
          ["Sommes de contrôle dialog", "CRC-32 : %08x" % zlib.crc32(ENREGISTRE_OCTETS)]),
    Geste("Down in the checksums: Adler-32", touches("Down"), ["Adler-32 : %08x" % zlib.adler32(ENREGISTRE_OCTETS)]),
    Geste("Down again: MD5", touches("Down"), ["MD5 : " + hashlib.md5(ENREGISTRE_OCTETS).hexdigest()]),
    Geste("Tab to « Copier »", touches("Tab"), ["Copier push button"]),
    Geste("closing the checksums", FERME, ["Byteloupe frame"]),
    # The grid's menu from the keyboard is heard at once, on its first entry.
    Geste("shift+F10: the grid's menu", touches("shift+F10"), ["Modifier la valeur"]),
    Geste("Escape closes the menu", touches("Escape"), ["Byteloupe frame"]),
    Geste("the Menu key: the grid's menu", touches("Menu"), ["Modifier la valeur"]),
    Geste("Escape again", touches("Escape"), ["Byteloupe frame"]),
    # The inspector opens again on its unsigned 16 bits: F2 edits the value (Orca reads the
    # field's text, not its name); Enter writes it, which the cell says once back on it.
    Geste("Ctrl+I: the inspector again", touches("ctrl+i"), ["Inspecteur", "61936"]),
    Geste("F2: the value's field", touches("F2"), ["61936", "selected"]),
    Geste("a new value written", touches("ctrl+a") + tape("4660") + touches("Return"), [],
          ["hors de l'intervalle", "pas un nombre"]),
    Geste("a value out of range, refused", tape("70000") + touches("Return"),
          ["70000 : hors de l'intervalle de l'entier 16 bits non signé"]),
    Geste("the message closed: the value kept", touches("Return"), ["4660"]),
    Geste("closing the inspector again", FERME, ["Byteloupe frame"]),
    # With the dialog closed, a search that goes round is told beside the cell.
    Geste("shift+F3 round the start: the notice", touches("shift+F3"),
          ["Recherche reprise à la fin du fichier. Trouvé à l'offset 000002F0."]),
    Geste("ctrl+F, Tab: the replacement's field", touches("ctrl+f Tab"), ["Remplacer par"]),
    # From the field: the option, « Suivant », « Précédent », « Compter », « Remplacer ».
    Geste("a replacement, Tab to « Tout remplacer »", tape("AB") + touches("Tab Tab Tab Tab Tab Tab"),
          ["Tout remplacer push button"]),
    # The inspector's write took the F0 at 0xF0: two are left to replace.
    Geste("« Tout remplacer »", touches("space"), ["2 occurrences remplacées."]),
    Geste("shift+Tab to « Remplacer »", touches("shift+Tab"), ["Remplacer push button"]),
    Geste("« Remplacer » with none left", touches("space"), ["Aucune occurrence."]),
    Geste("Escape closes the dialog", touches("Escape"), ["Byteloupe frame"]),
    Geste("F3 with none left: the notice", touches("F3"), ["Aucune occurrence."]),
    # The file's four runs of bytes 20 to 7E, where neither the inspector's write nor the
    # replacements went: the table and its first row heard, then the count, a notification.
    Geste("Ctrl+T: the text runs", touches("ctrl+t"),
          ["Chaînes dialog", "4 chaînes", "Chaînes trouvées", "table with 4 rows 4 columns", "00000020"]),
    Geste("Down in the runs", touches("Down"), ["00000120", "95", "ASCII"]),
    # Enter selects the run in the grid, heard once the window closes.
    Geste("Enter: « Aller à la chaîne »", touches("Return")),
    Geste("Tab to « Aller à la chaîne »", touches("Tab"), ["Aller à la chaîne push button"]),
    Geste("closing the text runs: the run's row in the grid", FERME, ["Byteloupe frame", "00000120"]),
]
