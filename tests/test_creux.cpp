#include "files/IdentiteFichier.h"
#include "document/EnsembleOffsets.h"
#include "tests/support/Ecrivain.h"
#include "tests/support/Enfant.h"
#include "tests/support/Fichiers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 nKio = 1024;
constexpr qint64 nMio = 1024 * nKio;
constexpr qint64 nTaille = 64 * nMio;
constexpr qint64 nDonnees = 10 * nMio; // where the first run of data lies

// 64 MiB of zeros but for 1 KiB at 10 MiB and 1 KiB at the end, on disk as a sparse
// file (a hole everywhere else); the same bytes in memory.
QByteArray Creux()
{
    QByteArray octets(nTaille, '\0');
    octets.replace(nDonnees, nKio, OctetsCroissants(nKio));
    octets.replace(nTaille - nKio, nKio, OctetsCroissants(nKio));
    return octets;
}

bool EcritCreux(const QString& sChemin, const QByteArray& octets)
{
    QFile fichier(sChemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || !fichier.resize(octets.size()))
        return false;
    for (const qint64 o : {nDonnees, nTaille - nKio}) {
        if (!fichier.seek(o) || fichier.write(octets.constData() + o, nKio) != nKio)
            return false;
    }
    return fichier.flush();
}

qint64 Alloue(const QString& sChemin)
{
    struct stat etat = {};
    ::stat(QFile::encodeName(sChemin).constData(), &etat);
    return qint64(etat.st_blocks) * 512;
}

qint64 Inode(const QString& sChemin)
{
    struct stat etat = {};
    ::stat(QFile::encodeName(sChemin).constData(), &etat);
    return qint64(etat.st_ino);
}

// Saves octets to sChemin; with lue, as a document read from that file with the
// changed offsets tModifs.
ResultatEcriture Ecrit(const QString& sChemin, const QByteArray& octets, const std::optional<IdentiteFichier>& lue,
                       const EnsembleOffsets& tModifs)
{
    DemandeEcriture demande;
    if (lue) {
        demande.pIdentiteLue = &*lue;
        demande.pModifs = &tModifs;
    }
    return EcritOctets(sChemin, octets, demande);
}

} // namespace

// Sparse files saved sparse: by rename, the pages of zeros left as holes; in place,
// only the changed bytes written when the file is the one read, unchanged; and a
// full disk met before any byte is overwritten.
class TestCreux : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resteCreux_data();
    void resteCreux();
    void disquePleinSurPlace_data();
    void disquePleinSurPlace();
};

void TestCreux::resteCreux_data()
{
    // bDeuxNoms keeps the file in place; bLu: the document is the file as read.
    QTest::addColumn<bool>("bDeuxNoms");
    QTest::addColumn<bool>("bLu");
    QTest::addColumn<bool>("bRenomme");
    QTest::addColumn<qint64>("nAlloueAuPlus");
    QTest::addColumn<qint64>("nAlloueAuMoins");
    QTest::addColumn<QString>("sRaison"); // the decision's, as the writer names it
    QTest::newRow("renommé, les trous gardés")
        << false << false << true << 64 * nKio << qint64(0) << "un nouveau fichier peut tout garder de l'ancien";
    QTest::newRow("sur place, seules les modifications")
        << true << true << false << 64 * nKio << qint64(0)
        << "le fichier a plusieurs noms ; seuls les octets modifiés sont écrits";
    // Another program may have written anywhere: the whole file is written, its holes
    // kept where the document holds zeros.
    QTest::newRow("sur place, fichier inconnu, les trous gardés")
        << true << false << false << 64 * nKio << qint64(0)
        << "le fichier a plusieurs noms ; tout est écrit : rien n'est connu de la lecture";
}

void TestCreux::resteCreux()
{
    QFETCH(bool, bDeuxNoms);
    QFETCH(bool, bLu);
    QFETCH(bool, bRenomme);
    QFETCH(qint64, nAlloueAuPlus);
    QFETCH(qint64, nAlloueAuMoins);
    QFETCH(QString, sRaison);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString sCible = dossier.filePath(QStringLiteral("creux.bin"));
    QByteArray octets = Creux();
    QVERIFY(EcritCreux(sCible, octets));
    if (bDeuxNoms)
        QCOMPARE(::link(QFile::encodeName(sCible).constData(),
                        QFile::encodeName(dossier.filePath(QStringLiteral("autre-nom.bin"))).constData()), 0);
    QVERIFY(Alloue(sCible) < 64 * nKio);
    const std::optional<IdentiteFichier> lue = bLu ? IdentiteActuelle(sCible) : std::nullopt;
    const qint64 nInode = Inode(sCible);
    octets[nDonnees + 5] = char(0xAB);
    octets[nTaille - 1] = char(0xCD);

    const ResultatEcriture resultat = Ecrit(sCible, octets, lue, {std::int32_t(nDonnees + 5), std::int32_t(nTaille - 1)});

    QCOMPARE(resultat.sRaison, QString());
    QCOMPARE(resultat.decision.sRaison, sRaison);
    QCOMPARE(Inode(sCible) != nInode, bRenomme);
    QVERIFY2(LitTout(sCible) == octets, "the saved bytes differ");
    const qint64 nAlloue = Alloue(sCible);
    QVERIFY2(nAlloue <= nAlloueAuPlus && nAlloue >= nAlloueAuMoins, qPrintable(QString::number(nAlloue)));
}

void TestCreux::disquePleinSurPlace_data()
{
    QTest::addColumn<bool>("bLu");
    QTest::addColumn<qint64>("nOffset"); // the byte changed
    QTest::addColumn<QString>("sRaison");
    QTest::newRow("seules les modifications, sans place à prendre") << true << nDonnees + 5 << QString();
    // Written whole, only the pages that fall in holes need room.
    QTest::newRow("fichier inconnu, rien à prendre") << false << nDonnees + 5 << QString();
    QTest::newRow("fichier inconnu, une page dans un trou, refusé avant le premier octet")
        << false << nDonnees / 2 << "disque plein";
}

// On a full tmpfs of 1 MiB whose root is sticky, so that the file is written in place.
void TestCreux::disquePleinSurPlace()
{
    QFETCH(bool, bLu);
    QFETCH(qint64, nOffset);
    QFETCH(QString, sRaison);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString sPetit = dossier.path();
    Constat constat;
    QVERIFY(DansUnEnfant(
        [&] {
            if (const QString sSaut = MonteTmpfs(sPetit, "size=1m,mode=1777"); !sSaut.isEmpty())
                return Saut(sSaut);
            const QString sCible = sPetit + QStringLiteral("/creux.bin");
            QByteArray octets = Creux();
            if (!EcritCreux(sCible, octets))
                return Saut(QStringLiteral("the sparse file does not fit on the tmpfs"));
            QFile plein(sPetit + QStringLiteral("/plein"));
            const QByteArray bloc(64 * nKio, 'p');
            if (!plein.open(QIODevice::WriteOnly))
                return Saut(QStringLiteral("no filler file"));
            while (plein.write(bloc) == bloc.size() && plein.flush()) {
            }
            const std::optional<IdentiteFichier> lue = bLu ? IdentiteActuelle(sCible) : std::nullopt;
            octets[nOffset] = char(0xAB);
            const ResultatEcriture resultat = Ecrit(sCible, octets, lue, {std::int32_t(nOffset)});
            Constat vu;
            vu.sRaison = resultat.sRaison;
            vu.bIncomplet = resultat.bPeutEtreIncomplet;
            vu.tNoms = Noms(sPetit);
            vu.octets = LitTout(sCible);
            return vu;
        },
        constat));
    if (!constat.sSaut.isEmpty())
        QSKIP(qPrintable(constat.sSaut));
    QCOMPARE(constat.sRaison, sRaison);
    QVERIFY(!constat.bIncomplet);
    QByteArray attendus = Creux();
    if (sRaison.isEmpty())
        attendus[nOffset] = char(0xAB);
    QVERIFY2(constat.octets == attendus, "the file holds other bytes");
    QCOMPARE(constat.tNoms, (QStringList{"creux.bin", "plein"}));
}

QTEST_GUILESS_MAIN(TestCreux)
#include "test_creux.moc"
