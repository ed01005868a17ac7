#include "tests/endurance/Session.h"

#include "overview/VueEnsemble.h"
#include "platform/Grille.h"

#include <QTest>

// « Vue d'ensemble » opened by its key, closed, or a block chosen by a click or a key,
// which the model follows to the block's first byte; while it shows, the edits of the
// other gestures reach it, and each time its map is checked against the model's bytes.
void TestEndurance::GesteVueEnsemble()
{
    ++nComptes[QStringLiteral("vue d'ensemble")];
    VueEnsemble* f = form->findChild<VueEnsemble*>();
    if (!f || !f->isVisible() || hasard->Pourcent(10)) {
        sGeste = QStringLiteral("Ctrl+M");
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_M, Qt::ControlModifier);
        f = form->findChild<VueEnsemble*>();
        if (!f || !f->isVisible())
            Ecart(QStringLiteral("Ctrl+M n'a pas montré la vue d'ensemble"));
        return;
    }
    if (hasard->Pourcent(20)) {
        sGeste = QStringLiteral("ferme la vue d'ensemble");
        f->close();
        return;
    }
    if (!QTest::qWaitFor([f] { return !f->Calcule(); }, 5000) || !f->Carte()) {
        Ecart(QStringLiteral("vue d'ensemble : calcul sans fin"));
        return;
    }
    VerifieVueEnsemble();
    const GeometrieBlocs g = f->Carte()->Geometrie();
    if (g.nBlocs == 0 || m.page < 0)
        return;
    // A click on any block, or an arrow from the framed one (the first while none is).
    const std::int64_t nMarque = f->picCarte->BlocMarque();
    std::int64_t k = hasard->Entre(0, int(g.nBlocs) - 1);
    if (hasard->Pourcent(50)) {
        sGeste = QStringLiteral("clic sur le bloc %1").arg(k);
        QTest::mouseClick(f->picCarte, Qt::LeftButton, {}, f->picCarte->RectDuBloc(k).center());
    } else {
        const bool bDroite = hasard->Pourcent(50);
        k = std::clamp<std::int64_t>(std::max<std::int64_t>(0, nMarque) + (bDroite ? 1 : -1), 0, g.nBlocs - 1);
        sGeste = bDroite ? QStringLiteral("flèche droite sur l'image") : QStringLiteral("flèche gauche sur l'image");
        QTest::keyClick(f->picCarte, bDroite ? Qt::Key_Right : Qt::Key_Left);
    }
    // The framed block chosen again moves nothing; another shows its first byte, at the
    // head of its page.
    if (k == nMarque)
        return;
    m.ChoisitPage(int(g.Debut(k) / 256));
    m.ligne = 1;
    m.colonne = 1;
    m.Decrit();
}

// The map shown, once computed, against the engine over the model's bytes; the framed
// block, that of the model's current byte.
void TestEndurance::VerifieVueEnsemble()
{
    const VueEnsemble* f = form->findChild<VueEnsemble*>();
    if (!f || !f->isVisible() || f->Calcule() || !f->Carte())
        return;
    const std::span<const std::uint8_t> octets(reinterpret_cast<const std::uint8_t*>(m.octets.constData()),
                                               std::size_t(m.Taille()));
    CarteBlocs attendue(ChoisitImage(m.Taille(), nPixelsImage).geometrie);
    attendue.Calcule(octets);
    if (!(f->Carte()->Blocs() == attendue.Blocs()))
        Ecart(QStringLiteral("vue d'ensemble : les blocs diffèrent de ceux des octets"));
    if (m.EstOctet(m.ligne, m.colonne)
        && f->picCarte->BlocMarque() != attendue.Geometrie().BlocDe(m.Offset(m.ligne, m.colonne)))
        Ecart(QStringLiteral("vue d'ensemble : bloc %1 encadré").arg(f->picCarte->BlocMarque()));
}
