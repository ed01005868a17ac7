"""What a keyboard user does and what Orca must say to it, one row a gesture, in order.
A row: what it is, its actions (keys for xdotool's key command, or text typed), the
phrases that must be heard (each within one utterance, in any order) and those that must
not. {fichier} and {dossier} stand for the test's file and its folder."""

import os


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
    """The file the user opens, 1000 bytes counting up; the row's stand-ins."""
    sFichier = os.path.join(sDossier, "essai.bin")
    with open(sFichier, "wb") as f:
        f.write(bytes(i % 256 for i in range(1000)))
    return {"fichier": sFichier, "dossier": sDossier}


OUVRE = touches("F10") + touches("Return") + touches("Return") + tape("{fichier}") + touches("Return")

GESTES = [
    Geste("start", [], ["Byteloupe"]),
    # Orca answers its first key slowly while it loads its key maps.
    Geste("a key that does nothing", touches("shift")),
] + [
    Geste(f"open through the dialog ({n})", OUVRE) for n in range(1, 6)
] + [
    Geste("right arrow", touches("Right")),
    Geste("down arrow", touches("Down")),
    Geste("Tab to the page list", touches("Tab")),
    Geste("page list Down", touches("Down")),
    Geste("Tab back to the grid", touches("shift+Tab")),
    Geste("Return: the new-value dialog", touches("Return")),
    Geste("Down in cboHex", touches("Down")),
    Geste("Tab", touches("Tab")),
    Geste("Tab", touches("Tab")),
    Geste("Down", touches("Down")),
    Geste("Tab", touches("Tab")),
    Geste("Tab", touches("Tab")),
    Geste("Tab", touches("Tab")),
    Geste("Tab", touches("Tab")),
    Geste("Tab", touches("Tab")),
    Geste("Tab", touches("Tab")),
]
