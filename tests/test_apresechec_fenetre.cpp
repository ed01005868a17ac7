#include "app/Form1.h"
#include "platform/Couleurs.h"
#include "platform/Grille.h"
#include "tests/support/Enfant.h"
#include "tests/support/EnfantEnPanne.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cerrno>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// What the window claims after a save that went wrong: a full disk, a write or sync that
// fails at a chosen call, another program appending at the exact moment. The document
// never counts as equal to a file that may hold something else, and the file that holds
// the document is never called unwritten. The window works in a child process through
// the fault shim (tests/support/Panne.cpp).
class TestApresEchec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void disquePleinDansUnTrou();
    void peutEtreIncomplet_data();
    void peutEtreIncomplet();
    void dossierNonSynchronise();
    void ajoutPendantLEnregistrement();
    void supportPerdu_data();
    void supportPerdu();
};

namespace {

constexpr int nTaille = 8192;
const QString sInvite = QStringLiteral("Byteloupe|Voulez-vous enregistrer les modifications ?");

// Types the byte of the two hexadecimal digits at offset, as a step of its own.
void Tape(Form1& form, std::int32_t offset, const char sChiffres[2])
{
    form.MontreOffset(offset);
    form.TapeCaractere(QChar::fromLatin1(sChiffres[0]));
    form.TapeCaractere(QChar::fromLatin1(sChiffres[1]));
    form.InterromptFrappe();
}

bool EstRouge(Form1& form, std::int32_t offset)
{
    form.MontreOffset(offset);
    return form.grd->CouleurCellule(1 + offset % 256 / 16, 1 + offset % 16) == couleurs::OctetModifie;
}

// Whether closing the window asks first (the question cancelled: the window stays).
bool FermetureDemande(FenetreDeTest& fenetre)
{
    fenetre.plateforme.messages.tQuestions.clear();
    fenetre.plateforme.messages.tReponses.push_back(Reponse::Annuler);
    fenetre.form.close();
    const bool bDemande = fenetre.plateforme.messages.tQuestions == QStringList{sInvite};
    fenetre.plateforme.messages.tQuestions.clear();
    return bDemande;
}

// « Enregistrer », the save dialog (on the first save) answering with the file opened.
void Enregistre(FenetreDeTest& fenetre)
{
    if (fenetre.form.doc.sFichierEnreg.isEmpty())
        fenetre.plateforme.fichiers.tReponses.push_back(CheminEnPanne());
    fenetre.form.mnuEnregistrer->trigger();
}

} // namespace

// A sparse file with a second name (so saved in place, only the changed bytes), on a
// full disk: the byte typed into a hole needs room that the disk has not. The room is
// asked for before any byte is written: the file stays as it was, and the document,
// undone back, truly is the file.
void TestApresEchec::disquePleinDansUnTrou()
{
    if (!EstEnfant()) {
        QTemporaryDir dossier;
        QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("petit")));
        RelanceDansUnEnfant(dossier.filePath(QStringLiteral("petit/creux.bin")), {});
        return;
    }
    const QString sCible = CheminEnPanne();
    const QString sPetit = QFileInfo(sCible).path();
    if (const QString sSaut = MonteTmpfs(sPetit, "size=64k,mode=0755"); !sSaut.isEmpty())
        QSKIP(qPrintable(sSaut));
    QFile creux(sCible);
    QVERIFY(creux.open(QIODevice::WriteOnly) && creux.write(OctetsCroissants(4096)) == 4096 && creux.resize(1 << 20));
    creux.close();
    QCOMPARE(::link(QFile::encodeName(sCible).constData(), QFile::encodeName(sPetit + "/lien").constData()), 0);
    QFile remplissage(sPetit + QStringLiteral("/plein"));
    QVERIFY(remplissage.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (remplissage.write(QByteArray(4096, 'p')) == 4096) {
    }
    remplissage.close();
    const QByteArray avant = LitTout(sCible);

    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, sCible);
    Tape(fenetre.form, 0, "AB");
    Tape(fenetre.form, 512 * 1024, "CD");
    Enregistre(fenetre);
    QCOMPARE(fenetre.plateforme.messages.tErreurs,
             QStringList{QStringLiteral("Impossible d'enregistrer « creux.bin » : disque plein.")});
    QCOMPARE(LitTout(sCible), avant);
    fenetre.form.Annule();
    fenetre.form.Annule();
    QVERIFY(!fenetre.form.doc.bModifie());
    QCOMPARE(Octets(fenetre.form.doc.tOctets), avant);
}

void TestApresEchec::peutEtreIncomplet_data()
{
    // In place (a second name), two changed bytes far apart: two writes. The second
    // write fails, or the sync after both.
    QTest::addColumn<QString>("sEchec");
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("deuxième écriture") << "ecriture:2:5" << "erreur d'entrée-sortie du disque";
    QTest::newRow("synchronisation") << "fsync:1:28" << "disque plein";
}

// A save that failed after writing part of the file: no state of the document is the
// file any more. Undone back to the state last saved, and redone, it still counts as
// changed: « Enregistrer » writes it whole, and closing asks, until a save succeeds.
void TestApresEchec::peutEtreIncomplet()
{
    QFETCH(QString, sEchec);
    QFETCH(QString, sRaison);
    if (!EstEnfant()) {
        QTemporaryDir dossier;
        const QString sCible = dossier.filePath(QStringLiteral("cible.bin"));
        QVERIFY(EcritFichier(sCible, OctetsCroissants(nTaille)));
        QCOMPARE(::link(QFile::encodeName(sCible).constData(), QFile::encodeName(dossier.filePath("lien")).constData()),
                 0);
        RelanceDansUnEnfant(sCible, {QStringLiteral("BYTELOUPE_PANNE_ECHEC=") + sEchec});
        return;
    }
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    const QString sCible = CheminEnPanne();
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, sCible);
    Tape(fenetre.form, 0, "AB");
    Tape(fenetre.form, 5000, "CD");
    Enregistre(fenetre);
    QCOMPARE(fenetre.plateforme.messages.tErreurs,
             QStringList{QStringLiteral("Impossible d'enregistrer « cible.bin » : %1. Le fichier est peut-être "
                                        "incomplet : il peut mêler le document et son ancien contenu. « Enregistrer » "
                                        "l'écrira en entier.")
                             .arg(sRaison)});
    QCOMPARE(LitTout(sCible).at(0), char(0xAB));

    fenetre.form.Annule();
    fenetre.form.Annule();
    QVERIFY(!EstRouge(fenetre.form, 0));
    QVERIFY(fenetre.form.doc.bModifie());
    QVERIFY(FermetureDemande(fenetre));
    fenetre.form.Retablit();
    QVERIFY(fenetre.form.doc.bModifie());
    fenetre.form.Annule();
    Enregistre(fenetre);
    QVERIFY(fenetre.plateforme.messages.tQuestions.isEmpty());
    QCOMPARE(LitTout(sCible), OctetsCroissants(nTaille));
    QVERIFY(!fenetre.form.doc.bModifie());
    QVERIFY(!FermetureDemande(fenetre));
}

// The folder's sync fails once the new file has taken the name: the file holds the
// document, which the message says, and the document counts as saved but unsure: an
// undone byte shows changed, and the document counts as changed until a save succeeds.
void TestApresEchec::dossierNonSynchronise()
{
    if (!EstEnfant()) {
        QTemporaryDir dossier;
        const QString sCible = dossier.filePath(QStringLiteral("cible.bin"));
        QVERIFY(EcritFichier(sCible, OctetsCroissants(nTaille)));
        RelanceDansUnEnfant(sCible, {QStringLiteral("BYTELOUPE_PANNE_ECHEC=fsync-dossier:1:5")});
        return;
    }
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    const QString sCible = CheminEnPanne();
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, sCible);
    Tape(fenetre.form, 5, "AB");
    const QByteArray document = Octets(fenetre.form.doc.tOctets);
    Enregistre(fenetre);
    QCOMPARE(fenetre.plateforme.messages.tErreurs,
             QStringList{QStringLiteral("« cible.bin » contient le document, mais le système n'a pas confirmé qu'il "
                                        "est écrit sur le disque : erreur d'entrée-sortie du disque. Enregistrez de "
                                        "nouveau pour en être sûr.")});
    QCOMPARE(LitTout(sCible), document);
    QVERIFY(!EstRouge(fenetre.form, 5));
    QVERIFY(fenetre.form.doc.bModifie());
    fenetre.form.Annule();
    QVERIFY(EstRouge(fenetre.form, 5));
    QVERIFY(FermetureDemande(fenetre));
    fenetre.form.Retablit();
    Enregistre(fenetre);
    QCOMPARE(fenetre.plateforme.messages.tErreurs.size(), 1);
    QVERIFY(fenetre.plateforme.messages.tQuestions.isEmpty());
    QVERIFY(!fenetre.form.doc.bModifie());
    QCOMPARE(LitTout(sCible), document);
}

// A log in a sticky folder (saved in place) grew after the open; the user lets the save
// replace it; another program appends a line during the save. Nothing of theirs is cut,
// the message says why, and the next save, knowing nothing of the file, writes it whole.
void TestApresEchec::ajoutPendantLEnregistrement()
{
    const QByteArray ligne("une ligne de plus\n");
    if (!EstEnfant()) {
        QTemporaryDir dossier;
        QCOMPARE(::chmod(QFile::encodeName(dossier.path()).constData(), 01777), 0);
        const QString sCible = dossier.filePath(QStringLiteral("journal.log"));
        QVERIFY(EcritFichier(sCible, QByteArray(nTaille, 'j')));
        RelanceDansUnEnfant(sCible, {QStringLiteral("BYTELOUPE_PANNE_PENDANT=ecriture:printf '%1' >> '%2'")
                                         .arg(QString::fromLatin1(ligne.trimmed()) + QStringLiteral("\\n"), sCible)});
        return;
    }
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    const QString sCible = CheminEnPanne();
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, sCible);
    QFile journal(sCible);
    QVERIFY(journal.open(QIODevice::Append) && journal.write(ligne) == ligne.size());
    journal.close();
    Tape(fenetre.form, 5, "AB");
    const QByteArray document = Octets(fenetre.form.doc.tOctets);
    fenetre.plateforme.messages.tReponses.push_back(Reponse::Oui);
    Enregistre(fenetre);
    QCOMPARE(fenetre.plateforme.messages.tQuestions.size(), 1);
    QCOMPARE(fenetre.plateforme.messages.tErreurs,
             QStringList{QStringLiteral("Impossible d'enregistrer « journal.log » : un autre programme a changé sa "
                                        "longueur pendant l'enregistrement, et rien n'en a été coupé. Le fichier est "
                                        "peut-être incomplet : il peut mêler le document et son ancien contenu. "
                                        "« Enregistrer » l'écrira en entier.")});
    QCOMPARE(LitTout(sCible), document + ligne + ligne);
    QVERIFY(fenetre.form.doc.bModifie());
    Enregistre(fenetre);
    QCOMPARE(fenetre.plateforme.messages.tQuestions.size(), 1);
    QCOMPARE(LitTout(sCible), document);
    QVERIFY(!fenetre.form.doc.bModifie());
}

void TestApresEchec::supportPerdu_data()
{
    // What happens to the ext4 on a loop device while the save syncs the file: it is
    // remounted read-only (which the system refuses while a file is open for writing),
    // or it is shut down as a failing device would be (every call fails from then on).
    QTest::addColumn<QString>("sCas");
    QTest::addColumn<bool>("bSurPlace");
    for (const char* sCas : {"remonté en lecture seule", "arrêté"}) {
        for (const bool bSurPlace : {false, true})
            QTest::addRow("%s, %s", sCas, bSurPlace ? "sur place" : "renommage") << QString::fromUtf8(sCas) << bSurPlace;
    }
}

// The document counts as saved only when the file, read again once the volume is
// mounted anew, holds it; else it counts as changed.
void TestApresEchec::supportPerdu()
{
    QFETCH(QString, sCas);
    QFETCH(bool, bSurPlace);
    if (!EstEnfant()) {
        if (::geteuid() != 0)
            QSKIP("il faut être root (montage d'un ext4 sur un périphérique de boucle)");
        QTemporaryDir dossier;
        const QString sImage = dossier.filePath(QStringLiteral("disque.img"));
        QFile image(sImage);
        QVERIFY(image.open(QIODevice::WriteOnly) && image.resize(16 * 1024 * 1024));
        image.close();
        if (QProcess::execute(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), sImage}) != 0)
            QSKIP("pas de mkfs.ext4 ici");
        QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("m")));
        const QString sMontage = dossier.filePath(QStringLiteral("m"));
        const QString sCommande = sCas == u"arrêté"
            ? QStringLiteral("python3 -c \"import fcntl, os, struct; fcntl.ioctl(os.open('%1', os.O_RDONLY), "
                             "0x8004587D, struct.pack('I', 2))\"")
                  .arg(sMontage)
            : QStringLiteral("mount -o remount,ro '%1' 2>/dev/null").arg(sMontage);
        RelanceDansUnEnfant(sMontage + QStringLiteral("/cible.bin"), {QStringLiteral("BYTELOUPE_PANNE_PENDANT=fsync:") + sCommande,
                                                                       QStringLiteral("IMAGE=") + sImage});
        return;
    }
    const QString sCible = CheminEnPanne();
    const QString sMontage = QFileInfo(sCible).path();
    const QString sImage = qEnvironmentVariable("IMAGE");
    const auto monte = [&] {
        return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), sImage, sMontage}) == 0;
    };
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !monte())
        QSKIP("pas de montage de boucle ici");
    QVERIFY(EcritFichier(sCible, OctetsCroissants(nTaille)));
    if (bSurPlace)
        QCOMPARE(::link(QFile::encodeName(sCible).constData(), QFile::encodeName(sMontage + "/lien").constData()), 0);
    ::sync();
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, sCible);
    Tape(fenetre.form, 5, "AB");
    const QByteArray document = Octets(fenetre.form.doc.tOctets);
    Enregistre(fenetre);
    const QStringList tErreurs = fenetre.plateforme.messages.tErreurs;
    QProcess::execute(QStringLiteral("umount"), {sMontage});
    QVERIFY(monte());
    const QByteArray relu = LitTout(sCible);
    QProcess::execute(QStringLiteral("umount"), {sMontage});
    qInfo("%s : %s ; relu : %s ; modifié : %d", QTest::currentDataTag(), qPrintable(tErreurs.join(u'|')),
          relu == document ? "le document" : relu == OctetsCroissants(nTaille) ? "l'ancien contenu" : "autre chose",
          int(fenetre.form.doc.bModifie()));
    QVERIFY(relu == document || fenetre.form.doc.bModifie());
    QCOMPARE(tErreurs.isEmpty(), relu == document);
}

QTEST_MAIN(TestApresEchec)
#include "test_apresechec_fenetre.moc"
