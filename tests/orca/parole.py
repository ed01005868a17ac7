"""A speech server for Orca that speaks nowhere: it writes each utterance, one a line, to
the file named by BYTELOUPE_PAROLE, for the test to read what a user would hear. Orca
loads it by name through its speechServerFactory setting."""

import os

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _serveur = None

    @staticmethod
    def getFactoryName():
        return "Fichier"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._serveur is None:
            SpeechServer._serveur = SpeechServer()
        return SpeechServer._serveur

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._serveur = None

    def __init__(self):
        super().__init__()
        self._fichier = open(os.environ["BYTELOUPE_PAROLE"], "a", encoding="utf-8", buffering=1)

    def _ecrit(self, sTexte):
        # One utterance a line: a line break inside one would read as two.
        sLigne = " ".join(str(sTexte).split())
        if sLigne:
            self._fichier.write(sLigne + "\n")

    def getInfo(self):
        return ["Fichier", "fichier"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._ecrit(text)

    def speakCharacter(self, character, acss=None):
        self._ecrit(character)

    def speakKeyEvent(self, event, acss=None):
        self._ecrit(event.getKeyName() if hasattr(event, "getKeyName") else event)

    def sayAll(self, utteranceIterator, progressCallback):
        for contexte, _ in utteranceIterator:
            self._ecrit(contexte.utterance)

    def increaseSpeechRate(self, step=5):
        pass

    def decreaseSpeechRate(self, step=5):
        pass

    def increaseSpeechPitch(self, step=0.5):
        pass

    def decreaseSpeechPitch(self, step=0.5):
        pass

    def updateCapitalizationStyle(self):
        pass

    def updatePunctuationLevel(self):
        pass

    def stop(self):
        pass

    def shutdown(self):
        self._fichier.close()

    def reset(self, text=None, acss=None):
        pass
