#include "app/Form1.h"
#include "platform/DialogueFichier.h"
#include "platform/Etiquette.h"
#include "platform/PlateformeQt.h"
#include "tests/support/Fichiers.h"
#include "tests/support/Garde.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Ends the whole test program with a failure if it still waits after a minute: a dialog
// frozen in the user-interface thread fails the run instead of hanging it.
Garde ChienDeGarde(const char* sPourquoi)
{
    return Garde(std::chrono::seconds(60), [sPourquoi] {
        std::fprintf(stderr, "FAIL!  : bloqué depuis une minute : %s\n", sPourquoi);
        std::_Exit(1);
    });
}

QString TypeDuNom(const QString& sNomDuType)
{
    return QMimeDatabase().mimeTypeForName(sNomDuType).comment();
}

// In the open file dialog: shows the folder, waits until its files are listed and the
// icon provider has been asked about each, then types sNom and Enter, or cancels when
// it is empty. Returns at once: the dialog runs in the caller's event loop.
void PiloteDialogue(const QString& sDossier, const QString& sNom, QString& sDossierMontre, QString& sTypeKmsg)
{
    QTimer::singleShot(0, [=, &sDossierMontre, &sTypeKmsg] {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogue)
            return;
        sDossierMontre = dialogue->directory().absolutePath();
        dialogue->setDirectory(sDossier);
        auto* modele = dialogue->findChild<QFileSystemModel*>();
        QElapsedTimer chrono;
        chrono.start();
        // The provider is asked as the folder reader hands its findings over, in batches.
        while (modele && modele->type(modele->index(QStringLiteral("/proc/kmsg"))).isEmpty() && !chrono.hasExpired(10000))
            QTest::qWait(20);
        QTest::qWait(200);
        sTypeKmsg = modele ? modele->type(modele->index(QStringLiteral("/proc/kmsg"))) : QString();
        auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (sNom.isEmpty() || !nom) {
            dialogue->reject();
        } else {
            QTest::keyClicks(nom, sNom);
            QTest::keyClick(nom, Qt::Key_Return);
        }
    });
}

} // namespace

// The file dialogs tell a file's type from its name and never read it: a folder such as
// /proc, where some files never answer, shows and closes like any other.
class TestDialogueSansLecture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typeParLeNom_data();
    void typeParLeNom();
    void dialoguesSurProc_data();
    void dialoguesSurProc();
    void procVersion_puisOuvrirRepond();

private:
    QTemporaryDir reglages;
};

void TestDialogueSansLecture::initTestCase()
{
    // Qt's dialog remembers its last folder in the user's settings: keep them the test's own.
    QVERIFY(reglages.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(reglages.path()));
}

void TestDialogueSansLecture::typeParLeNom_data()
{
    QTest::addColumn<QString>("sNom");
    QTest::addColumn<QByteArray>("contenu"); // empty: a folder
    QTest::addColumn<QString>("sType");
    QTest::addColumn<bool>("bQtLit"); // Qt's own provider reads the file to name its type
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("l'extension l'emporte sur le contenu") << "photo.png" << QByteArray("bonjour\n")
                                                          << TypeDuNom(QStringLiteral("image/png")) << false;
    QTest::newRow("contenu d'image sans extension") << "donnees" << png
                                                    << TypeDuNom(QStringLiteral("application/octet-stream")) << true;
    QTest::newRow("script sans extension") << "lance" << QByteArray("#!/bin/sh\necho oui\n")
                                           << TypeDuNom(QStringLiteral("application/octet-stream")) << true;
    QTest::newRow("dossier au nom d'image") << "album.png" << QByteArray()
                                            << QFileIconProvider().type(QFileInfo(QDir::tempPath())) << false;
}

void TestDialogueSansLecture::typeParLeNom()
{
    QFETCH(QString, sNom);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, sType);
    QFETCH(bool, bQtLit);
    QTemporaryDir dossier;
    const QString sChemin = dossier.filePath(sNom);
    QVERIFY(contenu.isEmpty() ? QDir().mkdir(sChemin) : EcritFichier(sChemin, contenu));
    const QFileInfo info(sChemin);
    QCOMPARE(IconesParLeNom().type(info), sType);
    // The fixture shows the fault: Qt's provider, reading the file, names another type.
    QCOMPARE(QFileIconProvider().type(info) != sType, bQtLit);
    QVERIFY(!IconesParLeNom().icon(info).isNull() || QFileIconProvider().icon(QFileIconProvider::File).isNull());
}

void TestDialogueSansLecture::dialoguesSurProc_data()
{
    QTest::addColumn<bool>("bEnregistrement");
    QTest::newRow("ouverture") << false;
    QTest::newRow("enregistrement") << true;
}

// The real dialog, on /proc: as root, Qt's own provider would wait for ever on /proc/kmsg
// in the user-interface thread.
void TestDialogueSansLecture::dialoguesSurProc()
{
    QFETCH(bool, bEnregistrement);
    const Garde garde = ChienDeGarde("le dialogue de fichier sur /proc");
    ChoixFichierQt choix;
    const DemandeFichier demande{QStringLiteral("Ouvrir"), QStringLiteral("Tous les fichiers (*.*)|*.*"), 0x80006, {}, {}};
    QString sDossierMontre, sTypeKmsg;
    PiloteDialogue(QStringLiteral("/proc"), QString(), sDossierMontre, sTypeKmsg);
    const std::optional<QString> choisi =
        bEnregistrement ? choix.ChoisitEnregistrement(nullptr, demande) : choix.ChoisitOuverture(nullptr, demande);
    QVERIFY(!choisi);
    QVERIFY(!sTypeKmsg.isEmpty());
}

// The user opens /proc/version through the real dialog, then asks for "Ouvrir" again:
// the dialog comes back in /proc, answers, and the document is still /proc/version.
void TestDialogueSansLecture::procVersion_puisOuvrirRepond()
{
    const Garde garde = ChienDeGarde("« Ouvrir » après /proc/version");
    QFile version(QStringLiteral("/proc/version"));
    QVERIFY(version.open(QIODevice::ReadOnly));
    const QByteArray octets = version.readAll();
    ChoixFichierQt fichiers;
    PlateformeScriptee scriptee;
    Form1 form(Plateforme{fichiers, scriptee.messages, scriptee.saisie, scriptee.lanceur});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QString sDossierMontre, sTypeKmsg;
    PiloteDialogue(QStringLiteral("/proc"), QStringLiteral("version"), sDossierMontre, sTypeKmsg);
    form.mnuOuvrir->trigger();
    QVERIFY2(scriptee.messages.tErreurs.isEmpty(), qPrintable(scriptee.messages.tErreurs.join(u'\n')));
    QCOMPARE(Octets(form.doc.tOctets), octets);
    QCOMPARE(form.lblFichier->Caption(), QStringLiteral("version"));
    QCOMPARE(form.lblTaille->Caption(), QStringLiteral("%1 octets").arg(octets.size()));

    PiloteDialogue(QStringLiteral("/proc"), QString(), sDossierMontre, sTypeKmsg);
    form.mnuOuvrir->trigger();
    QCOMPARE(sDossierMontre, QStringLiteral("/proc"));
    QVERIFY(!sTypeKmsg.isEmpty());
    QCOMPARE(form.doc.tOctets.Taille(), octets.size());
    QCOMPARE(form.lblTaille->Caption(), QStringLiteral("%1 octets").arg(octets.size()));
}

QTEST_MAIN(TestDialogueSansLecture)
#include "test_dialoguesanslecture.moc"
