/*
 * Plays the open, save and quit gestures on the window, each foreseen first on the model m and on
 * disque, the model's picture of the files. A gesture draws the user's answers, queues them in
 * plateforme and notes in attendu the questions, dialogs and errors that must follow; only then
 * does it trigger the action, which has to find its answers waiting. Invite and Enregistrement
 * hold the rules that the gestures share, and m.sConnu with its two flags carries the known file
 * from one gesture to the next. Quitting also replaces the closed window, so that the session can
 * go on.
 */
#include "tests/endurance/Session.h"

#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAction>
#include <QFileInfo>
#include <QTest>

// Opening, saving and quitting, with the unsaved-changes prompt, the file dialogs and
// the files of the folder that another program gives back now and then.

namespace {

const QString sQuestion = QStringLiteral("Byteloupe|Voulez-vous enregistrer les modifications ?");

} // namespace

// One dialog as a line of text, led by E for saving or O for opening, with the flags in
// hexadecimal. The filter holds bars of its own, so the line is for comparing whole, not for
// splitting.
QString Dialogue(bool bEnregistrement, const QString& sTitre, const QString& sFiltre, int nFlags,
                 const QString& sNomInitial)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(bEnregistrement ? QStringLiteral("E") : QStringLiteral("O"), sTitre, sFiltre)
        .arg(nFlags, 0, 16)
        .arg(sNomInitial);
}

// Another program gives a fixture that a save changed its own size again, with new bytes.
void TestEndurance::RestaureUnFichier()
{
    std::vector<QString> tChangees;
    for (auto& [sChemin, f] : disque) {
        // A negative initial size keeps a file out of this. Only existence and size are looked at:
        // a file saved over with as many bytes as it had at first is not picked.
        if (f.nTailleInitiale >= 0 && (!f.bExiste || f.contenu.size() != f.nTailleInitiale))
            tChangees.push_back(sChemin);
    }
    // Parmi needs at least one element, since it draws an index from 0 to size - 1.
    if (tChangees.empty())
        return;
    Remplit(hasard->Parmi(tChangees));
}

// A fixture of its own size, with new bytes.
void TestEndurance::Remplit(const QString& sChemin)
{
    FichierDisque& f = disque[sChemin];
    f.bExiste = true;
    f.contenu = OctetsAuHasard(f.nTailleInitiale);
    // The document's own file has changed under it, so the next save to that path must first ask
    // whether to replace it.
    if (sChemin == m.sConnu)
        m.bConnuChange = true;
    if (!EcritFichier(sChemin, f.contenu))
        Ecart(QStringLiteral("impossible d'écrire ") + sChemin);
}

// The unsaved-changes prompt: true to go on.
bool TestEndurance::Invite()
{
    // An unchanged document uses up no draw and expects no question.
    if (!m.bModifie)
        return true;
    attendu.tQuestions << sQuestion;
    ++nComptes[QStringLiteral("questions")];
    const Reponse r = hasard->Parmi(std::vector<Reponse>{Reponse::Oui, Reponse::Non, Reponse::Annuler});
    plateforme->messages.tReponses.push_back(r);
    sGeste += r == Reponse::Oui ? QStringLiteral(" ; Oui")
        : r == Reponse::Non     ? QStringLiteral(" ; Non")
                                : QStringLiteral(" ; Annuler");
    if (r == Reponse::Annuler)
        return false;
    if (r == Reponse::Non)
        return true;
    // This can add a file dialog, a replacement question or an error of its own after the Yes.
    Enregistrement();
    // A Yes whose save did not happen keeps the changes and stops.
    return !m.bModifie;
}

// Foresees a save on the model alone, without touching the window, so callers must trigger the
// real action afterwards. The ways out come in order: nothing to save, no name chosen, replacement
// refused, read-only target. Past them all, the save counts as done.
void TestEndurance::Enregistrement()
{
    if (!m.bModifie)
        return;
    if (m.sFichierEnreg.isEmpty()) {
        attendu.tDialogues << Dialogue(true, QStringLiteral("Enregistrer"),
                                       QStringLiteral("Fichiers (") + m.sExtension + QStringLiteral(")|")
                                           + m.sExtension);
        const std::optional<QString> choix = ChoixEnregistrement();
        plateforme->fichiers.tReponses.push_back(choix);
        sGeste += QStringLiteral(" ; enregistrer sous ")
            + (choix ? QFileInfo(*choix).fileName() : QStringLiteral("(annulé)"));
        if (!choix || choix->isEmpty())
            return;
        // The name is kept before the save is known to succeed. After a refused replacement or a
        // read-only target, the next save goes to the same path without a dialog.
        m.sFichierEnreg = *choix;
    }
    attendu.bDisque = true;
    // Only the known file can raise this question. Saving over some other file that changed
    // meanwhile expects none.
    if (m.sFichierEnreg == m.sConnu && m.bConnuChange) {
        attendu.tQuestions << QStringLiteral("Byteloupe|Le fichier « %1 » a été modifié par un autre programme depuis %2. "
                                             "Voulez-vous le remplacer ?")
                                  .arg(QFileInfo(m.sConnu).fileName(), m.bConnuEnregistre
                                                                          ? QStringLiteral("son dernier enregistrement")
                                                                          : QStringLiteral("son ouverture"));
        ++nComptes[QStringLiteral("questions de remplacement")];
        // No, the default, leaves the file as the other program wrote it.
        if (!hasard->Pourcent(50)) {
            sGeste += QStringLiteral(" ; remplacer : Non");
            return;
        }
        plateforme->messages.tReponses.push_back(Reponse::Oui);
        sGeste += QStringLiteral(" ; remplacer : Oui");
    }
    // A path not yet in disque gets its entry here.
    FichierDisque& f = disque[m.sFichierEnreg];
    if (f.bLectureSeule) {
        attendu.tErreurs
            << QStringLiteral("Impossible d'enregistrer « %1 » :").arg(QFileInfo(m.sFichierEnreg).fileName());
        return;
    }
    f.bExiste = true;
    f.contenu = m.octets;
    // This moves the saved point to the current step and so clears m.bModifie, which Invite reads
    // to learn whether the save took place.
    m.Enregistre();
    m.sConnu = m.sFichierEnreg;
    m.bConnuEnregistre = true;
    m.bConnuChange = false;
    ++nComptes[QStringLiteral("enregistrements faits")];
}

// Of 100 draws, 0 to 5 cancel the dialog, 6 to 8 give an empty name and the other 91 pick a file.
// Both of the first two leave the document as it is.
std::optional<QString> TestEndurance::ChoixOuverture()
{
    const int n = hasard->Entre(0, 99);
    if (n < 6)
        return std::nullopt;
    if (n < 9)
        return QString();
    return hasard->Parmi(tOuvrables);
}

// Of 100 draws, 12 cancel, 4 give an empty name, 14 take sProtege, 20 sCopie, 40 sOuvert and 10 a
// fixture. With no file opened yet, all draws from 30 up fall to sCopie.
std::optional<QString> TestEndurance::ChoixEnregistrement()
{
    const int n = hasard->Entre(0, 99);
    if (n < 12)
        return std::nullopt;
    if (n < 16)
        return QString();
    if (n < 30)
        return sProtege;
    if (n < 50 || sOuvert.isEmpty())
        return sCopie;
    if (n < 90)
        return sOuvert;
    // Over another fixture: its size changes until it is given back.
    return hasard->Parmi(tFixtures);
}

void TestEndurance::GesteOuvrir()
{
    ++nComptes[QStringLiteral("ouvrir")];
    sGeste = QStringLiteral("Ouvrir");
    m.Interrompt();
    // Done before the prompt, so that a Yes may meet a file that has just changed on disk.
    if (hasard->Pourcent(15))
        RestaureUnFichier();
    if (Invite()) {
        attendu.tDialogues << Dialogue(false, QStringLiteral("Ouvrir"), QStringLiteral("Tous les fichiers (*.*)|*.*"));
        const std::optional<QString> choix = ChoixOuverture();
        plateforme->fichiers.tReponses.push_back(choix);
        sGeste += QStringLiteral(" ; ") + (choix ? QFileInfo(*choix).fileName() : QStringLiteral("(annulé)"));
        if (choix && !choix->isEmpty()) {
            const QString sTitre = QFileInfo(*choix).fileName();
            const auto f = disque.find(*choix);
            // A missing file costs an error and leaves the current document in the model.
            if (f == disque.end() || !f->second.bExiste) {
                attendu.tErreurs << QStringLiteral("Impossible d'ouvrir « %1 » :").arg(sTitre);
            } else {
                m.Charge(f->second.contenu, sTitre);
                // Charge has emptied m.sFichierEnreg, so the first save still asks for a name;
                // m.sConnu remembers the opened path in case that same file is chosen.
                m.sConnu = *choix;
                m.bConnuEnregistre = false;
                m.bConnuChange = false;
                sOuvert = *choix;
            }
        }
    }
    // Triggered even after Cancel: the window must then ask its question and open no dialog.
    form->mnuOuvrir->trigger();
}

void TestEndurance::GesteEnregistrer()
{
    ++nComptes[QStringLiteral("enregistrer")];
    sGeste = QStringLiteral("Enregistrer");
    m.Interrompt();
    Enregistrement();
    form->mnuEnregistrer->trigger();
}

void TestEndurance::GesteQuitter()
{
    ++nComptes[QStringLiteral("quitter")];
    const bool bParMenu = hasard->Pourcent(30);
    sGeste = bParMenu ? QStringLiteral("Quitter") : QStringLiteral("close()");
    if (bParMenu)
        m.Interrompt();
    const bool bFin = Invite();
    const int nFin = DansLaBoucle([&] {
        if (bParMenu)
            form->mnuQuitter->trigger();
        else
            form->close();
    });
    // The loop must give 0 when the window closes and 2 when the prompt holds it back, and the
    // window must be visible only in the second case.
    if (nFin != (bFin ? 0 : 2) || form->isVisible() == bFin)
        Ecart(QStringLiteral("fin de la boucle %1, fenêtre visible %2 ; attendu : fin %3")
                  .arg(nFin)
                  .arg(form->isVisible())
                  .arg(bFin));
    if (!bFin || form->isVisible())
        return;
    ++nComptes[QStringLiteral("fenêtres fermées")];
    // The closed window's expectations have to be checked before the next line empties them; only
    // bDisque is carried over.
    VerifiePlateforme();
    attendu = Attendu{{}, {}, {}, 0, 0, attendu.bDisque};
    CreeFenetre();
    // Without an opened file, ChoixEnregistrement turns to sCopie instead.
    sOuvert.clear();
    if (!QTest::qWaitForWindowExposed(form.get()))
        Ecart(QStringLiteral("la nouvelle fenêtre ne s'affiche pas"));
}
