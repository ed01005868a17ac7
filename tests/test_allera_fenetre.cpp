#include "app/Demarrage.h"
#include "app/Form1.h"
#include "document/ValeursHexa.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/PlateformeQt.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString sInviteAttendue = QStringLiteral("Byteloupe|Offset à atteindre en hexadécimal :");

// What the command may move: the selected page, the grid and its current cell, the labels.
struct Vue
{
    int nIndex;
    QString sEntree;
    int nLignes;
    QString sPremiereLigne;
    int nRow;
    int nCol;
    QModelIndex celluleQt;
    QString sOffset;
    QString sAsc;
    QString sCar;

    bool operator==(const Vue&) const = default;
};

char* toString(const Vue& v)
{
    return QTest::toString(QStringLiteral("cbo %1 « %2 », %3 lignes dès %4, cellule %5,%6 (vue %7,%8), "
                                          "offset « %9 », ascii « %10 », car « %11 »")
                               .arg(v.nIndex).arg(v.sEntree).arg(v.nLignes).arg(v.sPremiereLigne)
                               .arg(v.nRow).arg(v.nCol).arg(v.celluleQt.row()).arg(v.celluleQt.column())
                               .arg(v.sOffset, v.sAsc, v.sCar));
}

} // namespace

class TestAllerA : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reponses_data();
    void reponses();
    void pageLointaine();
    void memePage();
    void sansOctets_data();
    void sansOctets();
    void boiteReelle_data();
    void boiteReelle();
    void fichierDe2Gio();

private:
    bool Ouvre(const QByteArray& octets, const QString& sNom);
    void VaA(const QString& sReponse);
    void CliqueCellule(int nRow, int nCol);
    Vue Etat() const;
    void VerifieOctet(std::int32_t offset, int nRow, int nCol, const QByteArray& octets);

    QTemporaryDir* dossier = nullptr;
    PlateformeScriptee* plateforme = nullptr;
    BoiteSaisieQt saisieQt;
    Form1* form = nullptr;
};

void TestAllerA::initTestCase()
{
    PrepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

void TestAllerA::init()
{
    dossier = new QTemporaryDir;
    QVERIFY(dossier->isValid());
    plateforme = new PlateformeScriptee;
    form = new Form1(plateforme->Interfaces());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestAllerA::cleanup()
{
    delete form;
    delete plateforme;
    delete dossier;
}

bool TestAllerA::Ouvre(const QByteArray& octets, const QString& sNom)
{
    const QString sChemin = dossier->filePath(sNom);
    if (!EcritFichier(sChemin, octets))
        return false;
    plateforme->fichiers.tReponses.push_back(sChemin);
    form->mnuOuvrir->trigger();
    return form->lblTaille->Caption() == QString::number(octets.size()) + QStringLiteral(" octets");
}

void TestAllerA::VaA(const QString& sReponse)
{
    plateforme->saisie.tReponses.push_back(sReponse);
    form->mnuGoto->trigger();
}

void TestAllerA::CliqueCellule(int nRow, int nCol)
{
    Grille* grd = form->grd;
    const QRect cellule = grd->visualRect(grd->model()->index(nRow - 1, nCol));
    QTest::mouseClick(grd->viewport(), Qt::LeftButton, {}, cellule.center());
}

Vue TestAllerA::Etat() const
{
    const Grille* grd = form->grd;
    const QString sPremiereLigne = grd->Rows() > 1 ? grd->TexteCellule(1, 0) : QString();
    return Vue{form->cbo->ListIndex(), form->cbo->Text(), grd->Rows(), sPremiereLigne,
               grd->Row(), grd->Col(), grd->currentIndex(), form->lblOffset->Caption(),
               form->lblAsc->Caption(), form->lblCar->Caption()};
}

// The byte at the offset is shown and described: its page selected and rendered, the
// grid's current cell on it (in the view too), the labels telling its offset, value,
// character and colour.
void TestAllerA::VerifieOctet(std::int32_t offset, int nRow, int nCol, const QByteArray& octets)
{
    const std::int32_t page = offset / 256;
    const auto b = static_cast<std::uint8_t>(octets[offset]);
    const Grille* grd = form->grd;
    QCOMPARE(form->cbo->ListIndex(), page);
    QCOMPARE(form->cbo->Text(), LibellePage(256 * page, page));
    QCOMPARE(grd->TexteCellule(1, 0), HexaFixe(256 * page, 8));
    QCOMPARE(grd->Row(), nRow);
    QCOMPARE(grd->Col(), nCol);
    QCOMPARE(grd->currentIndex(), grd->model()->index(nRow - 1, nCol));
    QCOMPARE(grd->Text(), HexaFixe(b, 2));
    QCOMPARE(form->lblOffset->Caption(), HexaFixe(offset, 8));
    QCOMPARE(form->lblAsc->Caption(), QString::number(b));
    QCOMPARE(form->lblCar->Caption(), DonneCar(b));
    QCOMPARE(form->lblAsc->ForeColor(), couleurs::Octet);
    QCOMPARE(form->lblCar->ForeColor(), couleurs::Octet);
}

void TestAllerA::reponses_data()
{
    QTest::addColumn<QString>("sReponse");
    QTest::addColumn<bool>("bAnnule");
    QTest::addColumn<int>("offset"); // -1: the answer is refused
    QTest::addColumn<int>("nRow");
    QTest::addColumn<int>("nCol");

    QTest::newRow("dernier octet") << "3E7" << false << 999 << 15 << 8;
    QTest::newRow("minuscules") << "3e7" << false << 999 << 15 << 8;
    QTest::newRow("premier octet") << "0" << false << 0 << 1 << 1;
    QTest::newRow("fin de la page 0") << "FF" << false << 255 << 16 << 16;
    QTest::newRow("début de la page 1") << "100" << false << 256 << 1 << 1;
    QTest::newRow("zéros en tête") << "000000000010" << false << 16 << 2 << 1;

    QTest::newRow("après la fin") << "3E8" << false << -1 << 0 << 0;
    QTest::newRow("vide") << "" << false << -1 << 0 << 0;
    QTest::newRow("annulée") << QString() << true << -1 << 0 << 0;
    QTest::newRow("blanc devant") << " 3E7" << false << -1 << 0 << 0;
    QTest::newRow("blanc derrière") << "3E7 " << false << -1 << 0 << 0;
    QTest::newRow("préfixe 0x") << "0x10" << false << -1 << 0 << 0;
    QTest::newRow("préfixe &H") << "&H10" << false << -1 << 0 << 0;
    QTest::newRow("lettre G") << "G" << false << -1 << 0 << 0;
    QTest::newRow("signe") << "-1" << false << -1 << 0 << 0;
    QTest::newRow("80000000") << "80000000" << false << -1 << 0 << 0;
    QTest::newRow("FFFFFFFF") << "FFFFFFFF" << false << -1 << 0 << 0;
}

void TestAllerA::reponses()
{
    QFETCH(QString, sReponse);
    QFETCH(bool, bAnnule);
    QFETCH(int, offset);
    QFETCH(int, nRow);
    QFETCH(int, nCol);

    const QByteArray octets = OctetsCroissants(1000);
    QVERIFY(Ouvre(octets, QStringLiteral("mille.bin")));
    // Start away from every target: page 2, the user's click on row 5, column 7.
    form->cbo->setListIndex(2);
    CliqueCellule(5, 7);
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000246"));
    const Vue avant = Etat();

    if (bAnnule)
        form->mnuGoto->trigger();
    else
        VaA(sReponse);

    QCOMPARE(plateforme->saisie.tInvites, QStringList{sInviteAttendue});
    if (offset < 0) {
        QCOMPARE(Etat(), avant);
        return;
    }
    VerifieOctet(offset, nRow, nCol, octets);
}

void TestAllerA::pageLointaine()
{
    QByteArray octets = OctetsCroissants(6700);
    octets[6699] = 0;
    QVERIFY(Ouvre(octets, QStringLiteral("page26.bin")));
    VaA(QStringLiteral("1A2B"));
    QVERIFY(form->cbo->Text().startsWith(QStringLiteral("00001A00")));
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00001A2B"));
    QCOMPARE(form->lblAsc->Caption(), QStringLiteral("0"));
    VerifieOctet(6699, 3, 12, octets);
}

void TestAllerA::memePage()
{
    const QByteArray octets = OctetsCroissants(1000);
    QVERIFY(Ouvre(octets, QStringLiteral("mille.bin")));
    form->cbo->setListIndex(3);
    CliqueCellule(2, 3);
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000312"));
    VaA(QStringLiteral("35A"));
    VerifieOctet(0x35A, 6, 11, octets);
    QCOMPARE(form->grd->Rows(), 16);
}

void TestAllerA::sansOctets_data()
{
    QTest::addColumn<QList<int>>("tTailles"); // the files opened first, in order

    QTest::newRow("aucun fichier") << QList<int>{};
    QTest::newRow("fichier vide") << QList<int>{0};
    QTest::newRow("fichier vide après un autre") << QList<int>{1000, 0};
}

void TestAllerA::sansOctets()
{
    QFETCH(QList<int>, tTailles);
    for (int i = 0; i < tTailles.size(); ++i)
        QVERIFY(Ouvre(OctetsCroissants(tTailles[i]), QStringLiteral("f%1.bin").arg(i)));
    const Vue avant = Etat();

    VaA(QStringLiteral("0"));

    QVERIFY(plateforme->saisie.tInvites.isEmpty());
    QCOMPARE(plateforme->saisie.tReponses.size(), std::size_t(1));
    QCOMPARE(Etat(), avant);
    QCOMPARE(form->cbo->ListIndex(), -1);
    QCOMPARE(form->lblOffset->Caption(), QString());
}

void TestAllerA::boiteReelle_data()
{
    QTest::addColumn<QString>("sGeste"); // how the user closes the box
    QTest::addColumn<bool>("bVa");

    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Annuler") << "annuler" << false;
    QTest::newRow("Échap") << "echap" << false;
}

// The command through Qt's own input box: French buttons, an empty field, and a Cancel
// that does what an empty answer does.
void TestAllerA::boiteReelle()
{
    QFETCH(QString, sGeste);
    QFETCH(bool, bVa);

    delete form;
    form = new Form1(Plateforme{plateforme->fichiers, plateforme->messages, saisieQt, plateforme->lanceur});
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QByteArray octets = OctetsCroissants(1000);
    QVERIFY(Ouvre(octets, QStringLiteral("mille.bin")));
    const Vue avant = Etat();

    struct Vu
    {
        bool bTrouve = false;
        QString sTitre, sInvite, sChamp, sOk, sAnnuler;
    } vu;
    QTimer::singleShot(0, this, [&vu, sGeste] {
        auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!boite)
            return;
        auto* champ = boite->findChild<QLineEdit*>();
        auto* boutons = boite->findChild<QDialogButtonBox*>();
        if (!champ || !boutons)
            return boite->reject();
        vu = Vu{true, boite->windowTitle(), boite->labelText(), champ->text(),
                boutons->button(QDialogButtonBox::Ok)->text().remove(u'&'),
                boutons->button(QDialogButtonBox::Cancel)->text().remove(u'&')};
        QTest::keyClicks(champ, QStringLiteral("3e7"));
        if (sGeste == u"ok")
            QTest::mouseClick(boutons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        else if (sGeste == u"annuler")
            QTest::mouseClick(boutons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else
            QTest::keyClick(champ, Qt::Key_Escape);
    });
    form->mnuGoto->trigger();

    QVERIFY(vu.bTrouve);
    QCOMPARE(vu.sTitre, QStringLiteral("Byteloupe"));
    QCOMPARE(vu.sInvite, QStringLiteral("Offset à atteindre en hexadécimal :"));
    QCOMPARE(vu.sChamp, QString());
    QCOMPARE(vu.sOk, QStringLiteral("OK"));
    QCOMPARE(vu.sAnnuler, QStringLiteral("Annuler"));
    if (bVa)
        VerifieOctet(999, 15, 8, octets);
    else
        QCOMPARE(Etat(), avant);
}

// The largest document: the last byte is reached through the page list's last entry.
void TestAllerA::fichierDe2Gio()
{
    const QString sChemin = dossier->filePath(QStringLiteral("2Gio.bin"));
    if (const QString sRaison = PrepareFichier2Gio(sChemin, QByteArray("\xA9", 1)); !sRaison.isEmpty())
        QSKIP(qPrintable(sRaison));
    plateforme->fichiers.tReponses.push_back(sChemin);
    form->mnuOuvrir->trigger();
    if (!plateforme->messages.tErreurs.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Le document de 2 Gio n'a pas pu être chargé (%1) : "
                                        "mémoire insuffisante sur cette machine ou sous ASan.")
                             .arg(plateforme->messages.tErreurs.constFirst())));
    QCOMPARE(form->lblTaille->Caption(), QStringLiteral("2147483647 octets"));

    VaA(QStringLiteral("7FFFFFFF"));
    QCOMPARE(form->cbo->ListIndex(), 0);
    VaA(QStringLiteral("7ffffffe"));
    QCOMPARE(form->cbo->ListIndex(), 8388607);
    QCOMPARE(form->cbo->Text(), LibellePage(0x7FFFFF00, 8388607));
    QCOMPARE(form->grd->Rows(), 17);
    QCOMPARE(form->grd->TexteCellule(16, 0), QStringLiteral("7FFFFFF0"));
    QCOMPARE(form->grd->TexteCellule(16, 16), QString());
    QCOMPARE(form->grd->Row(), 16);
    QCOMPARE(form->grd->Col(), 15);
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("7FFFFFFE"));
    QCOMPARE(form->lblAsc->Caption(), QStringLiteral("169"));
    QCOMPARE(form->lblCar->Caption(), DonneCar(0xA9));
}

QTEST_MAIN(TestAllerA)
#include "test_allera_fenetre.moc"
