/*
 * Keeps the checksums in step with the document, over the selection or all its bytes. Showing the
 * window or calling Actualise picks the range; Lance records it in plageCalculee and hands its
 * bytes to calcul. MontreAvance and MontreResultat display progress and sums. Attend defers work
 * through the timer pause, and Calcule counts that wait as running, which the buttons follow.
 * Arrete empties plageCalculee, so the next Actualise starts a run even on an unchanged range.
 */
#include "checksum/FenetreSommes.h"

#include "checksum/CalculSommes.h"
#include "checksum/LibellesSommes.h"
#include "checksum/ModeleSommes.h"
#include "document/Hote.h"
#include "platform/Etiquette.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

// How the window « Sommes de contrôle » follows the document: its runs, their progress,
// their results and their cancelling.

namespace {

// The selection when it holds more than one byte, else the whole document: a plain
// move leaves the current byte alone selected, which nobody asks the checksum of.
std::pair<Plage, bool> PlageVoulue(const Hote& hote)
{
    const std::optional<Plage> selection = hote.PlageSelection();
    if (selection && selection->n > 1)
        return {*selection, true};
    return {Plage{0, hote.Doc().Taille()}, false};
}

} // namespace

void FenetreSommes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Actualise(true);
}

void FenetreSommes::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    Arrete();
}

bool FenetreSommes::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == tbl && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
        // Returning true keeps the key from the table, whose own copy would take the displayed
        // text, line break included.
        CopieSomme();
        return true;
    }
    return QDialog::eventFilter(objet, e);
}

void FenetreSommes::Actualise(bool bForce)
{
    pause.stop();
    if (!isVisible())
        return;
    if (!hote.Doc().EstOuvert()) {
        Arrete();
        lblPlage->setCaption(QStringLiteral("aucun fichier ouvert"));
        modele->MontreEtat(QString());
        lblEtat->setCaption(QString());
        barre->reset();
        ActiveBoutons();
        return;
    }
    const auto [plage, bSelection] = PlageVoulue(hote);
    // A selection of the whole document has the same range as no selection but another caption, so
    // bSelection is compared too.
    if (bForce || plage != plageCalculee || bSelection != bSelectionCalculee)
        Lance(plage, bSelection);
}

void FenetreSommes::Lance(Plage plage, bool bSelection)
{
    plageCalculee = plage;
    bSelectionCalculee = bSelection;
    lblPlage->setCaption(DecritPlageSommes(bSelection, plage.debut, plage.n));
    modele->MontreEtat(QStringLiteral("calcul en cours"));
    MontreAvance(0, plage.n);
    calcul->Lance(hote.Octets().subspan(static_cast<std::size_t>(plage.debut), static_cast<std::size_t>(plage.n)),
                  plage.debut);
    // Comes after calcul->Lance because the buttons depend on its EnCours.
    ActiveBoutons();
}

void FenetreSommes::Arrete()
{
    pause.stop();
    calcul->Abandonne();
    plageCalculee.reset();
}

void FenetreSommes::Attend()
{
    if (!isVisible())
        return;
    // The results of bytes that changed no longer hold: they go at once.
    if (!plageCalculee) {
        modele->MontreEtat(QStringLiteral("calcul en cours"));
        ActiveBoutons();
    }
    pause.start(nPause);
}

void FenetreSommes::Annule()
{
    if (!Calcule())
        return;
    pause.stop();
    // Unlike Arrete, this keeps plageCalculee, so an unforced Actualise on the same range leaves «
    // annulé » in place.
    calcul->Abandonne();
    modele->MontreEtat(QStringLiteral("annulé"));
    lblEtat->setCaption(QStringLiteral("Calcul annulé."));
    ActiveBoutons();
}

bool FenetreSommes::Calcule() const
{
    return calcul->EnCours() || pause.isActive();
}

void FenetreSommes::MontreAvance(qint64 nFaits, qint64 nTotal)
{
    // Multiplying first keeps the integer division from giving 0 until the end, and an empty range
    // skips it. A step reads as a tenth of a percent: 437 steps show 43.
    const int nPas = nTotal > 0 ? static_cast<int>(nFaits * nPasAvance / nTotal) : 0;
    barre->setValue(nPas);
    lblEtat->setCaption(QStringLiteral("Calcul en cours : %1\u202F%").arg(nPas / 10));
}

void FenetreSommes::MontreResultat(const ResultatSommes& resultat)
{
    modele->Montre(resultat);
    barre->setValue(nPasAvance);
    lblEtat->setCaption(QStringLiteral("Sommes calculées."));
    ActiveBoutons();
}

void FenetreSommes::CopieSomme()
{
    // With no current cell the row is -1, Somme returns an empty string and the clipboard keeps
    // its content.
    const QString s = modele->Somme(tbl->currentIndex().row());
    if (!s.isEmpty())
        QGuiApplication::clipboard()->setText(s);
}

void FenetreSommes::ActiveBoutons()
{
    cmdCopier->setEnabled(!modele->Somme(tbl->currentIndex().row()).isEmpty());
    cmdRecalculer->setEnabled(hote.Doc().EstOuvert() && !Calcule());
    cmdAnnuler->setEnabled(Calcule());
}
