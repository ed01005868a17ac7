#include "files/IdentiteFichier.h"
#include "files/RaisonWindows.h"
#include "files/SystemeWindows.h"
#include "tests/support/Fichiers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

// What only Windows answers: the identity of a file from its handle, and Windows'
// error codes in French.
class TestWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void identite_data();
    void identite();
    void identite_tempsEnNanosecondesDepuisLEpoque();
    void identite_lienSymbolique();
    void raisons_data();
    void raisons();

private:
    QString Chemin(const QString& sNom) const { return dossier->filePath(sNom); }
    std::optional<QTemporaryDir> dossier;
};

namespace {

// Moves the file's last write time by nSecondes, beyond any file system's granularity.
bool DecaleEcriture(const QString& sChemin, int nSecondes)
{
    const Poignee fichier(CreateFileW(CheminWindows(sChemin).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    FILETIME temps;
    if (!fichier.Valide() || !GetFileTime(fichier.h, nullptr, nullptr, &temps))
        return false;
    ULARGE_INTEGER n;
    n.LowPart = temps.dwLowDateTime;
    n.HighPart = temps.dwHighDateTime;
    n.QuadPart += quint64(nSecondes) * 10'000'000;
    temps.dwLowDateTime = n.LowPart;
    temps.dwHighDateTime = n.HighPart;
    return SetFileTime(fichier.h, nullptr, nullptr, &temps);
}

} // namespace

void TestWindows::init()
{
    dossier.emplace();
    QVERIFY(dossier->isValid());
}

void TestWindows::identite_data()
{
    QTest::addColumn<QString>("sGeste");
    QTest::addColumn<bool>("bMemeFichier"); // same volume and index
    QTest::addColumn<bool>("bIdentique");
    QTest::newRow("rien") << "rien" << true << true;
    QTest::newRow("réécrit à la même taille") << "réécrit" << true << false;
    QTest::newRow("allongé") << "allongé" << true << false;
    QTest::newRow("remplacé par un autre fichier") << "remplacé" << false << false;
    // A new name changes the file's change time: the same file, no longer identical.
    QTest::newRow("par un second nom") << "second nom" << true << false;
}

void TestWindows::identite()
{
    QFETCH(QString, sGeste);
    QFETCH(bool, bMemeFichier);
    QFETCH(bool, bIdentique);
    const QString sChemin = Chemin(QStringLiteral("fichier.bin"));
    QVERIFY(EcritFichier(sChemin, OctetsCroissants(1000)));
    const std::optional<IdentiteFichier> avant = IdentiteActuelle(sChemin);
    QVERIFY(avant);
    QCOMPARE(avant->nTaille, 1000);
    QVERIFY(!avant->bLien);

    QString sLu = sChemin;
    if (sGeste == u"réécrit") {
        QVERIFY(EcritFichier(sChemin, OctetsCroissants(1000).toUpper()));
        QVERIFY(DecaleEcriture(sChemin, 10));
    } else if (sGeste == u"allongé") {
        QFile fichier(sChemin);
        QVERIFY(fichier.open(QIODevice::Append) && fichier.write("x", 1) == 1);
    } else if (sGeste == u"remplacé") {
        const QString sAutre = Chemin(QStringLiteral("autre.bin"));
        QVERIFY(EcritFichier(sAutre, OctetsCroissants(1000)));
        QVERIFY(MoveFileExW(CheminWindows(sAutre).c_str(), CheminWindows(sChemin).c_str(), MOVEFILE_REPLACE_EXISTING));
    } else if (sGeste == u"second nom") {
        sLu = Chemin(QStringLiteral("second nom.bin"));
        QVERIFY(CreateHardLinkW(CheminWindows(sLu).c_str(), CheminWindows(sChemin).c_str(), nullptr));
    }
    const std::optional<IdentiteFichier> apres = IdentiteActuelle(sLu);
    QVERIFY(apres);
    QCOMPARE(apres->nVolume == avant->nVolume && apres->nIndex == avant->nIndex, bMemeFichier);
    QCOMPARE(CompareIdentite(*avant, apres) == Changement::Aucun, bIdentique);

    QVERIFY(QFile::remove(sChemin));
    if (sLu != sChemin)
        QVERIFY(QFile::remove(sLu));
    QVERIFY(!IdentiteActuelle(sChemin));
}

void TestWindows::identite_tempsEnNanosecondesDepuisLEpoque()
{
    const QString sChemin = Chemin(QStringLiteral("date.bin"));
    QVERIFY(EcritFichier(sChemin, "date"));
    const std::optional<IdentiteFichier> identite = IdentiteActuelle(sChemin);
    QVERIFY(identite);
    const qint64 nMillisecondes = QFileInfo(sChemin).lastModified().toMSecsSinceEpoch();
    QVERIFY2(qAbs(identite->nModification / 1'000'000 - nMillisecondes) <= 1,
             qPrintable(QStringLiteral("%1 ns, %2 ms").arg(identite->nModification).arg(nMillisecondes)));
}

void TestWindows::identite_lienSymbolique()
{
    const QString sCible = Chemin(QStringLiteral("cible.bin"));
    const QString sAutre = Chemin(QStringLiteral("autre cible.bin"));
    const QString sLien = Chemin(QStringLiteral("lien.bin"));
    QVERIFY(EcritFichier(sCible, OctetsCroissants(10)));
    QVERIFY(EcritFichier(sAutre, OctetsCroissants(10)));
    // Wine answers success and makes no link.
    const auto lie = [&sLien](const QString& sVers) {
        return CreateSymbolicLinkW(CheminWindows(sLien).c_str(), CheminWindows(sVers).c_str(),
                                   SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
            && GetFileAttributesW(CheminWindows(sLien).c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    if (!lie(sCible))
        QSKIP("Ce système ne crée pas de lien symbolique (privilège manquant, ou Wine).");
    const std::optional<IdentiteFichier> parLeLien = IdentiteActuelle(sLien);
    const std::optional<IdentiteFichier> directe = IdentiteActuelle(sCible);
    QVERIFY(parLeLien && directe);
    QVERIFY(parLeLien->bLien);
    QVERIFY2(parLeLien->sLien.endsWith(u"cible.bin"), qPrintable(parLeLien->sLien));
    // The file is the target's; the link makes the identity differ from the target's own.
    QCOMPARE(parLeLien->nIndex, directe->nIndex);
    QCOMPARE(CompareIdentite(*directe, parLeLien), Changement::Remplace);

    QVERIFY(DeleteFileW(CheminWindows(sLien).c_str()));
    QVERIFY(lie(sAutre));
    const std::optional<IdentiteFichier> ailleurs = IdentiteActuelle(sLien);
    QVERIFY(ailleurs);
    QVERIFY(ailleurs->sLien != parLeLien->sLien);
    QVERIFY(ailleurs->nIndex != parLeLien->nIndex);
}

void TestWindows::raisons_data()
{
    QTest::addColumn<int>("nCode");
    QTest::addColumn<int>("nErrno");
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("fichier absent") << int(ERROR_FILE_NOT_FOUND) << ENOENT << "fichier introuvable";
    QTest::newRow("dossier absent") << int(ERROR_PATH_NOT_FOUND) << ENOENT << "dossier introuvable";
    QTest::newRow("autre programme") << int(ERROR_SHARING_VIOLATION) << EBUSY
                                     << "fichier utilisé par un autre programme";
    QTest::newRow("disque plein") << int(ERROR_DISK_FULL) << ENOSPC << "disque plein";
    QTest::newRow("quota, absent des en-têtes de MinGW") << 1295 << ENOSPC << "quota disque dépassé";
    // Without an error number of their own: Windows' number, never Windows' text (in
    // the system's language, with its own period).
    QTest::newRow("code élevé inconnu") << 12345 << 12345 << "erreur système 12345";
    QTest::newRow("code bas inconnu, qui serait lu comme EACCES") << int(ERROR_INVALID_DATA) << EIO
                                                                   << "erreur d'entrée-sortie du disque";
}

void TestWindows::raisons()
{
    QFETCH(int, nCode);
    QFETCH(int, nErrno);
    QFETCH(QString, sRaison);
    QCOMPARE(ErrnoDeWindows(nCode), nErrno);
    QCOMPARE(RaisonWindows(nCode), sRaison);
}

QTEST_MAIN(TestWindows)
#include "test_windows.moc"
