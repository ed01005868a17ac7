#include "app/Form1.h"
#include "platform/Grille.h"
#include "platform/PlateformeQt.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The real window with the desktop's own file dialogs; the other boxes are scripted.
struct FenetreAvecDialogues
{
    PlateformeScriptee scriptee;
    ChoixFichierQt fichiers;
    Form1 form{Plateforme{fichiers, scriptee.messages, scriptee.saisie, scriptee.lanceur}};
};

// Runs the action on the file dialog that the next call opens, then closes it if the
// action left it open.
void SurLeDialogue(QObject* contexte, std::function<void(QFileDialog&)> action)
{
    QTimer::singleShot(0, contexte, [action = std::move(action)] {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialogue);
        action(*dialogue);
        if (dialogue->isVisible())
            dialogue->reject();
    });
}

// The names that the dialog lists in its folder, folders included.
QStringList NomsListes(QFileDialog& dialogue)
{
    const auto* vue = dialogue.findChild<QListView*>(QStringLiteral("listView"));
    QStringList tNoms;
    if (!vue)
        return tNoms;
    for (int i = 0; i < vue->model()->rowCount(vue->rootIndex()); ++i)
        tNoms << vue->model()->index(i, 0, vue->rootIndex()).data().toString();
    tNoms.sort();
    return tNoms;
}

} // namespace

// The open and save dialogs as the commands set them up: where they start, which type
// they show and which files they list.
class TestDialogueFichier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void enregistrement_filtreLitteral_data();
    void enregistrement_filtreLitteral();
    void dossierDeDepart_data();
    void dossierDeDepart();

private:
    QTemporaryDir dossier;
};

void TestDialogueFichier::init()
{
    QVERIFY(dossier.isValid());
}

void TestDialogueFichier::enregistrement_filtreLitteral_data()
{
    // The opened file, the type that the save dialog shows, and the files that it
    // lists among those of its folder (the folder "sous.dossier" always).
    QTest::addColumn<QString>("sOuvert");
    QTest::addColumn<QStringList>("tAutres");
    QTest::addColumn<QString>("sType");
    QTest::addColumn<QStringList>("tListes");
    QTest::newRow("accents") << QStringLiteral("résumé.données")
                             << QStringList{QStringLiteral("b.DONNÉES"), "c.donnees", QStringLiteral("données"),
                                            QStringLiteral("d.données.bak")}
                             << QStringLiteral("Fichiers (*.données)")
                             << QStringList{QStringLiteral("b.DONNÉES"), QStringLiteral("résumé.données")};
    QTest::newRow("blanc") << "t.a b" << QStringList{"u.a b", "v.a", "b", "w.ab"} << "Fichiers (*.a b)"
                           << QStringList{"t.a b", "u.a b"};
    QTest::newRow("parentheses") << "p.v(1)" << QStringList{"q.v1", "r.v(1)", "s.v(1)x"} << "Fichiers (*.v(1))"
                                 << QStringList{"p.v(1)", "r.v(1)"};
    QTest::newRow("crochets") << "q.x[1]" << QStringList{"q.x1", "r.x[1]", "s.x["} << "Fichiers (*.x[1])"
                              << QStringList{"q.x[1]", "r.x[1]"};
    QTest::newRow("jokers") << "e.?*" << QStringList{"e.ab", "f.?*", "g.?"} << "Fichiers (*.?*)"
                            << QStringList{"e.?*", "f.?*"};
    QTest::newRow("point final") << "f." << QStringList{"g", "h.", "i.x"} << "Fichiers (*.)" << QStringList{"f.", "h."};
    QTest::newRow("bin") << "data.bin" << QStringList{"a.bin", "a.bin2", "bin"} << "Fichiers (*.bin)"
                         << QStringList{"a.bin", "data.bin"};
    QTest::newRow("sans point") << "README" << QStringList{"a.bin", "b"} << "Fichiers (*.*)"
                                << QStringList{"README", "a.bin", "b"};
}

void TestDialogueFichier::enregistrement_filtreLitteral()
{
    QFETCH(QString, sOuvert);
    QFETCH(QStringList, tAutres);
    QFETCH(QString, sType);
    QFETCH(QStringList, tListes);
    QTemporaryDir ici;
    QVERIFY(ici.isValid());
    QVERIFY(QDir(ici.path()).mkdir(QStringLiteral("sous.dossier")));
    for (const QString& sNom : tAutres + QStringList{sOuvert})
        QVERIFY(EcritFichier(ici.filePath(sNom), "12"));
    FenetreAvecDialogues fenetre;
    Form1& form = fenetre.form;
    form.show();
    SurLeDialogue(&form, [&](QFileDialog& d) {
        d.selectFile(ici.filePath(sOuvert));
        QMetaObject::invokeMethod(&d, "accept");
    });
    form.mnuOuvrir->trigger();
    QCOMPARE(form.doc.tOctets.Taille(), 2);
    tListes << QStringLiteral("sous.dossier");
    tListes.sort();
    ModifieOctet(form, 0, 'X');

    bool bVu = false;
    SurLeDialogue(&form, [&](QFileDialog& d) {
        bVu = true;
        QCOMPARE(d.windowTitle(), QStringLiteral("Enregistrer"));
        // The folder of the file opened last.
        QCOMPARE(QDir(d.directory()).canonicalPath(), QDir(ici.path()).canonicalPath());
        const auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->count(), 1);
        QCOMPARE(types->currentText(), sType);
        QTRY_COMPARE(NomsListes(d), tListes);
    });
    form.mnuEnregistrer->trigger();
    QVERIFY(bVu);
    QVERIFY(form.doc.bModifie());
}

void TestDialogueFichier::dossierDeDepart_data()
{
    // Each step chooses a path (o: open, e: save) in a folder, or cancels (no folder);
    // the folder that each dialog starts in, "~" being the user's home folder.
    QTest::addColumn<QStringList>("tEtapes");
    QTest::addColumn<QStringList>("tDeparts");
    QTest::newRow("premiere fois") << QStringList{"o A"} << QStringList{"~"};
    QTest::newRow("ouvrir puis ouvrir") << QStringList{"o A", "o B", "o A"} << QStringList{"~", "A", "B"};
    QTest::newRow("ouvrir puis enregistrer") << QStringList{"o A", "e B", "o A"} << QStringList{"~", "A", "B"};
    QTest::newRow("annule, le dossier reste") << QStringList{"o A", "o", "o B"} << QStringList{"~", "A", "A"};
    QTest::newRow("dossier inexistant, le dossier reste")
        << QStringList{"o A", "o absent/x", "o B"} << QStringList{"~", "A", "A"};
}

void TestDialogueFichier::dossierDeDepart()
{
    QFETCH(QStringList, tEtapes);
    QFETCH(QStringList, tDeparts);
    for (const char* nom : {"A", "B"})
        QVERIFY(QDir(dossier.path()).mkpath(QLatin1String(nom)));
    PlateformeScriptee plateforme;
    Form1 form(plateforme.Interfaces());
    // None of the steps opens a file: a save has one byte of its own to write.
    form.doc.Charge(TableauOctets::Alloue(1), QStringLiteral("f.bin"), std::nullopt);
    QStringList tVus;
    for (const QString& sEtape : tEtapes) {
        const QStringList t = sEtape.split(u' ');
        std::optional<QString> reponse;
        if (t.size() > 1)
            reponse = dossier.filePath(t[1] + (t[1].contains(u'/') ? QString() : QStringLiteral("/f.bin")));
        plateforme.fichiers.tReponses.push_back(reponse);
        if (t[0] == u"o") {
            form.mnuOuvrir->trigger();
        } else {
            ModifieOctet(form, 0, 'X');
            form.mnuEnregistrer->trigger();
        }
        const QString sDepart = plateforme.fichiers.tAppels.back().demande.sDossier;
        tVus << (sDepart == QDir::homePath() ? QStringLiteral("~") : QDir(dossier.path()).relativeFilePath(sDepart));
    }
    QCOMPARE(tVus, tDeparts);
}

QTEST_MAIN(TestDialogueFichier)
#include "test_dialoguefichier_fenetre.moc"
