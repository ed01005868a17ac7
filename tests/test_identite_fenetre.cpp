#include "app/Form1.h"
#include "platform/Couleurs.h"
#include "platform/Grille.h"
#include "platform/PlateformeQt.h"
#include "tests/support/Boite.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <cerrno>
#include <memory>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The error that every fsync of this process meets while it is set; 0 for none.
int nErreurFsync = 0;

} // namespace

// This program's own fsync comes before the C library's for every caller in it, the
// writer included: a device that fails, on demand.
extern "C" int fsync(int fd)
{
    if (nErreurFsync != 0) {
        errno = nErreurFsync;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

// What the save command does when the file it saves to is no longer the one that the
// document read or saved (another program wrote it, replaced it, linked it elsewhere,
// removed it), and how its failures reach the user.
class TestIdentite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fichierChange_data();
    void fichierChange();
    void apresEnregistrement_plusDeQuestion();
    void erreurInconnue_data();
    void erreurInconnue();
    void boiteDeQt_data();
    void boiteDeQt();

private:
    QString Chemin(const QString& sNom) const { return fenetre->dossier.filePath(sNom); }
    void Ouvre(const QString& sNom);
    void Modifie(std::int32_t offset);
    void Enregistre(const QString& sChemin);

    std::unique_ptr<FenetreDeTest> fenetre;
    Form1* form = nullptr;
    PlateformeScriptee* plateforme = nullptr;
    QByteArray octetsAttendus;
};

void TestIdentite::init()
{
    fenetre = std::make_unique<FenetreDeTest>();
    form = &fenetre->form;
    plateforme = &fenetre->plateforme;
    QVERIFY(fenetre->Prete());
    nErreurFsync = 0;
}

void TestIdentite::cleanup()
{
    nErreurFsync = 0;
    fenetre.reset();
}

void TestIdentite::Ouvre(const QString& sNom)
{
    octetsAttendus = OctetsCroissants(1000);
    QVERIFY(EcritFichier(Chemin(sNom), octetsAttendus));
    OuvreParLeMenu(*form, *plateforme, Chemin(sNom));
    QCOMPARE(form->doc.tOctets.Taille(), 1000);
}

void TestIdentite::Modifie(std::int32_t offset)
{
    ModifieOctet(*form, offset, 0xAB);
    form->AffichePage();
    octetsAttendus[offset] = char(0xAB);
}

// "Enregistrer", the save dialog answering sChemin when it shows.
void TestIdentite::Enregistre(const QString& sChemin)
{
    plateforme->fichiers.tReponses.push_back(sChemin);
    form->mnuEnregistrer->trigger();
    plateforme->fichiers.tReponses.clear();
}

void TestIdentite::fichierChange_data()
{
    // sCas: what another program does to ext.bin between the open and the save.
    QTest::addColumn<QString>("sCas");
    QTest::addColumn<Reponse>("reponse");
    QTest::addColumn<QString>("sQuestion");
    const QString sModifie = QStringLiteral("Le fichier « ext.bin » a été modifié par un autre programme depuis son "
                                            "ouverture. Voulez-vous le remplacer ?");
    const QString sRemplace = QStringLiteral("Le fichier « ext.bin » a été remplacé ou relié ailleurs depuis son "
                                             "ouverture. Voulez-vous le remplacer ?");
    const QString sDisparu = QStringLiteral("Le fichier « ext.bin » n'existe plus depuis son ouverture. "
                                            "Voulez-vous l'enregistrer quand même ?");
    for (const Reponse reponse : {Reponse::Non, Reponse::Oui}) {
        const char* sReponse = reponse == Reponse::Oui ? "Oui" : "Non";
        QTest::addRow("octets ajoutés, %s", sReponse) << "ajout" << reponse << sModifie;
        QTest::addRow("remplacé par un autre fichier, %s", sReponse) << "remplacé" << reponse << sRemplace;
        QTest::addRow("devenu un lien, %s", sReponse) << "lien" << reponse << sRemplace;
        QTest::addRow("supprimé, %s", sReponse) << "supprimé" << reponse << sDisparu;
    }
    QTest::newRow("octets ajoutés, boîte fermée") << "ajout" << Reponse::Annuler << sModifie;
}

void TestIdentite::fichierChange()
{
    QFETCH(QString, sCas);
    QFETCH(Reponse, reponse);
    QFETCH(QString, sQuestion);
    Ouvre(QStringLiteral("ext.bin"));
    Modifie(5);
    const QString sExt = Chemin(QStringLiteral("ext.bin"));
    const QString sAutre = Chemin(QStringLiteral("autre.bin"));
    QVERIFY(EcritFichier(sAutre, "l'autre fichier"));
    const QByteArray sExtC = QFile::encodeName(sExt);
    if (sCas == u"ajout") {
        QFile fichier(sExt);
        QVERIFY(fichier.open(QIODevice::Append) && fichier.write("ajouté") == 7);
    } else if (sCas == u"remplacé") {
        QVERIFY(EcritFichier(Chemin(QStringLiteral("nouveau")), "remplaçant"));
        QCOMPARE(::rename(QFile::encodeName(Chemin(QStringLiteral("nouveau"))).constData(), sExtC.constData()), 0);
    } else if (sCas == u"lien") {
        QCOMPARE(::unlink(sExtC.constData()), 0);
        QCOMPARE(::symlink("autre.bin", sExtC.constData()), 0);
    } else {
        QCOMPARE(::unlink(sExtC.constData()), 0);
    }
    const QByteArray ext = LitTout(sExt);
    if (reponse != Reponse::Annuler)
        plateforme->messages.tReponses.push_back(reponse);

    Enregistre(sExt);

    QCOMPARE(plateforme->messages.tQuestions, QStringList{QStringLiteral("Byteloupe|") + sQuestion});
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
    QCOMPARE(form->doc.sFichierEnreg, sExt);
    if (reponse != Reponse::Oui) {
        QCOMPARE(LitTout(sExt), ext);
        QCOMPARE(QFile::exists(sExt), sCas != u"supprimé");
        QVERIFY(form->doc.bModifie());
        QCOMPARE(form->grd->CouleurCellule(1, 6), couleurs::OctetModifie);
        return;
    }
    // A link is followed: its target takes the bytes, and the link stays.
    QCOMPARE(LitTout(sExt), octetsAttendus);
    QCOMPARE(LitTout(sAutre), sCas == u"lien" ? octetsAttendus : QByteArray("l'autre fichier"));
    QCOMPARE(QFileInfo(sExt).isSymLink(), sCas == u"lien");
    QVERIFY(!form->doc.bModifie());
    // The file is known again as saved: the next save asks nothing.
    Modifie(6);
    Enregistre(sExt);
    QCOMPARE(plateforme->messages.tQuestions.size(), 1);
    QCOMPARE(LitTout(sExt), octetsAttendus);
}

void TestIdentite::apresEnregistrement_plusDeQuestion()
{
    Ouvre(QStringLiteral("ext.bin"));
    const QString sCopie = Chemin(QStringLiteral("copie.bin"));
    Modifie(5);
    Enregistre(sCopie);
    Modifie(6);
    Enregistre(sCopie);
    QVERIFY(plateforme->messages.tQuestions.isEmpty());
    QCOMPARE(LitTout(sCopie), octetsAttendus);

    QFile fichier(sCopie);
    QVERIFY(fichier.open(QIODevice::Append) && fichier.write("x") == 1);
    fichier.close();
    Modifie(7);
    Enregistre(sCopie);
    QCOMPARE(plateforme->messages.tQuestions,
             QStringList{QStringLiteral("Byteloupe|Le fichier « copie.bin » a été modifié par un autre programme depuis "
                                        "son dernier enregistrement. Voulez-vous le remplacer ?")});
    QVERIFY(form->doc.bModifie());
}

void TestIdentite::erreurInconnue_data()
{
    // EBADFD has no text of the program's own. A second name keeps the file in place,
    // where the failing fsync comes after bytes were overwritten.
    QTest::addColumn<bool>("bSurPlace");
    QTest::addColumn<QString>("sMessage");
    QTest::newRow("renommage, l'ancien fichier entier")
        << false << QStringLiteral("Impossible d'enregistrer « ext.bin » : erreur système %1.").arg(EBADFD);
    QTest::newRow("sur place, peut-être incomplet")
        << true
        << QStringLiteral("Impossible d'enregistrer « ext.bin » : erreur système %1. Le fichier est peut-être incomplet.")
               .arg(EBADFD);
}

void TestIdentite::erreurInconnue()
{
    QFETCH(bool, bSurPlace);
    QFETCH(QString, sMessage);
    const QString sExt = Chemin(QStringLiteral("ext.bin"));
    // The second name before the open: a link made later changes the file's identity.
    QVERIFY(EcritFichier(sExt, "avant"));
    if (bSurPlace)
        QCOMPARE(::link(QFile::encodeName(sExt).constData(), QFile::encodeName(Chemin(QStringLiteral("lien"))).constData()),
                 0);
    Ouvre(QStringLiteral("ext.bin"));
    const QByteArray avant = LitTout(sExt);
    Modifie(5);
    nErreurFsync = EBADFD;
    Enregistre(sExt);
    nErreurFsync = 0;

    QCOMPARE(plateforme->messages.tErreurs, QStringList{sMessage});
    QVERIFY(form->doc.bModifie());
    if (!bSurPlace)
        QCOMPARE(LitTout(sExt), avant);
    // The next save writes the file whole, without asking about a change it made itself.
    Enregistre(sExt);
    QVERIFY(plateforme->messages.tQuestions.isEmpty());
    QCOMPARE(LitTout(sExt), octetsAttendus);
    QVERIFY(!form->doc.bModifie());
}

void TestIdentite::boiteDeQt_data()
{
    QTest::addColumn<QString>("sGeste");
    QTest::addColumn<Reponse>("attendue");
    QTest::newRow("Oui") << "Oui" << Reponse::Oui;
    QTest::newRow("Non") << "Non" << Reponse::Non;
    QTest::newRow("Entrée, le bouton par défaut") << "Entrée" << Reponse::Non;
    QTest::newRow("Échap") << "Échap" << Reponse::Non;
    QTest::newRow("case de fermeture") << "fermeture" << Reponse::Non;
}

// The question before replacing a changed file, as Qt shows it: only a deliberate
// « Oui » replaces.
void TestIdentite::boiteDeQt()
{
    QFETCH(QString, sGeste);
    QFETCH(Reponse, attendue);
    const QString sTexte = QStringLiteral("Le fichier « ext.bin » a été modifié par un autre programme depuis son "
                                          "ouverture. Voulez-vous le remplacer ?");
    BoiteVue vue;
    ArmeGeste(sGeste, vue);
    BoiteMessageQt boite;
    const Reponse reponse = boite.DemandeOuiNon(form, sTexte, QStringLiteral("Byteloupe"));
    QVERIFY(vue.bVue);
    QCOMPARE(vue.icone, QMessageBox::Warning);
    QCOMPARE(vue.sTitre, QStringLiteral("Byteloupe"));
    QCOMPARE(vue.sTexte, sTexte);
    QCOMPARE(vue.boutons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(vue.parDefaut, QMessageBox::No);
    QCOMPARE(reponse, attendue);
}

QTEST_MAIN(TestIdentite)
#include "test_identite_fenetre.moc"
