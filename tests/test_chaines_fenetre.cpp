#include "app/Form1.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/LigneEtat.h"
#include "platform/MenuGrille.h"
#include "strings/BalayageChaines.h"
#include "strings/FenetreChaines.h"
#include "strings/ModeleChaines.h"
#include "strings/TexteChaine.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <thread>

// The window « Chaînes » through the real main window: its list and count against the
// scanner, its settings and filter, going to a run, and that it follows edits and opens,
// stopping the scan that reads the bytes before they change, and « Annuler ».

namespace {

constexpr int nAttente = 30000;

std::span<const std::uint8_t> Span(const QByteArray& o)
{
    return {reinterpret_cast<const std::uint8_t*>(o.constData()), static_cast<std::size_t>(o.size())};
}

// Bytes with runs of both kinds among zeros and other bytes, from a seed.
QByteArray OctetsAuHasard(quint32 graine, int n)
{
    QRandomGenerator hasard(graine);
    QByteArray o;
    o.reserve(n);
    while (o.size() < n) {
        const int nRun = hasard.bounded(1, 12);
        const int nGenre = hasard.bounded(10);
        for (int i = 0; i < nRun && o.size() < n; ++i) {
            const char c = static_cast<char>(hasard.bounded(32, 127));
            if (nGenre < 5)
                o += c;
            else if (nGenre < 7)
                o += QByteArray(1, c) + '\0';
            else
                o += static_cast<char>(hasard.bounded(256));
        }
    }
    o.truncate(n);
    return o;
}

// What the table shows, row by row: offset, length, kind and text.
QStringList Lignes(const QAbstractItemModel* m)
{
    QStringList t;
    for (int l = 0; l < m->rowCount(); ++l) {
        QStringList cellules;
        for (int c = 0; c < m->columnCount(); ++c)
            cellules << m->index(l, c).data().toString();
        t << cellules.join(u'|');
    }
    return t;
}

// What the table should show for these bytes and rules, kept to the runs holding sFiltre.
QStringList LignesVoulues(const QByteArray& o, ReglesChaines regles, const QString& sFiltre = {})
{
    ModeleChaines modele;
    const auto tChaines = ListeChaines(Span(o), regles);
    modele.Montre(Span(o), std::make_shared<const std::vector<Chaine>>(*tChaines));
    QStringList t;
    for (const QString& s : Lignes(&modele))
        if (s.section(u'|', 3).contains(sFiltre, Qt::CaseInsensitive))
            t << s;
    return t;
}

QString Groupe(int n)
{
    return QLocale(QLocale::French).toString(n).replace(QChar(0x00A0), QChar(0x202F)).replace(u' ', QChar(0x202F));
}

} // namespace

class TestChainesFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ouverture();
    void listeEtNombre_data();
    void listeEtNombre();
    void longueurEtUtf16();
    void filtre();
    void allerALaChaine();
    void suitLesModifications();
    void suitUnAutreFichier();
    void annuler();
    void fermeeNeCouteRien();

private:
    void Ouvre(const QByteArray& octets);
    FenetreChaines* OuvreChaines();
    bool Attend(FenetreChaines* f);

    FenetreDeTest* fenetre = nullptr;
};

void TestChainesFenetre::init()
{
    fenetre = new FenetreDeTest;
    QVERIFY(fenetre->Prete());
}

void TestChainesFenetre::cleanup()
{
    delete fenetre;
}

void TestChainesFenetre::Ouvre(const QByteArray& octets)
{
    QVERIFY(fenetre->Ouvre(octets));
}

FenetreChaines* TestChainesFenetre::OuvreChaines()
{
    // A window key acts in the active window.
    QApplication::setActiveWindow(&fenetre->form);
    QTest::keyClick(fenetre->form.grd, Qt::Key_T, Qt::ControlModifier);
    return fenetre->form.findChild<FenetreChaines*>();
}

bool TestChainesFenetre::Attend(FenetreChaines* f)
{
    return QTest::qWaitFor([f] { return !f->Travaille(); }, nAttente);
}

void TestChainesFenetre::ouverture()
{
    Form1& form = fenetre->form;
    QVERIFY(!form.findChild<FenetreChaines*>());
    FenetreChaines* f = OuvreChaines();
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Chaînes"));
    QCOMPARE(f->parentWidget(), &form);
    QVERIFY(Attend(f));
    QCOMPARE(f->lblNombre->text(), QStringLiteral("0 chaîne"));
    QVERIFY(!f->cmdAller->isEnabled());
    QVERIFY(!f->cmdAnnuler->isEnabled());
    // Named for a screen reader: the table, and each field by its caption.
    QCOMPARE(f->tbl->accessibleName(), QStringLiteral("Chaînes trouvées"));
    QCOMPARE(f->lblLongueur->buddy(), f->txtLongueur);
    QCOMPARE(f->lblFiltre->buddy(), f->txtFiltre);
    QCOMPARE(f->txtLongueur->value(), 4);
    QCOMPARE(f->chkUtf16->text(), QStringLiteral("UTF-16LE aussi"));
    QVERIFY(!f->chkUtf16->isChecked());
    QCOMPARE(f->tbl->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Offset"));
    // Closed, then asked again: the same window, settings kept.
    f->txtLongueur->setValue(6);
    f->close();
    for (QAction* a : form.mnuGrille->Menu()->actions())
        if (a->objectName() == QLatin1String("mnuGrilleChaines"))
            a->trigger();
    QVERIFY(f->isVisible());
    QCOMPARE(f->txtLongueur->value(), 6);
    QCOMPARE(form.findChildren<FenetreChaines*>().size(), 1);
}

void TestChainesFenetre::listeEtNombre_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("texte et zéros") << QByteArray("abc\0abcd\0\tefgh ij\x7f" "klmn", 22);
    QTest::newRow("une chaîne jusqu'à la fin") << QByteArray("xyzw");
    QTest::newRow("sans chaîne") << QByteArray(300, '\x01');
    QTest::newRow("croissants") << OctetsCroissants(1000);
    QTest::newRow("au hasard, 1") << OctetsAuHasard(1, 20000);
    QTest::newRow("au hasard, 2") << OctetsAuHasard(2, 200000);
}

void TestChainesFenetre::listeEtNombre()
{
    QFETCH(QByteArray, octets);
    Ouvre(octets);
    FenetreChaines* f = OuvreChaines();
    QVERIFY(Attend(f));
    const QStringList tVoulues = LignesVoulues(octets, {});
    QCOMPARE(Lignes(f->tbl->model()), tVoulues);
    const int n = static_cast<int>(tVoulues.size());
    QCOMPARE(f->lblNombre->text(), QStringLiteral("%1 %2").arg(Groupe(n), n < 2 ? u"chaîne" : u"chaînes"));
    if (n >= 1000)
        QVERIFY(f->lblNombre->text().contains(QChar(0x202F)));
    QCOMPARE(f->cmdAller->isEnabled(), n > 0);
    QCOMPARE(f->barre->value(), FenetreChaines::nPasAvance);
}

void TestChainesFenetre::longueurEtUtf16()
{
    const QByteArray octets = OctetsAuHasard(3, 50000);
    Ouvre(octets);
    FenetreChaines* f = OuvreChaines();
    QVERIFY(Attend(f));
    // Each setting scans again, after the pause, with the settings of the moment.
    f->txtLongueur->setValue(7);
    QVERIFY(f->Travaille());
    QVERIFY(Attend(f));
    QCOMPARE(Lignes(f->tbl->model()), LignesVoulues(octets, {7, false}));
    QTest::mouseClick(f->chkUtf16, Qt::LeftButton, {}, QPoint(4, f->chkUtf16->height() / 2));
    QVERIFY(f->chkUtf16->isChecked());
    QVERIFY(Attend(f));
    const QStringList tDeux = LignesVoulues(octets, {7, true});
    QCOMPARE(Lignes(f->tbl->model()), tDeux);
    QVERIFY(tDeux.filter(QStringLiteral("|UTF-16LE|")).size() > 10);
    // Digits typed one after the other: one scan, for the last value.
    f->txtLongueur->setValue(1);
    f->txtLongueur->setValue(12);
    QVERIFY(Attend(f));
    QCOMPARE(Lignes(f->tbl->model()), LignesVoulues(octets, {12, true}));
}

void TestChainesFenetre::filtre()
{
    QByteArray octets = OctetsAuHasard(4, 100000);
    octets.replace(500, 12, QByteArray("xxClefAAyy\0\0", 12));
    octets.replace(9000, 8, QByteArray("\0CLEFaa\0", 8));
    Ouvre(octets);
    FenetreChaines* f = OuvreChaines();
    QVERIFY(Attend(f));
    const int nTotal = f->tbl->model()->rowCount();
    // Case-blind, on the worker, after the pause.
    QTest::keyClicks(f->txtFiltre, QStringLiteral("clefa"));
    QVERIFY(f->Travaille());
    QVERIFY(Attend(f));
    const QStringList tVoulues = LignesVoulues(octets, {}, QStringLiteral("clefa"));
    QVERIFY(tVoulues.size() >= 2);
    QCOMPARE(Lignes(f->tbl->model()), tVoulues);
    QCOMPARE(f->lblNombre->text(),
             QStringLiteral("%1 sur %2 chaînes").arg(Groupe(static_cast<int>(tVoulues.size())), Groupe(nTotal)));
    // A new scan keeps the filter; the current row stays on its run.
    f->tbl->setCurrentIndex(f->tbl->model()->index(1, 3));
    const QString sCourante = f->tbl->currentIndex().siblingAtColumn(0).data().toString();
    QTest::mouseClick(f->chkUtf16, Qt::LeftButton, {}, QPoint(4, f->chkUtf16->height() / 2));
    QVERIFY(Attend(f));
    QCOMPARE(Lignes(f->tbl->model()), LignesVoulues(octets, {4, true}, QStringLiteral("clefa")));
    QCOMPARE(f->tbl->currentIndex().siblingAtColumn(0).data().toString(), sCourante);
    QCOMPARE(f->tbl->currentIndex().column(), 3);
    // Nothing matches; then no filter: every run again.
    f->txtFiltre->setText(QStringLiteral("\u00e9t\u00e9"));
    QVERIFY(Attend(f));
    QCOMPARE(f->tbl->model()->rowCount(), 0);
    QVERIFY(!f->cmdAller->isEnabled());
    f->txtFiltre->clear();
    QVERIFY(Attend(f));
    QCOMPARE(Lignes(f->tbl->model()), LignesVoulues(octets, {4, true}));
}

void TestChainesFenetre::allerALaChaine()
{
    QByteArray octets(5000, '\0');
    octets.replace(100, 5, "alpha");
    octets.replace(4000, 9, "omega-fin");
    Ouvre(octets);
    Form1& form = fenetre->form;
    FenetreChaines* f = OuvreChaines();
    QVERIFY(Attend(f));
    QCOMPARE(f->tbl->model()->rowCount(), 2);
    QCOMPARE(f->tbl->currentIndex().row(), 0);
    // Enter in the table: the run selected in the grid, its first byte current.
    f->tbl->setFocus();
    f->tbl->setCurrentIndex(f->tbl->model()->index(1, 0));
    QTest::keyClick(f->tbl, Qt::Key_Return);
    QCOMPARE(form.PlageSelection(), std::optional<Plage>(Plage{4000, 9}));
    QCOMPARE(form.OffsetCellule(), std::optional<std::int32_t>(4000));
    QCOMPARE(form.lblOffset->Caption(), QStringLiteral("00000FA0"));
    // A double click on a row, then the button.
    const QModelIndex premiere = f->tbl->model()->index(0, 3);
    const QPoint point = f->tbl->visualRect(premiere).center();
    // Item views ignore a double-click with no press before it.
    QTest::mouseClick(f->tbl->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(f->tbl->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(form.PlageSelection(), std::optional<Plage>(Plage{100, 5}));
    form.MontreOffset(0);
    QTest::mouseClick(f->cmdAller, Qt::LeftButton);
    QCOMPARE(form.PlageSelection(), std::optional<Plage>(Plage{100, 5}));
    QCOMPARE(form.OffsetCellule(), std::optional<std::int32_t>(100));
}

void TestChainesFenetre::suitLesModifications()
{
    QByteArray octets = OctetsAuHasard(5, 1 << 20);
    Ouvre(octets);
    Form1& form = fenetre->form;
    FenetreChaines* f = OuvreChaines();
    // Edits while the first scan reads the bytes: it stops before each, and one scan
    // follows the burst.
    QVERIFY(f->Travaille());
    for (int i = 0; i < 20; ++i) {
        const std::int32_t o = 1000 + 97 * i;
        ModifieOctet(form, o, 'Q');
        octets[o] = 'Q';
    }
    QVERIFY(Attend(f));
    QCOMPARE(Lignes(f->tbl->model()), LignesVoulues(octets, {}));
    // Typed in the grid: a byte that ends a run joins it to the next.
    const auto tChaines = ListeChaines(Span(octets), {});
    const Chaine c = tChaines->at(10);
    const std::int32_t o = static_cast<std::int32_t>(c.Offset() + c.Longueur());
    form.MontreOffset(o);
    QTest::keyClicks(form.grd, QStringLiteral("41"));
    octets[o] = 'A';
    QVERIFY(Attend(f));
    QCOMPARE(Lignes(f->tbl->model()), LignesVoulues(octets, {}));
    // An edit that changes no byte still ends the scan going on; the next one finishes.
    f->txtLongueur->setValue(5);
    QTest::qWait(f->nPause + 1);
    QVERIFY(f->Travaille());
    ModifieOctet(form, o, 'A');
    QVERIFY(Attend(f));
    QCOMPARE(Lignes(f->tbl->model()), LignesVoulues(octets, {5, false}));
}

void TestChainesFenetre::suitUnAutreFichier()
{
    Ouvre(OctetsAuHasard(6, 8 << 20));
    FenetreChaines* f = OuvreChaines();
    // Another file while the scan reads the first one's bytes, which go.
    QVERIFY(f->Travaille());
    const QByteArray autre = OctetsAuHasard(7, 3000);
    Ouvre(autre);
    QVERIFY(Attend(f));
    QCOMPARE(Lignes(f->tbl->model()), LignesVoulues(autre, {}));
    Ouvre(QByteArray());
    QVERIFY(Attend(f));
    QCOMPARE(f->tbl->model()->rowCount(), 0);
    QCOMPARE(f->lblNombre->text(), QStringLiteral("0 chaîne"));
}

void TestChainesFenetre::annuler()
{
    // Large enough that the scan still reads when « Annuler » comes.
    Ouvre(OctetsAuHasard(8, 1 << 20).repeated(128));
    FenetreChaines* f = OuvreChaines();
    QVERIFY(f->cmdAnnuler->isEnabled());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QElapsedTimer chrono;
    chrono.start();
    QTest::mouseClick(f->cmdAnnuler, Qt::LeftButton);
    QVERIFY2(chrono.elapsed() <= 100, qPrintable(QString::number(chrono.elapsed())));
    QVERIFY(!f->Travaille());
    QVERIFY(!f->cmdAnnuler->isEnabled());
    QCOMPARE(f->lblEtat->Caption(), QStringLiteral("Recherche annulée."));
    // The end of the scan cancelled never shows.
    QTest::qWait(100);
    QCOMPARE(f->tbl->model()->rowCount(), 0);
    // A new setting scans again, to the end.
    f->txtLongueur->setValue(40);
    QVERIFY(Attend(f));
    QCOMPARE(f->lblEtat->Caption(), QString());
    QVERIFY(f->tbl->model()->rowCount() > 0);
}

void TestChainesFenetre::fermeeNeCouteRien()
{
    QByteArray octets = OctetsAuHasard(9, 100000);
    Ouvre(octets);
    Form1& form = fenetre->form;
    FenetreChaines* f = OuvreChaines();
    QVERIFY(Attend(f));
    // Closed while it scans: the scan stops, the list goes, and edits start nothing.
    f->txtLongueur->setValue(3);
    f->close();
    QVERIFY(!f->Travaille());
    QCOMPARE(f->tbl->model()->rowCount(), 0);
    ModifieOctet(form, 10, 'Z');
    octets[10] = 'Z';
    QVERIFY(!f->Travaille());
    // Opened again: a scan of the bytes as they are now, with the settings kept.
    QCOMPARE(OuvreChaines(), f);
    QVERIFY(Attend(f));
    QCOMPARE(Lignes(f->tbl->model()), LignesVoulues(octets, {3, false}));
}

QTEST_MAIN(TestChainesFenetre)
#include "test_chaines_fenetre.moc"
