#include "app/Form1.h"
#include "platform/PlateformeQt.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The text of the message box that the next call shows, which is then closed.
QString TexteDeLaBoite(const std::function<void()>& appel)
{
    QString sTexte;
    QTimer::singleShot(0, [&sTexte] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite)
            return;
        sTexte = boite->text();
        boite->close();
    });
    appel();
    return sTexte;
}

} // namespace

// The messages as the desktop's own boxes show them.
class TestMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nombres_surUneLigne_data();
    void nombres_surUneLigne();
    void fichierTropGrand_leNombreResteEntier();
};

void TestMessages::nombres_surUneLigne_data()
{
    QTest::addColumn<QString>("sTexte");
    QTest::addColumn<QString>("sMontre");
    QTest::newRow("groupes de chiffres") << "au plus 2 147 483 647 octets"
                                         << QStringLiteral("au plus 2\u202F147\u202F483\u202F647 octets");
    QTest::newRow("deja insecables") << QStringLiteral("2\u202F147\u00A0483 octets")
                                     << QStringLiteral("2\u202F147\u00A0483 octets");
    QTest::newRow("pas un groupe de trois") << "page 1 20 ou 12 3456" << "page 1 20 ou 12 3456";
    QTest::newRow("nom cite") << QStringLiteral("Impossible d'ouvrir « 2024 001.bin » : 1 000 octets")
                              << QStringLiteral("Impossible d'ouvrir « 2024 001.bin » : 1\u202F000 octets");
    QTest::newRow("guillemet non ferme") << QStringLiteral("« 1 000") << QStringLiteral("« 1 000");
}

void TestMessages::nombres_surUneLigne()
{
    QFETCH(QString, sTexte);
    QFETCH(QString, sMontre);
    BoiteMessageQt messages;
    QCOMPARE(TexteDeLaBoite([&] { messages.MontreErreur(nullptr, sTexte, QStringLiteral("Byteloupe")); }), sMontre);
    QCOMPARE(TexteDeLaBoite([&] { messages.DemandeOuiNonAnnuler(nullptr, sTexte, QStringLiteral("Byteloupe")); }),
             sMontre);
    QCOMPARE(TexteDeLaBoite([&] { messages.DemandeOuiNon(nullptr, sTexte, QStringLiteral("Byteloupe")); }), sMontre);
}

void TestMessages::fichierTropGrand_leNombreResteEntier()
{
    // A sparse file of 2^31 bytes, one more than the document can hold, opened through
    // the real window; the error shows in the desktop's box.
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString sChemin = dossier.filePath(QStringLiteral("enorme.img"));
    QFile fichier(sChemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.resize(qint64(1) << 31));
    fichier.close();
    PlateformeScriptee scriptee;
    BoiteMessageQt messages;
    Form1 form(Plateforme{scriptee.fichiers, messages, scriptee.saisie, scriptee.lanceur});
    scriptee.fichiers.tReponses.push_back(sChemin);
    const QString sTexte = TexteDeLaBoite([&] { form.mnuOuvrir->trigger(); });
    QVERIFY2(sTexte.contains(QRegularExpression(QStringLiteral("2.147.483.647"))), qPrintable(sTexte));
    QVERIFY2(!sTexte.contains(QRegularExpression(QStringLiteral("\\d \\d"))), qPrintable(sTexte));
}

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
