#include "tests/support/GestesEcrits.h"

#include "app/Form1.h"
#include "edit/Form2.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Fenetre.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QTest>

GestesEcrits::GestesEcrits(FenetreDeTest& fenetre, const QString& sEnregistrement)
    : fenetre(fenetre), sEnregistrement(sEnregistrement)
{
}

QPoint GestesEcrits::Centre(int ligne, int colonne) const
{
    const Grille* grd = fenetre.form.grd;
    return grd->visualRect(grd->model()->index(ligne - 1, colonne)).center();
}

void GestesEcrits::Joue(const QString& sGeste)
{
    Form1& form = fenetre.form;
    Grille* grd = form.grd;
    const QString sNom = sGeste.section(u' ', 0, 0);
    const QString sReste = sGeste.section(u' ', 1);
    const QStringList t = sGeste.split(u' ');
    const auto n = [&t](int i) { return t[i].toInt(); };
    if (sNom == u"clic") {
        CliqueCellule(grd, n(1), n(2));
    } else if (sNom == u"maj") {
        QTest::mouseClick(grd->viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(n(1), n(2)));
    } else if (sNom == u"glisse") {
        QTest::mousePress(grd->viewport(), Qt::LeftButton, {}, Centre(n(1), n(2)));
        QMouseEvent mouvement(QEvent::MouseMove, Centre(n(3), n(4)), grd->viewport()->mapToGlobal(Centre(n(3), n(4))),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grd->viewport(), &mouvement);
        QTest::mouseRelease(grd->viewport(), Qt::LeftButton, {}, Centre(n(3), n(4)));
    } else if (sNom == u"tape") {
        QTest::keyClicks(grd, sReste);
    } else if (sNom == u"dialogue") {
        pilote.Arme([sReste](Form2& d) { d.cboHex->setText(sReste); });
        form.mnuModifier->trigger();
        // The desktop gives the window back its keys once the dialog has gone.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    } else if (sNom == u"colle") {
        QGuiApplication::clipboard()->setText(sReste);
        QTest::keyClick(grd, Qt::Key_V, Qt::ControlModifier);
    } else if (sNom == u"z") {
        QTest::keyClick(grd, Qt::Key_Z, Qt::ControlModifier);
    } else if (sNom == u"y") {
        QTest::keyClick(grd, Qt::Key_Y, Qt::ControlModifier);
    } else if (sNom == u"Z") {
        QTest::keyClick(grd, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (sNom == u"enreg") {
        fenetre.plateforme.fichiers.tReponses.push_back(sEnregistrement);
        form.mnuEnregistrer->trigger();
    } else if (sNom == u"page") {
        form.cbo->setListIndex(n(1));
    } else if (sNom == u"ctrlA") {
        QTest::keyClick(grd, Qt::Key_A, Qt::ControlModifier);
    } else if (sNom == u"echap") {
        QTest::keyClick(grd, Qt::Key_Escape);
    } else if (sNom == u"droite") {
        QTest::keyClick(grd, Qt::Key_Right);
    } else {
        JoueTouche(sGeste);
    }
}

void GestesEcrits::JoueTouche(const QString& sGeste)
{
    static const QHash<QString, Qt::Key> tTouches = {
        {QStringLiteral("Right"), Qt::Key_Right}, {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Up"), Qt::Key_Up},       {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("PgUp"), Qt::Key_PageUp}, {QStringLiteral("PgDn"), Qt::Key_PageDown},
        {QStringLiteral("Home"), Qt::Key_Home},   {QStringLiteral("End"), Qt::Key_End}};
    const bool bMaj = sGeste.startsWith(QLatin1String("S-"));
    const QString sTouche = bMaj ? sGeste.mid(2) : sGeste;
    QVERIFY2(tTouches.contains(sTouche), qPrintable(sGeste));
    Grille* grd = fenetre.form.grd;
    grd->setFocus();
    QTest::keyClick(grd, tTouches[sTouche], bMaj ? Qt::ShiftModifier : Qt::NoModifier);
}
