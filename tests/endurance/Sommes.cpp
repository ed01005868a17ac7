#include "tests/endurance/Session.h"

#include "checksum/FenetreSommes.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "tests/support/Sommes.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

// The run ends; the moves and edits start the next one at once in the session. Looked
// at every millisecond, not QTest's ten: the session checks it after most gestures.
bool Fini(const FenetreSommes* f)
{
    QElapsedTimer chrono;
    chrono.start();
    while (f->Calcule() && chrono.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !f->Calcule();
}

} // namespace

// The checksums' window opened by its key, closed, a run cancelled then started again,
// or a result copied, which the model works out from the document's bytes.
void TestEndurance::GesteSommes()
{
    ++nComptes[QStringLiteral("sommes")];
    FenetreSommes* f = form->findChild<FenetreSommes*>();
    if (!f || !f->isVisible() || hasard->Pourcent(10)) {
        sGeste = QStringLiteral("Ctrl+H");
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_H, Qt::ControlModifier);
        f = form->findChild<FenetreSommes*>();
        if (!f || !f->isVisible())
            Ecart(QStringLiteral("Ctrl+H n'a pas montré les sommes de contrôle"));
        else
            f->nPause = 0;
    } else if (hasard->Pourcent(25)) {
        sGeste = QStringLiteral("ferme les sommes de contrôle");
        f->close();
    } else if (hasard->Pourcent(40) && f->cmdRecalculer->isEnabled()) {
        // Cancelled before the run can end: nothing comes between the two clicks.
        sGeste = QStringLiteral("Recalculer, Annuler, Recalculer");
        f->cmdRecalculer->click();
        f->cmdAnnuler->click();
        if (f->Calcule() || CellulesMontrees(f) != QStringList(8, QStringLiteral("annulé")))
            Ecart(QStringLiteral("sommes non annulées : %1").arg(CellulesMontrees(f).join(u' ')));
        f->cmdRecalculer->click();
    } else {
        const int ligne = hasard->Entre(0, 7);
        sGeste = QStringLiteral("Copier la somme %1").arg(ligne);
        if (!Fini(f))
            Ecart(QStringLiteral("sommes jamais finies"));
        // The session's clipboard is the copies' and pastes': it gets its text back.
        const QString sAvant = QGuiApplication::clipboard()->text();
        f->tbl->setCurrentIndex(f->tbl->model()->index(ligne, 0));
        if (f->cmdCopier->isEnabled()) {
            ++nComptes[QStringLiteral("sommes copiées")];
            f->cmdCopier->click();
            if (QGuiApplication::clipboard()->text() != SommesMontrees(f)[ligne])
                Ecart(QStringLiteral("somme copiée : %1").arg(QGuiApplication::clipboard()->text()));
        }
        QGuiApplication::clipboard()->setText(sAvant);
    }
}

// The window, while it shows, holds the checksums of the model's selection when it has
// more than one byte, else of its whole document.
void TestEndurance::VerifieSommes()
{
    const FenetreSommes* f = form->findChild<FenetreSommes*>();
    if (!f || !f->isVisible())
        return;
    if (!Fini(f)) {
        Ecart(QStringLiteral("sommes jamais finies"));
        return;
    }
    if (m.sFichier.isEmpty()) {
        if (!SommesMontrees(f).join(QString()).isEmpty())
            Ecart(QStringLiteral("sommes sans document"));
        return;
    }
    const std::optional<std::pair<int, int>> plage = m.Plage();
    const bool bSelection = plage && plage->second > 1;
    const QByteArray octets = bSelection ? m.octets.mid(plage->first, plage->second) : m.octets;
    ++nComptes[bSelection ? QStringLiteral("sommes d'une sélection") : QStringLiteral("sommes du document")];
    if (SommesMontrees(f) != SommesDe(octets))
        Ecart(QStringLiteral("sommes : %1 au lieu de %2 (%3 ; modèle : %4, %5 octets)")
                  .arg(SommesMontrees(f).join(u' '), SommesDe(octets).join(u' '), f->lblPlage->Caption())
                  .arg(bSelection ? plage->first : 0)
                  .arg(octets.size()));
}
