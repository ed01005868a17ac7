#include "app/Form1.h"
#include "platform/Etiquette.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAction>
#include <QTest>

// Files whose names hold characters that no 8-bit code page holds together: opened,
// changed and saved, over themselves and under another such name. A path that went
// through the system's 8-bit names anywhere would name another file, or none.
class TestNoms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ouvreEtEnregistre_data();
    void ouvreEtEnregistre();
};

void TestNoms::ouvreEtEnregistre_data()
{
    QTest::addColumn<QString>("sNom");
    QTest::addColumn<QString>("sNomEnregistre"); // empty: saved over the opened file
    QTest::newRow("latin-1") << QStringLiteral("été à Noël.bin") << QString();
    QTest::newRow("euro et e dans l'o, hors de Latin-1") << QStringLiteral("€uro œuvre.bin") << QString();
    QTest::newRow("grec") << QStringLiteral("Ελληνικά.bin") << QString();
    QTest::newRow("japonais") << QStringLiteral("日本語のファイル.dat") << QString();
    QTest::newRow("hors du plan de base (paire de substitution)") << QStringLiteral("\U0001F600 sourire.bin")
                                                                    << QString();
    // The character U+FFFD itself, which Qt also stands for bytes it cannot read.
    QTest::newRow("U+FFFD vers U+FFFD") << QStringLiteral("nom\uFFFD.bin") << QStringLiteral("autre \uFFFD.bin");
    QTest::newRow("cyrillique vers arabe") << QStringLiteral("Кириллица.bin") << QStringLiteral("عربي.bin");
    QTest::newRow("latin-1 vers chinois") << QStringLiteral("données.bin") << QStringLiteral("数据.bin");
}

void TestNoms::ouvreEtEnregistre()
{
    QFETCH(QString, sNom);
    QFETCH(QString, sNomEnregistre);
    FenetreDeTest f;
    QVERIFY(f.Prete());
    const QString sChemin = f.dossier.filePath(sNom);
    QByteArray octets = OctetsCroissants(700);
    QVERIFY(EcritFichier(sChemin, octets));

    f.plateforme.fichiers.tReponses.push_back(sChemin);
    f.form.mnuOuvrir->trigger();
    QCOMPARE(f.plateforme.messages.tErreurs, QStringList());
    QCOMPARE(f.form.lblFichier->Caption(), sNom);
    QCOMPARE(f.form.lblTaille->Caption(), QStringLiteral("700 octets"));

    ModifieOctet(f.form, 300, 0xEE);
    octets[300] = char(0xEE);
    const QString sCible = sNomEnregistre.isEmpty() ? sChemin : f.dossier.filePath(sNomEnregistre);
    f.plateforme.fichiers.tReponses.push_back(sCible);
    f.form.mnuEnregistrer->trigger();
    QCOMPARE(f.plateforme.messages.tErreurs, QStringList());
    QVERIFY(!f.form.doc.bModifie());
    QCOMPARE(LitTout(sCible), octets);
    // Nothing else in the folder: no file under a mangled name, no new file left over.
    QStringList tNoms{sNom};
    if (!sNomEnregistre.isEmpty())
        tNoms << sNomEnregistre;
    tNoms.sort();
    QCOMPARE(Noms(f.dossier.path()), tNoms);
}

QTEST_MAIN(TestNoms)
#include "test_noms_fenetre.moc"
