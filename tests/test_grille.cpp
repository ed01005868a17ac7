#include "platform/Couleurs.h"
#include "platform/Grille.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

// The grid's contract, on a grid of its own: what the page view and the edit command
// rely on.
class TestGrille : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lignes_ajouteesVides_etRetireesSaufEnTete();
    void texteEtCouleur_relusTelsQuels();
    void redraw_differeLaVueSansPerdreLesChangements();
    void mouvements_seulsCeuxDeLUtilisateurSignales();
    void enTete_nonSelectionnableParLUtilisateur();
    void toucheRelachee_codesEtMajuscules_data();
    void toucheRelachee_codesEtMajuscules();
    void toucheRelachee_seulementApresSonAppui_data();
    void toucheRelachee_seulementApresSonAppui();
    void aucuneEditionEnPlace();
    void frappe_neDeplaceRien();

private:
    Grille* grd = nullptr;
};

void TestGrille::init()
{
    grd = new Grille;
    grd->resize(745, 308);
    grd->setRow(0);
    for (int c = 0; c < 18; ++c) {
        grd->setCol(c);
        grd->setText(QString::number(c));
        grd->setColWidth(c, 500);
    }
    grd->show();
    QVERIFY(QTest::qWaitForWindowExposed(grd));
}

void TestGrille::cleanup()
{
    delete grd;
}

void TestGrille::lignes_ajouteesVides_etRetireesSaufEnTete()
{
    grd->setRows(3);
    QCOMPARE(grd->model()->rowCount(), 2);
    grd->setRow(2);
    grd->setCol(4);
    QVERIFY(grd->Text().isEmpty());
    QCOMPARE(grd->CellForeColor(), couleurs::Texte);
    grd->setText(QStringLiteral("41"));
    grd->setRows(1);
    QCOMPARE(grd->model()->rowCount(), 0);
    QCOMPARE(grd->Row(), 0);
    QCOMPARE(grd->TexteCellule(0, 4), QStringLiteral("4"));
    grd->setRows(3);
    QVERIFY(grd->TexteCellule(2, 4).isEmpty());
}

void TestGrille::texteEtCouleur_relusTelsQuels()
{
    grd->setRows(2);
    grd->setRow(1);
    grd->setCol(16);
    grd->setText(QStringLiteral("FF"));
    grd->setCellForeColor(0x000080);
    QCOMPARE(grd->Text(), QStringLiteral("FF"));
    QCOMPARE(grd->CellForeColor(), 0x000080u);
    const QModelIndex i = grd->model()->index(0, 16);
    QCOMPARE(i.data().toString(), QStringLiteral("FF"));
    QCOMPARE(i.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 0, 0));
}

void TestGrille::redraw_differeLaVueSansPerdreLesChangements()
{
    QSignalSpy selection(grd, &Grille::SelChange);
    grd->setRedraw(false);
    grd->setRows(5);
    grd->setRow(4);
    grd->setCol(2);
    grd->setText(QStringLiteral("AB"));
    QCOMPARE(grd->model()->rowCount(), 4);
    grd->setRedraw(true);
    QCOMPARE(grd->model()->index(3, 2).data().toString(), QStringLiteral("AB"));
    QCOMPARE(grd->currentIndex(), grd->model()->index(3, 2));
    QCOMPARE(selection.count(), 0);
}

void TestGrille::mouvements_seulsCeuxDeLUtilisateurSignales()
{
    grd->setRows(4);
    grd->setRow(1);
    grd->setCol(1);
    QSignalSpy selection(grd, &Grille::SelChange);
    QSignalSpy clic(grd, &Grille::Click);
    grd->setRow(2);
    QCOMPARE(selection.count(), 0);
    grd->setFocus();
    QTest::keyClick(grd, Qt::Key_Down);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(grd->Row(), 3);
    QCOMPARE(grd->Col(), 1);
    const QRect cellule = grd->visualRect(grd->model()->index(0, 5));
    QTest::mouseClick(grd->viewport(), Qt::LeftButton, {}, cellule.center());
    QCOMPARE(clic.count(), 1);
    QCOMPARE(grd->Row(), 1);
    QCOMPARE(grd->Col(), 5);
}

void TestGrille::enTete_nonSelectionnableParLUtilisateur()
{
    grd->setRows(3);
    grd->setRow(2);
    grd->setCol(3);
    QSignalSpy clic(grd, &Grille::Click);
    QHeaderView* enTete = grd->horizontalHeader();
    QTest::mouseClick(enTete->viewport(), Qt::LeftButton, {},
                      QPoint(enTete->sectionViewportPosition(3) + 5, enTete->height() / 2));
    QCOMPARE(grd->Row(), 2);
    QCOMPARE(grd->Col(), 3);
    QCOMPARE(clic.count(), 0);
    grd->setFocus();
    QTest::keyClick(grd, Qt::Key_Up);
    QTest::keyClick(grd, Qt::Key_Up);
    QCOMPARE(grd->Row(), 1);
}

void TestGrille::toucheRelachee_codesEtMajuscules_data()
{
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("etat");
    QTest::newRow("Entree") << int(Qt::Key_Return) << 0 << 13 << 0;
    QTest::newRow("Entree du pave") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13 << 0;
    QTest::newRow("Maj+Entree") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 13 << 1;
    QTest::newRow("Ctrl+Alt+Entree") << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::AltModifier) << 13 << 6;
    QTest::newRow("A") << int(Qt::Key_A) << 0 << 65 << 0;
    QTest::newRow("Echap") << int(Qt::Key_Escape) << 0 << 27 << 0;
    QTest::newRow("fleche bas") << int(Qt::Key_Down) << 0 << 40 << 0;
}

void TestGrille::toucheRelachee_codesEtMajuscules()
{
    QFETCH(int, cle);
    QFETCH(int, modificateurs);
    QFETCH(int, code);
    QFETCH(int, etat);
    grd->setRows(2);
    grd->setFocus();
    QSignalSpy relache(grd, &Grille::KeyUp);
    QTest::keyPress(grd, Qt::Key(cle), Qt::KeyboardModifiers(modificateurs));
    QCOMPARE(relache.count(), 0);
    QTest::keyRelease(grd, Qt::Key(cle), Qt::KeyboardModifiers(modificateurs));
    // QTest releases the modifier keys after the key itself: the key comes first.
    QVERIFY(relache.count() >= 1);
    QCOMPARE(relache[0][0].toInt(), code);
    QCOMPARE(relache[0][1].toInt(), etat);
}

void TestGrille::toucheRelachee_seulementApresSonAppui_data()
{
    // The gestures before the release of Enter: 'E' presses Enter on the grid, 'A'
    // presses A on it, 'f' takes the focus away and gives it back.
    QTest::addColumn<QString>("sGestes");
    QTest::addColumn<int>("nRelachements");
    QTest::newRow("Entree appuyee sur la grille") << "E" << 1;
    QTest::newRow("Entree appuyee ailleurs") << "" << 0;
    QTest::newRow("une autre touche appuyee") << "A" << 0;
    QTest::newRow("le focus parti entre-temps") << "Ef" << 0;
    QTest::newRow("appuyee deux fois, relachee une") << "EE" << 1;
}

void TestGrille::toucheRelachee_seulementApresSonAppui()
{
    QFETCH(QString, sGestes);
    QFETCH(int, nRelachements);
    QWidget autre;
    autre.setFocusPolicy(Qt::StrongFocus);
    autre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&autre));
    grd->setRows(2);
    grd->activateWindow();
    grd->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(grd));
    QSignalSpy relache(grd, &Grille::KeyUp);
    for (const QChar geste : sGestes) {
        if (geste == u'E') {
            QTest::keyPress(grd, Qt::Key_Return);
        } else if (geste == u'A') {
            QTest::keyPress(grd, Qt::Key_A);
        } else {
            autre.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&autre));
            grd->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(grd));
        }
    }
    QTest::keyRelease(grd, Qt::Key_Return);
    QTest::keyRelease(grd, Qt::Key_Return);
    QCOMPARE(relache.count(), nRelachements);
    for (const QList<QVariant>& signal : relache)
        QCOMPARE(signal[0].toInt(), 13);
}

void TestGrille::aucuneEditionEnPlace()
{
    grd->setRows(2);
    grd->setRow(1);
    grd->setCol(1);
    grd->setText(QStringLiteral("41"));
    grd->setFocus();
    QTest::keyClicks(grd, QStringLiteral("ZZ"));
    QTest::keyClick(grd, Qt::Key_F2);
    QCOMPARE(grd->Text(), QStringLiteral("41"));
    QVERIFY(!(grd->model()->flags(grd->model()->index(0, 1)) & Qt::ItemIsEditable));
}

void TestGrille::frappe_neDeplaceRien()
{
    // A typed character neither edits nor jumps to a cell whose text begins with it.
    grd->setRows(3);
    grd->setRow(2);
    grd->setCol(1);
    grd->setText(QStringLiteral("4A"));
    grd->setRow(1);
    grd->setCol(1);
    QSignalSpy selection(grd, &Grille::SelChange);
    grd->setFocus();
    QTest::keyClicks(grd, QStringLiteral("4A"));
    QCOMPARE(grd->Row(), 1);
    QCOMPARE(grd->Col(), 1);
    QCOMPARE(selection.count(), 0);
}

QTEST_MAIN(TestGrille)
#include "test_grille.moc"
