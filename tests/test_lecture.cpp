#include "app/Form1.h"
#include "files/LectureFichier.h"
#include "files/LectureTranches.h"
#include "platform/Etiquette.h"
#include "tests/support/Edition.h"
#include "tests/support/EnfantEnPanne.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>

#include <sys/mman.h>
#include <sys/stat.h>

namespace {

constexpr qint64 nMio = 1024 * 1024;
// n bytes each of which depends on its whole offset, so that a slice read to the wrong
// place (a multiple of 2 MiB away) cannot go unseen.
QByteArray OctetsNumerotes(qint64 n)
{
    QByteArray octets(n, Qt::Uninitialized);
    for (qint64 i = 0; i < n; ++i)
        octets[i] = static_cast<char>(i ^ (i >> 8) ^ (i >> 16) ^ (i >> 24));
    return octets;
}

// Whether n bytes of memory can be had: under AddressSanitizer an allocation that fails
// ends the program instead of throwing.
bool PeutAllouer(qint64 n)
{
    void* p = ::mmap(nullptr, std::size_t(n), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return false;
    ::munmap(p, std::size_t(n));
    return true;
}

// Whether the page at p belongs to the process's memory.
bool EstAlloue(const void* p)
{
    unsigned char cPresente = 0;
    return ::mincore(const_cast<void*>(p), 1, &cPresente) == 0 || errno != ENOMEM;
}

} // namespace

// Reading a file whole: from its descriptor, never waiting, in slices read by several
// threads, and every failure told in French. Faults are made by the shim, in a child
// process (tests/support/EnfantEnPanne.h).
class TestLecture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void tailles_data();
    void tailles();
    void fichiersDuSysteme_data();
    void fichiersDuSysteme();
    void tailleAnnoncee_luJusquALaFin_data();
    void tailleAnnoncee_luJusquALaFin();
    void tubeALOuverture_neBloquePas();
    void panne_rienNeChange_data();
    void panne_rienNeChange();
    void fichierQuiGrandit_data();
    void fichierQuiGrandit();
    void annulation_arreteChaqueFil();
    void documentRemplace_memoireRendue();

private:
    QString Chemin(const QString& sNom) const { return dossier->filePath(sNom); }

    std::unique_ptr<QTemporaryDir> dossier;
};

void TestLecture::init()
{
    dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(dossier->isValid());
}

void TestLecture::tailles_data()
{
    QTest::addColumn<qint64>("nTaille");
    QTest::addColumn<bool>("bParUnLien");
    QTest::newRow("1 octet") << qint64(1) << false;
    QTest::newRow("une page moins 1") << qint64(4095) << false;
    QTest::newRow("un bloc moins 1, lu jusqu'à la fin") << nTailleBlocLecture - 1 << false;
    QTest::newRow("un bloc") << nTailleBlocLecture << false;
    QTest::newRow("un bloc plus 1") << nTailleBlocLecture + 1 << false;
    QTest::newRow("plus de blocs que de fils") << 17 * nTailleBlocLecture + 3 << false;
    QTest::newRow("par un lien symbolique") << 3 * nTailleBlocLecture << true;
}

// The bytes land where they belong, and the identity is that of the file that was read.
void TestLecture::tailles()
{
    QFETCH(qint64, nTaille);
    QFETCH(bool, bParUnLien);
    const QString sFichier = Chemin(QStringLiteral("donnees.bin"));
    const QByteArray octets = OctetsNumerotes(nTaille);
    QVERIFY(EcritFichier(sFichier, octets));
    const QString sChemin = bParUnLien ? Chemin(QStringLiteral("lien")) : sFichier;
    if (bParUnLien)
        QVERIFY(QFile::link(QStringLiteral("donnees.bin"), sChemin));

    const Lecture lecture = LitFichier(sChemin);
    QVERIFY2(lecture.Reussie(), qPrintable(lecture.sRaison));
    QCOMPARE(lecture.tOctets.Taille(), nTaille);
    QVERIFY(Octets(lecture.tOctets) == octets);
    // Page-aligned storage.
    QCOMPARE(reinterpret_cast<quintptr>(lecture.tOctets.Donnees()) % 4096, quintptr(0));
    struct stat etat;
    QCOMPARE(::stat(QFile::encodeName(sFichier).constData(), &etat), 0);
    QCOMPARE(lecture.identite.nVolume, quint64(etat.st_dev));
    QCOMPARE(lecture.identite.nIndex, quint64(etat.st_ino));
    QCOMPARE(lecture.identite.nTaille, nTaille);
    QCOMPARE(lecture.identite.nModification, qint64(etat.st_mtim.tv_sec) * 1'000'000'000 + etat.st_mtim.tv_nsec);
    QCOMPARE(lecture.identite.bLien, bParUnLien);
    QCOMPARE(lecture.identite.sLien, bParUnLien ? QStringLiteral("donnees.bin") : QString());
    QCOMPARE(DescripteursOuverts(sFichier), 0);
}

void TestLecture::fichiersDuSysteme_data()
{
    QTest::addColumn<QString>("sChemin");
    QTest::newRow("taille 0 : /proc/version") << "/proc/version";
    QTest::newRow("taille 0 : /proc/self/mountinfo") << "/proc/self/mountinfo";
    QTest::newRow("taille d'une page : /sys") << "/sys/kernel/mm/transparent_hugepage/enabled";
}

// Files whose size the system does not know are read to their end.
void TestLecture::fichiersDuSysteme()
{
    QFETCH(QString, sChemin);
    QFile attendu(sChemin);
    if (!attendu.open(QIODevice::ReadOnly))
        QSKIP(qPrintable(sChemin + QStringLiteral(" ne se lit pas ici")));
    const QByteArray octets = attendu.readAll();
    QVERIFY(!octets.isEmpty());
    QVERIFY(attendu.size() != octets.size());
    const Lecture lecture = LitFichier(sChemin);
    QVERIFY2(lecture.Reussie(), qPrintable(lecture.sRaison));
    QCOMPARE(Octets(lecture.tOctets), octets);
}

void TestLecture::tailleAnnoncee_luJusquALaFin_data()
{
    QTest::addColumn<qint64>("nAnnoncee"); // what fstat says
    QTest::addColumn<qint64>("nTaille");   // what the file holds
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("0 annoncé, 5 Mio de contenu") << qint64(0) << 5 * nMio + 3 << QString();
    QTest::newRow("100 annoncés, 300 de contenu") << qint64(100) << qint64(300) << QString();
    QTest::newRow("une page annoncée, 40 de contenu") << qint64(4096) << qint64(40) << QString();
    QTest::newRow("0 annoncé, 2^31 octets de contenu")
        << qint64(0) << (qint64(1) << 31)
        << QString::fromUtf16(u"fichier trop volumineux (2\u202F147\u202F483\u202F647 octets au plus)");
}

// A file whose size the system reports wrong, as /proc and /sys do, is read to its end, up
// to the largest document.
void TestLecture::tailleAnnoncee_luJusquALaFin()
{
    QFETCH(qint64, nAnnoncee);
    QFETCH(qint64, nTaille);
    QFETCH(QString, sRaison);
    const bool bGrand = nTaille > 64 * nMio;
    if (!EstEnfant()) {
        const QString sFichier = Chemin(QStringLiteral("pseudo"));
        if (bGrand) {
            QFile fichier(sFichier);
            QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.resize(nTaille));
        } else {
            QVERIFY(EcritFichier(sFichier, OctetsNumerotes(nTaille)));
        }
        RelanceDansUnEnfant(sFichier, {QStringLiteral("BYTELOUPE_PANNE_TAILLE=%1").arg(nAnnoncee)});
        return;
    }
    if (bGrand && !PeutAllouer(nTaille))
        QSKIP("2 Gio de mémoire ne peuvent pas être alloués ici : un fichier de 2^31 octets ne peut pas être lu.");
    const Lecture lecture = LitFichier(CheminEnPanne());
    QCOMPARE(lecture.identite.nTaille, nAnnoncee);
    QCOMPARE(lecture.sRaison, sRaison);
    if (sRaison.isEmpty())
        QVERIFY(Octets(lecture.tOctets) == OctetsNumerotes(nTaille));
}

// A FIFO renamed over the file at the very moment it is opened: nothing looked at the path
// before, the open does not wait for a writer, and the descriptor says what it is.
void TestLecture::tubeALOuverture_neBloquePas()
{
    if (!EstEnfant()) {
        const QString sFichier = Chemin(QStringLiteral("donnees.bin"));
        const QString sTube = Chemin(QStringLiteral("tube"));
        QVERIFY(EcritFichier(sFichier, OctetsNumerotes(1000)));
        QCOMPARE(::mkfifo(QFile::encodeName(sTube).constData(), 0600), 0);
        RelanceDansUnEnfant(sFichier, {QStringLiteral("BYTELOUPE_PANNE_TUBE=") + sTube});
        return;
    }
    const Lecture lecture = LitFichier(CheminEnPanne());
    QCOMPARE(lecture.sRaison, QStringLiteral("ce n'est pas un fichier ordinaire"));
    QVERIFY(QFileInfo(CheminEnPanne()).isFile() == false);
    QCOMPARE(DescripteursOuverts(CheminEnPanne()), 0);
}

void TestLecture::panne_rienNeChange_data()
{
    QTest::addColumn<qint64>("nTaille");
    QTest::addColumn<qint64>("nPosition"); // reads from here on fail
    QTest::addColumn<int>("nErreur");       // 0: the file ends there
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("erreur du disque au milieu d'une tranche")
        << 40 * nMio << 22 * nMio << EIO << "erreur d'entrée-sortie du disque";
    QTest::newRow("erreur inconnue dans la dernière tranche") << 10 * nMio << 8 * nMio << 133 << "erreur système 133";
    QTest::newRow("fin dans une tranche") << 10 * nMio << 6 * nMio << 0 << "le fichier a raccourci pendant la lecture";
    QTest::newRow("partage réseau perdu, petit fichier")
        << qint64(1000) << qint64(0) << ESTALE << "fichier d'un partage réseau devenu inaccessible";
    QTest::newRow("rien à lire pour l'instant, petit fichier")
        << qint64(1000) << qint64(0) << EAGAIN << "fichier momentanément indisponible";
}

// An error, or an end too early, in any slice fails the whole open with its French
// reason, and the open document stays as it was.
void TestLecture::panne_rienNeChange()
{
    QFETCH(qint64, nTaille);
    QFETCH(qint64, nPosition);
    QFETCH(int, nErreur);
    QFETCH(QString, sRaison);
    if (!EstEnfant()) {
        const QString sFichier = Chemin(QStringLiteral("panne.bin"));
        QVERIFY(EcritFichier(sFichier, OctetsNumerotes(nTaille)));
        QVERIFY(EcritFichier(Chemin(QStringLiteral("avant.bin")), OctetsNumerotes(700)));
        RelanceDansUnEnfant(sFichier, {QStringLiteral("BYTELOUPE_PANNE_ERREUR=%1:%2").arg(nPosition).arg(nErreur)});
        return;
    }
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, QFileInfo(CheminEnPanne()).dir().filePath(QStringLiteral("avant.bin")));
    QCOMPARE(fenetre.form.doc.tOctets.Taille(), 700);
    const QStringList tAvant = EtatDuDocument(fenetre.form);
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, CheminEnPanne());
    QCOMPARE(fenetre.plateforme.messages.tErreurs,
             QStringList{QStringLiteral("Impossible d'ouvrir « panne.bin » : %1.").arg(sRaison)});
    QCOMPARE(EtatDuDocument(fenetre.form), tAvant);
    QVERIFY(LecturesVues() > 0);
    QCOMPARE(DescripteursOuverts(CheminEnPanne()), 0);
}

void TestLecture::fichierQuiGrandit_data()
{
    QTest::addColumn<qint64>("nTaille");
    QTest::addColumn<qint64>("nLus");
    QTest::newRow("petit fichier, lu jusqu'à sa fin") << qint64(1000) << qint64(1500);
    QTest::newRow("grand fichier, relu entier") << 5 * nMio << 5 * nMio + 500;
}

// Another program appends while the file is read: the read that saw the file change is
// done again, and the size shown is that of the bytes read, which the document holds.
void TestLecture::fichierQuiGrandit()
{
    QFETCH(qint64, nTaille);
    QFETCH(qint64, nLus);
    if (!EstEnfant()) {
        const QString sFichier = Chemin(QStringLiteral("journal.log"));
        QVERIFY(EcritFichier(sFichier, OctetsNumerotes(nTaille)));
        RelanceDansUnEnfant(sFichier, {QStringLiteral("BYTELOUPE_PANNE_AJOUT=500")});
        return;
    }
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, CheminEnPanne());
    QVERIFY(fenetre.plateforme.messages.tErreurs.isEmpty());
    QCOMPARE(QFileInfo(CheminEnPanne()).size(), nTaille + 500);
    QCOMPARE(fenetre.form.doc.tOctets.Taille(), nLus);
    QCOMPARE(Octets(fenetre.form.doc.tOctets), LitTout(CheminEnPanne()).left(nLus));
    QCOMPARE(fenetre.form.lblTaille->Caption(), QStringLiteral("%1 octets").arg(nLus));
}

// « Annuler » in the progress dialog, clicked as soon as it shows, while every worker is
// still on its first block: none reads another, and the document is as it was.
void TestLecture::annulation_arreteChaqueFil()
{
    constexpr qint64 nBlocs = 32;
    if (!EstEnfant()) {
        const QString sFichier = Chemin(QStringLiteral("gros.bin"));
        QVERIFY(EcritFichier(sFichier, OctetsNumerotes(nBlocs * nTailleBlocLecture)));
        QVERIFY(EcritFichier(Chemin(QStringLiteral("avant.bin")), OctetsNumerotes(700)));
        RelanceDansUnEnfant(sFichier, {QStringLiteral("BYTELOUPE_PANNE_LENTEUR=300")});
        return;
    }
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, QFileInfo(CheminEnPanne()).dir().filePath(QStringLiteral("avant.bin")));
    const QStringList tAvant = EtatDuDocument(fenetre.form);
    fenetre.form.nDelaiProgression = 0;
    long nLecturesAuClic = -1;
    QTimer::singleShot(0, [&nLecturesAuClic] {
        auto* dialogue = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (auto* annuler = dialogue ? dialogue->findChild<QPushButton*>() : nullptr) {
            nLecturesAuClic = LecturesVues();
            QTest::mouseClick(annuler, Qt::LeftButton);
        }
    });
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, CheminEnPanne());
    QVERIFY2(nLecturesAuClic >= 0, "le dialogue de progression n'a pas répondu pendant la lecture");
    QVERIFY(fenetre.plateforme.messages.tErreurs.isEmpty());
    QCOMPARE(EtatDuDocument(fenetre.form), tAvant);
    QVERIFY2(LecturesVues() <= FilsDeLecture(), qPrintable(QString::number(LecturesVues())));
    QCOMPARE(DescripteursOuverts(CheminEnPanne()), 0);
}

// The buffer of a document is given back to the system as soon as another replaces it;
// a file that fails to open replaces nothing.
void TestLecture::documentRemplace_memoireRendue()
{
    FenetreDeTest fenetre;
    QVERIFY(fenetre.Prete());
    const QString sGrand = Chemin(QStringLiteral("grand.bin"));
    QVERIFY(EcritFichier(sGrand, OctetsNumerotes(8 * nMio)));
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, sGrand);
    const std::uint8_t* pAncien = fenetre.form.doc.tOctets.Donnees();
    QVERIFY(EstAlloue(pAncien));
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, Chemin(QStringLiteral("absent.bin")));
    QCOMPARE(fenetre.form.doc.tOctets.Donnees(), pAncien);
    QVERIFY(EstAlloue(pAncien));
    QVERIFY(EcritFichier(Chemin(QStringLiteral("petit.bin")), OctetsNumerotes(10)));
    OuvreParLeMenu(fenetre.form, fenetre.plateforme, Chemin(QStringLiteral("petit.bin")));
    QCOMPARE(fenetre.form.doc.tOctets.Taille(), 10);
    QVERIFY(!EstAlloue(pAncien));
}

QTEST_MAIN(TestLecture)
#include "test_lecture.moc"
