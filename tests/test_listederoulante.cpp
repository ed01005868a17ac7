#include "platform/ListeDeroulante.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// As many entries as pages in a file of 2^31 - 1 bytes, each worked out when asked for.
class ModeleNumeros : public QAbstractListModel
{
public:
    int nLignes = 8388608;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : nLignes; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Entrée %1").arg(i.row())) : QVariant();
    }
};

constexpr int nDerniere = 8388607;
constexpr int nDepart = 4000000;

} // namespace

// The drop-down list box and its own drop-down, on a list as long as the longest page list.
class TestListeDeroulante : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void selection_leveClick();
    void deroulante_sousLaListe_aSaLargeur_surLEntreeCourante();
    void clavier_choisit_data();
    void clavier_choisit();
    void echap_neChoisitRien();
    void souris_choisitLaLigneCliquee();
    void souris_survolDesigneLaLigne();
    void clicSurLaListe_ouvre_puisReferme();
    void listeVide_rienNeSOuvre();
    void lettreTapee_neChercheRien();
    void texteTape_choisitParLaRegleDeLaListe();

private:
    QWidget* Deroulante() const { return QApplication::activePopupWidget(); }
    QAbstractItemView* Vue() const { return Deroulante()->findChild<QAbstractItemView*>(); }
    QRect LigneVisible(int ecart) const;
    bool CouranteEnVue() const;

    QWidget* fenetre = nullptr;
    ModeleNumeros* modele = nullptr;
    ListeDeroulante* cbo = nullptr;
    QSignalSpy* clics = nullptr;
};

void TestListeDeroulante::init()
{
    fenetre = new QWidget;
    fenetre->resize(300, 400);
    modele = new ModeleNumeros;
    cbo = new ListeDeroulante(fenetre);
    cbo->setModel(modele);
    cbo->setGeometry(20, 20, 93, 23);
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre));
    cbo->setListIndex(nDepart);
    clics = new QSignalSpy(cbo, &ListeDeroulante::Click);
}

void TestListeDeroulante::cleanup()
{
    delete clics;
    delete fenetre;
    delete modele;
}

QRect TestListeDeroulante::LigneVisible(int ecart) const
{
    const QAbstractItemView* vue = Vue();
    return vue->visualRect(vue->model()->index(vue->verticalScrollBar()->value() + ecart, 0));
}

bool TestListeDeroulante::CouranteEnVue() const
{
    const QAbstractItemView* vue = Vue();
    return vue->viewport()->rect().contains(vue->visualRect(vue->currentIndex()));
}

void TestListeDeroulante::selection_leveClick()
{
    cbo->setListIndex(7);
    QCOMPARE(clics->count(), 1);
    QCOMPARE(cbo->ListIndex(), 7);
    QCOMPARE(cbo->Text(), QStringLiteral("Entrée 7"));
    cbo->setListIndex(7);
    QCOMPARE(clics->count(), 1);
    cbo->setListIndex(-1);
    QCOMPARE(clics->count(), 1);
    QVERIFY(cbo->Text().isEmpty());
}

void TestListeDeroulante::deroulante_sousLaListe_aSaLargeur_surLEntreeCourante()
{
    cbo->showPopup();
    QVERIFY(Deroulante() != nullptr);
    QVERIFY(Deroulante()->isVisible());
    QCOMPARE(Deroulante()->geometry().topLeft(), cbo->mapToGlobal(QPoint(0, cbo->height())));
    QCOMPARE(Deroulante()->width(), 93);
    QCOMPARE(cbo->width(), 93);
    QAbstractItemView* vue = Vue();
    QCOMPARE(vue->currentIndex().row(), nDepart);
    QVERIFY(vue->selectionModel()->isSelected(vue->currentIndex()));
    QVERIFY(CouranteEnVue());
    QCOMPARE(QApplication::focusWidget(), vue);
    const int nVisibles = vue->viewport()->height() / LigneVisible(0).height();
    QCOMPARE(nVisibles, cbo->maxVisibleItems());
    QCOMPARE(vue->verticalScrollBar()->maximum(), nDerniere + 1 - nVisibles);
    QVERIFY(vue->verticalScrollBar()->isVisible());
    QCOMPARE(vue->indexAt(LigneVisible(2).center()).row(), vue->verticalScrollBar()->value() + 2);
    QCOMPARE(clics->count(), 0);
}

void TestListeDeroulante::clavier_choisit_data()
{
    QTest::addColumn<QList<int>>("tTouches");
    QTest::addColumn<int>("nChoisie");
    QTest::newRow("Bas") << QList<int>{Qt::Key_Down} << nDepart + 1;
    QTest::newRow("Haut") << QList<int>{Qt::Key_Up} << nDepart - 1;
    QTest::newRow("Page suivante") << QList<int>{Qt::Key_PageDown} << nDepart + 10;
    QTest::newRow("Page précédente") << QList<int>{Qt::Key_PageUp} << nDepart - 10;
    QTest::newRow("Début") << QList<int>{Qt::Key_Home} << 0;
    QTest::newRow("Début puis Haut") << QList<int>{Qt::Key_Home, Qt::Key_Up, Qt::Key_PageUp} << 0;
    QTest::newRow("Fin") << QList<int>{Qt::Key_End} << nDerniere;
    QTest::newRow("Fin puis Bas") << QList<int>{Qt::Key_End, Qt::Key_Down, Qt::Key_PageDown} << nDerniere;
    QTest::newRow("Fin puis Page précédente")
        << QList<int>{Qt::Key_End, Qt::Key_PageUp, Qt::Key_Up} << nDerniere - 11;
    QTest::newRow("lettre sans effet") << QList<int>{Qt::Key_E, Qt::Key_Down} << nDepart + 1;
}

void TestListeDeroulante::clavier_choisit()
{
    QFETCH(QList<int>, tTouches);
    QFETCH(int, nChoisie);
    cbo->showPopup();
    for (const int touche : tTouches) {
        QTest::keyClick(Vue(), static_cast<Qt::Key>(touche));
        QVERIFY(CouranteEnVue());
        QCOMPARE(clics->count(), 0);
    }
    QCOMPARE(Vue()->currentIndex().row(), nChoisie);
    QTest::keyClick(Vue(), Qt::Key_Return);
    QVERIFY(Deroulante() == nullptr);
    QCOMPARE(cbo->ListIndex(), nChoisie);
    QCOMPARE(clics->count(), nChoisie == nDepart ? 0 : 1);
}

void TestListeDeroulante::echap_neChoisitRien()
{
    cbo->showPopup();
    QTest::keyClick(Vue(), Qt::Key_End);
    QTest::keyClick(Vue(), Qt::Key_Escape);
    QVERIFY(Deroulante() == nullptr);
    QCOMPARE(cbo->ListIndex(), nDepart);
    QCOMPARE(clics->count(), 0);
    // Opened again, it stands on the box's entry, not where Escape left it.
    cbo->showPopup();
    QCOMPARE(Vue()->currentIndex().row(), nDepart);
    QVERIFY(CouranteEnVue());
    // Also when only the scroll bar had moved.
    Vue()->verticalScrollBar()->setValue(0);
    QTest::keyClick(Vue(), Qt::Key_Escape);
    cbo->showPopup();
    QVERIFY(CouranteEnVue());
}

void TestListeDeroulante::souris_choisitLaLigneCliquee()
{
    cbo->showPopup();
    QTest::keyClick(Vue(), Qt::Key_End);
    const int nPremiere = Vue()->verticalScrollBar()->value();
    QCOMPARE(nPremiere, nDerniere + 1 - cbo->maxVisibleItems());
    QTest::mouseClick(Vue()->viewport(), Qt::LeftButton, {}, LigneVisible(3).center());
    QVERIFY(Deroulante() == nullptr);
    QCOMPARE(cbo->ListIndex(), nPremiere + 3);
    QCOMPARE(cbo->Text(), QStringLiteral("Entrée %1").arg(nPremiere + 3));
    QCOMPARE(clics->count(), 1);
}

void TestListeDeroulante::souris_survolDesigneLaLigne()
{
    cbo->showPopup();
    const int nPremiere = Vue()->verticalScrollBar()->value();
    // Two points of the row: the pointer may already stand on the first (a system's
    // pointer stays where the last test left it), and a pointer that does not move
    // designates nothing.
    const QRect ligne = LigneVisible(5);
    QTest::mouseMove(Vue()->viewport(), ligne.center() - QPoint(0, ligne.height() / 4));
    QTest::mouseMove(Vue()->viewport(), ligne.center());
    QCOMPARE(Vue()->currentIndex().row(), nPremiere + 5);
    QTest::keyClick(Vue(), Qt::Key_Enter);
    QCOMPARE(cbo->ListIndex(), nPremiere + 5);
    QCOMPARE(clics->count(), 1);
}

void TestListeDeroulante::clicSurLaListe_ouvre_puisReferme()
{
    QTest::mouseClick(cbo, Qt::LeftButton);
    QWidget* deroulante = Deroulante();
    QVERIFY(deroulante != nullptr);
    QCOMPARE(Vue()->currentIndex().row(), nDepart);
    // A press on the box while the list is down closes it and is not handed on to the
    // box, which would open it again.
    const QPoint surLaListe = cbo->mapToGlobal(cbo->rect().center());
    QTest::mousePress(deroulante, Qt::LeftButton, {}, deroulante->mapFromGlobal(surLaListe));
    QVERIFY(!deroulante->isVisible());
    QVERIFY(deroulante->testAttribute(Qt::WA_NoMouseReplay));
    QCOMPARE(cbo->ListIndex(), nDepart);
    QCOMPARE(clics->count(), 0);
    // A press anywhere else closes it too, and may reach what lies there.
    cbo->showPopup();
    QVERIFY(deroulante->isVisible());
    QTest::mousePress(deroulante, Qt::LeftButton, {}, deroulante->mapFromGlobal(fenetre->mapToGlobal(QPoint(250, 350))));
    QVERIFY(!deroulante->isVisible());
    QVERIFY(!deroulante->testAttribute(Qt::WA_NoMouseReplay));
    QCOMPARE(cbo->ListIndex(), nDepart);
}

void TestListeDeroulante::listeVide_rienNeSOuvre()
{
    ModeleNumeros vide;
    vide.nLignes = 0;
    ListeDeroulante liste(fenetre);
    liste.setModel(&vide);
    liste.show();
    liste.showPopup();
    QVERIFY(Deroulante() == nullptr);
}

void TestListeDeroulante::lettreTapee_neChercheRien()
{
    // Type-to-select would compare the text with millions of entries; the keys that
    // move or open the list still work.
    cbo->setFocus();
    QTest::keyClicks(cbo, QStringLiteral("E"));
    QCOMPARE(cbo->ListIndex(), nDepart);
    QCOMPARE(clics->count(), 0);
    QTest::keyClick(cbo, Qt::Key_Down);
    QCOMPARE(cbo->ListIndex(), nDepart + 1);
}

void TestListeDeroulante::texteTape_choisitParLaRegleDeLaListe()
{
    // The rule is asked with the keys typed so far; a pause as long as the desktop's
    // keyboard interval starts a new text.
    QStringList tDemandes;
    cbo->setRecherche([&tDemandes](const QString& sTape) {
        tDemandes << sTape;
        return sTape == u"12" ? 12 : sTape == u"9" ? nDerniere : -1;
    });
    QApplication::setKeyboardInputInterval(200);
    cbo->setFocus();
    QTest::keyClicks(cbo, QStringLiteral("12"));
    QCOMPARE(tDemandes, (QStringList{"1", "12"}));
    QCOMPARE(cbo->ListIndex(), 12);
    QCOMPARE(clics->count(), 1);
    QTest::keyClicks(cbo, QStringLiteral("3"));
    QCOMPARE(cbo->ListIndex(), 12);
    QCOMPARE(clics->count(), 1);
    QTest::qWait(300);
    QTest::keyClicks(cbo, QStringLiteral("9"));
    QCOMPARE(tDemandes.last(), QStringLiteral("9"));
    QCOMPARE(cbo->ListIndex(), nDerniere);
    QCOMPARE(clics->count(), 2);
}

QTEST_MAIN(TestListeDeroulante)
#include "test_listederoulante.moc"
