#include "app/Form1.h"
#include "platform/Couleurs.h"
#include "platform/Grille.h"
#include "tests/support/EnfantEnPanne.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QFile>
#include <QTest>

#include <unistd.h>

// Another program writes the file at the exact moment a save or an open is at one
// system call: the fault shim stalls that call while the other program runs. The
// window works in a child process through the shim; its folder is made by the parent.
class TestMoment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dernierRegard_data();
    void dernierRegard();
    void troncature();
    void lectureDechiree_data();
    void lectureDechiree();
};

namespace {

constexpr int nTaille = 8192;

// The folder of the files, beside the shim's file; kept by the parent until the child ends.
QString Dossier()
{
    return QFileInfo(CheminEnPanne()).path();
}

// The file at sCible as the parent prepares it, with a second name when bSurPlace, and
// the other program's content beside it.
bool Prepare(const QString& sCible, bool bSurPlace)
{
    const QString sDossier = QFileInfo(sCible).path();
    if (!EcritFichier(sCible, OctetsCroissants(nTaille)) || !EcritFichier(sDossier + "/autre.bin", QByteArray(nTaille, 'Z')))
        return false;
    return !bSurPlace || ::link(QFile::encodeName(sCible).constData(), QFile::encodeName(sDossier + "/lien").constData()) == 0;
}

// The command that writes the other program's content into the file, in place.
QString AutreEcrit()
{
    return QStringLiteral("BYTELOUPE_PANNE_PENDANT=%1:dd if='%2/autre.bin' of='%3' conv=notrunc status=none");
}

void Modifie(Form1& form, std::int32_t offset)
{
    ModifieOctet(form, offset, 0xAB);
}

void Enregistre(Form1& form)
{
    form.mnuEnregistrer->trigger();
}

} // namespace

void TestMoment::dernierRegard_data()
{
    QTest::addColumn<bool>("bSurPlace");
    QTest::addColumn<Reponse>("reponse");
    // The rename path's stall is at the new file's fsync, before the rename; the in-place
    // path's at the open for writing, before the first byte.
    QTest::newRow("renommage, Non") << false << Reponse::Non;
    QTest::newRow("renommage, Oui") << false << Reponse::Oui;
    QTest::newRow("sur place, Non") << true << Reponse::Non;
    QTest::newRow("sur place, Oui") << true << Reponse::Oui;
}

// Another program writes the file after the save's question, while the new copy is
// written: the last look asks again; Non leaves the other program's content and no new
// file, Oui writes the document whole.
void TestMoment::dernierRegard()
{
    QFETCH(bool, bSurPlace);
    QFETCH(Reponse, reponse);
    if (!EstEnfant()) {
        QTemporaryDir dossier;
        const QString sCible = dossier.filePath(QStringLiteral("cible.bin"));
        QVERIFY(Prepare(sCible, bSurPlace));
        const QString sAppel = bSurPlace ? QStringLiteral("ouverture") : QStringLiteral("fsync");
        RelanceDansUnEnfant(sCible, {AutreEcrit().arg(sAppel, dossier.path(), sCible)});
        return;
    }
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    const QString sCible = CheminEnPanne();
    const QStringList tNomsAvant = Noms(Dossier());
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, sCible);
    Modifie(fenetre.form, 5);
    const QByteArray document = Octets(fenetre.form.doc.tOctets);
    fenetre.plateforme.fichiers.tReponses.push_back(sCible);
    fenetre.plateforme.messages.tReponses.push_back(reponse);
    Enregistre(fenetre.form);

    QCOMPARE(fenetre.plateforme.messages.tQuestions,
             QStringList{QStringLiteral("Byteloupe|Le fichier « cible.bin » a été modifié par un autre programme depuis "
                                        "son ouverture. Voulez-vous le remplacer ?")});
    QVERIFY(fenetre.plateforme.messages.tErreurs.isEmpty());
    QCOMPARE(Noms(Dossier()), tNomsAvant);
    if (reponse == Reponse::Non) {
        QCOMPARE(LitTout(sCible), QByteArray(nTaille, 'Z'));
        QVERIFY(fenetre.form.doc.bModifie());
        QCOMPARE(fenetre.form.grd->CouleurCellule(1, 6), couleurs::OctetModifie);
    } else {
        QCOMPARE(LitTout(sCible), document);
        QVERIFY(!fenetre.form.doc.bModifie());
    }
}

// Another program cuts the file between the save's last look and its first write in
// place: the save reports a failure, and the next save writes the whole document.
void TestMoment::troncature()
{
    if (!EstEnfant()) {
        QTemporaryDir dossier;
        const QString sCible = dossier.filePath(QStringLiteral("cible.bin"));
        QVERIFY(Prepare(sCible, true));
        RelanceDansUnEnfant(sCible, {QStringLiteral("BYTELOUPE_PANNE_PENDANT=ecriture:truncate -s 101 '%1'").arg(sCible)});
        return;
    }
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    const QString sCible = CheminEnPanne();
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, sCible);
    Modifie(fenetre.form, 5000);
    fenetre.plateforme.fichiers.tReponses.push_back(sCible);
    Enregistre(fenetre.form);
    QCOMPARE(fenetre.plateforme.messages.tErreurs,
             QStringList{QStringLiteral("Impossible d'enregistrer « cible.bin » : le fichier n'a pas la longueur du "
                                        "document. Le fichier est peut-être incomplet.")});
    QVERIFY(fenetre.form.doc.bModifie());
    Enregistre(fenetre.form);
    QVERIFY(fenetre.plateforme.messages.tQuestions.isEmpty());
    QCOMPARE(LitTout(sCible), Octets(fenetre.form.doc.tOctets));
    QVERIFY(!fenetre.form.doc.bModifie());
}

void TestMoment::lectureDechiree_data()
{
    QTest::addColumn<int>("nFois");
    QTest::newRow("une réécriture : relu") << 1;
    QTest::newRow("deux réécritures : refusé") << 2;
}

// Another program rewrites the file, same length, while the open reads its middle: the
// file is read again, and refused when it changes again.
void TestMoment::lectureDechiree()
{
    QFETCH(int, nFois);
    constexpr qint64 nGrand = 16 * 1024 * 1024;
    if (!EstEnfant()) {
        QTemporaryDir dossier;
        const QString sCible = dossier.filePath(QStringLiteral("cible.bin"));
        QVERIFY(EcritFichier(sCible, OctetsCroissants(int(nGrand))));
        const QString sAutre = dossier.filePath(QStringLiteral("autre.bin"));
        QVERIFY(EcritFichier(sAutre, QByteArray(nGrand, 'Z')));
        // Each run writes the other content again: the file's change time moves each time.
        RelanceDansUnEnfant(sCible, {QStringLiteral("BYTELOUPE_PANNE_PENDANT=lecture@%1:dd if='%2' of='%3' "
                                                    "conv=notrunc status=none")
                                         .arg(QString::number(nGrand / 2), sAutre, sCible),
                                     QStringLiteral("BYTELOUPE_PANNE_FOIS=%1").arg(nFois)});
        return;
    }
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    const QStringList tAvant = EtatDuDocument(fenetre.form);
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, CheminEnPanne());
    if (nFois == 1) {
        QVERIFY(fenetre.plateforme.messages.tErreurs.isEmpty());
        QCOMPARE(Octets(fenetre.form.doc.tOctets), QByteArray(nGrand, 'Z'));
        return;
    }
    QCOMPARE(fenetre.plateforme.messages.tErreurs,
             QStringList{QStringLiteral("Impossible d'ouvrir « cible.bin » : le fichier a changé pendant la lecture.")});
    QCOMPARE(EtatDuDocument(fenetre.form), tAvant);
}

QTEST_MAIN(TestMoment)
#include "test_moment_fenetre.moc"
