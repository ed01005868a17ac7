/*
 * Checks which cells, keys and document states let the grid's commands run. Each test starts on a
 * new window built by init, most put a small file of counting bytes in it through OuvreFichierDe,
 * then send clicks, key presses, context menu events or direct triggers. Results are read back
 * from the Qt menu, from MenuGrille::Table(), or from the questions, dialogs and prompts recorded
 * by the scripted platform. Commands read their state when asked, so several tests change the
 * document or a flag midway and look again. cleanup closes a menu left open before it destroys the
 * window.
 */
#include "app/Form1.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/MenuGrille.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

// The grid's context menu through the real window: what opens it, where its entries
// stand, and the window keys of its commands.
class TestMenuGrille : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void boutonDroit_seulementSurUnOctet_data();
    void boutonDroit_seulementSurUnOctet();
    void clavier_ouvreLeMenuPresDeLaCellule_data();
    void clavier_ouvreLeMenuPresDeLaCellule();
    void entrees_desactiveesQuandElleNePeuventAgir();
    void modifierLaValeur_ouvreLeDialogueDeLOctet();
    void touches_agissentDansLaFenetreSeulementQuandPossible();
    void menusDeLaFenetre_inchanges();
    void touchesDesMenus_commeLeursEntrees_data();
    void touchesDesMenus_commeLeursEntrees();
    void table_entreesTouchesOrdreEtEtat();
    void table_toucheDejaPrise_refusee_data();
    void table_toucheDejaPrise_refusee();

private:
    void OuvreFichierDe(int n);
    void FermeMenu();

    FenetreDeTest* fenetre = nullptr;
};

// Qt Test calls this before every data row as well as every plain test, so no row sees the file,
// edits or open menu of another.
void TestMenuGrille::init()
{
    fenetre = new FenetreDeTest;
    QVERIFY(fenetre->Prete());
}

void TestMenuGrille::cleanup()
{
    // Several tests end with the popup still showing, so it is closed while the window that owns
    // it still exists.
    FermeMenu();
    delete fenetre;
}

// Writes n bytes whose values count up from 0, so a byte's value tells its offset, and opens them
// through the File menu. Sixteen bytes fill a row: with n = 20, row 2 holds offsets 16 to 19 in
// columns 1 to 4. A failed QVERIFY leaves this helper only, not the test that called it.
void TestMenuGrille::OuvreFichierDe(int n)
{
    const QString sChemin = fenetre->dossier.filePath(QStringLiteral("f.bin"));
    QVERIFY(EcritFichier(sChemin, OctetsCroissants(n)));
    OuvreParLeMenu(fenetre->form, fenetre->plateforme, sChemin);
}

// Does nothing when there is no window or the menu is already hidden, so tests and cleanup can
// both call it.
void TestMenuGrille::FermeMenu()
{
    if (fenetre && fenetre->form.mnuGrille->Menu()->isVisible())
        fenetre->form.mnuGrille->Menu()->close();
}

void TestMenuGrille::boutonDroit_seulementSurUnOctet_data()
{
    // Rows count from 1; column 0 is the row's offset, 1 to 16 the bytes and 17 the content. The
    // file has 20 bytes, so row 2 ends at column 4 (offset 19) and column 5 is the first empty
    // cell.
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<bool>("bOuvert");
    QTest::newRow("octet") << 1 << 3 << true;
    QTest::newRow("dernier octet d'une ligne incomplète") << 2 << 4 << true;
    QTest::newRow("case vide après la fin") << 2 << 5 << false;
    QTest::newRow("offset de la ligne") << 1 << 0 << false;
    QTest::newRow("contenu") << 1 << 17 << false;
}

void TestMenuGrille::boutonDroit_seulementSurUnOctet()
{
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    QFETCH(bool, bOuvert);
    OuvreFichierDe(20);
    Grille* grd = fenetre->form.grd;
    // The data count rows from 1 and the model from 0; columns need no shift.
    const QModelIndex i = grd->model()->index(ligne - 1, colonne);
    const QPoint point = grd->visualRect(i).center();
    // The click and the menu request are two separate events here: the click moves the current
    // cell, then the request is sent to the viewport at the same point, as a desktop would do
    // after a right click.
    QTest::mouseClick(grd->viewport(), Qt::RightButton, {}, point);
    QContextMenuEvent demande(QContextMenuEvent::Mouse, point, grd->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(grd->viewport(), &demande);
    QCOMPARE(fenetre->form.mnuGrille->Menu()->isVisible(), bOuvert);
    // The mouse's menu has no entry current until the pointer or a key chooses one.
    if (bOuvert) {
        // An entry could become current a little after the menu opens; checking at once would miss
        // it.
        QTest::qWait(300);
        QVERIFY(!fenetre->form.mnuGrille->Menu()->activeAction());
    }
    // The menu acts on the byte under the pointer: the button made it the current cell.
    if (bOuvert)
        QCOMPARE(grd->currentIndex(), i);
}

void TestMenuGrille::clavier_ouvreLeMenuPresDeLaCellule_data()
{
    QTest::addColumn<QKeyCombination>("touche");
    QTest::newRow("touche Menu") << QKeyCombination(Qt::Key_Menu);
    QTest::newRow("Maj+F10") << QKeyCombination(Qt::ShiftModifier, Qt::Key_F10);
}

void TestMenuGrille::clavier_ouvreLeMenuPresDeLaCellule()
{
    QFETCH(QKeyCombination, touche);
    OuvreFichierDe(64);
    Grille* grd = fenetre->form.grd;
    CliqueCellule(grd, 3, 5);
    // Keys sent to the window go to the widget that has the focus, so the grid must have it before
    // the key is sent.
    grd->setFocus();
    // Through the window, as the desktop delivers keys.
    QTest::keyClick(fenetre->form.windowHandle(), touche.key(), touche.keyboardModifiers());
    QMenu* menu = fenetre->form.mnuGrille->Menu();
    QVERIFY(menu->isVisible());
    const QRect cellule = grd->visualRect(grd->currentIndex());
    // With no pointer position to use, the menu's corner goes to the centre of the current cell,
    // converted from viewport to screen coordinates.
    QCOMPARE(menu->pos(), grd->viewport()->mapToGlobal(cellule.center()));
    // Its first entry current, for screen readers to say at once; a screen reader names
    // the menu too.
    QTRY_VERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("mnuGrilleModifier"));
    QCOMPARE(menu->accessibleName(), QStringLiteral("Menu des octets"));
}

void TestMenuGrille::entrees_desactiveesQuandElleNePeuventAgir()
{
    MenuGrille* mnu = fenetre->form.mnuGrille;
    QAction* modifier = mnu->Menu()->findChild<QAction*>(QStringLiteral("mnuGrilleModifier"));
    QVERIFY(modifier);
    // No file: the keyboard still opens the menu, with nothing to act on.
    QContextMenuEvent demande(QContextMenuEvent::Keyboard, {}, {});
    QCoreApplication::sendEvent(fenetre->form.grd, &demande);
    QVERIFY(mnu->Menu()->isVisible());
    QVERIFY(!modifier->isEnabled());
    // The entry's state is checked over two separate openings: the first menu has to be closed so
    // that the second request opens it anew with a byte to act on.
    FermeMenu();
    OuvreFichierDe(4);
    CliqueCellule(fenetre->form.grd, 1, 2);
    QCoreApplication::sendEvent(fenetre->form.grd, &demande);
    QVERIFY(modifier->isEnabled());
}

void TestMenuGrille::modifierLaValeur_ouvreLeDialogueDeLOctet()
{
    OuvreFichierDe(32);
    CliqueCellule(fenetre->form.grd, 2, 3);
    PiloteForm2 pilote;
    // The pilot must be armed before the trigger, because the dialog opens and is dealt with
    // inside trigger().
    pilote.Arme();
    fenetre->form.mnuGrille->Menu()->findChild<QAction*>(QStringLiteral("mnuGrilleModifier"))->trigger();
    QCOMPARE(pilote.nOuvertures, 1);
    // Row 2, column 3 is offset 16 + 2 = 18, whose value is also 18; the title shows it in
    // hexadecimal, 12.
    QCOMPARE(pilote.tTitres, QStringList{QStringLiteral("Ancienne valeur : 12")});
}

void TestMenuGrille::touches_agissentDansLaFenetreSeulementQuandPossible()
{
    MenuGrille* mnu = fenetre->form.mnuGrille;
    int nActions = 0;
    bool bPossible = false;
    // Both lambdas hold the locals by reference, so setting bPossible below changes the answer
    // without registering the command again.
    QAction* entree = mnu->Ajoute("mnuEssai", QStringLiteral("Essai"), {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K)},
                                  [&] { ++nActions; }, [&] { return bPossible; });
    QCOMPARE(entree->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
    QVERIFY(entree->isShortcutVisibleInContextMenu());
    QTest::keyClick(fenetre->form.grd, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(nActions, 0);
    bPossible = true;
    QTest::keyClick(fenetre->form.grd, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    // The page list has the key this time: the count reaches 2 only if the shortcut works across
    // the window and not just in the grid.
    QTest::keyClick(fenetre->form.cbo, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(nActions, 2);
    entree->trigger();
    QCOMPARE(nActions, 3);
}

void TestMenuGrille::menusDeLaFenetre_inchanges()
{
    QStringList tEntrees;
    // The menu bar's own actions are the menus; the inner loop reads their entries. Separators
    // give the empty strings in the expected list.
    for (QAction* menu : fenetre->form.menuBar()->actions())
        for (QAction* a : menu->menu()->actions()) {
            tEntrees << a->text();
            // Ctrl+O, Ctrl+S and Ctrl+G are registered in the MenuGrille table. The same key on a
            // menu bar action too would be ambiguous for Qt, and neither would fire.
            QVERIFY(a->shortcut().isEmpty());
        }
    QCOMPARE(tEntrees, (QStringList{QStringLiteral("Ouvrir..."), QStringLiteral("Enregistrer"), QString(),
                                    QStringLiteral("Quitter"), QStringLiteral("Modifier la valeur"),
                                    QStringLiteral("Aller à..."), QString(), QStringLiteral("Calculatrice")}));
}

void TestMenuGrille::touchesDesMenus_commeLeursEntrees_data()
{
    QTest::addColumn<QKeyCombination>("touche");
    QTest::addColumn<QString>("sEntree");
    QTest::addColumn<QString>("sSuite");
    // On a changed file: « Ouvrir... » asks first whether to save (cancelled here),
    // « Enregistrer » asks where (an opened file is not written over until chosen once),
    // « Aller à... » asks for the offset; none of them is answered.
    QTest::newRow("Ctrl+O") << QKeyCombination(Qt::ControlModifier, Qt::Key_O) << "mnuOuvrir"
                            << "questions 1, dialogues 0, invites 0";
    QTest::newRow("Ctrl+S") << QKeyCombination(Qt::ControlModifier, Qt::Key_S) << "mnuEnregistrer"
                            << "questions 0, dialogues 1, invites 0";
    QTest::newRow("Ctrl+G") << QKeyCombination(Qt::ControlModifier, Qt::Key_G) << "mnuGoto"
                            << "questions 0, dialogues 0, invites 1";
}

void TestMenuGrille::touchesDesMenus_commeLeursEntrees()
{
    QFETCH(QKeyCombination, touche);
    QFETCH(QString, sEntree);
    QFETCH(QString, sSuite);
    OuvreFichierDe(20);
    Form1& form = fenetre->form;
    CliqueCellule(form.grd, 1, 2);
    // Typing in the grid edits the document, which is what makes Ctrl+O ask about saving.
    QTest::keyClicks(form.grd, QStringLiteral("AB"));
    // Opening the file may already have used the file dialog; clearing the record leaves only the
    // calls caused by the key.
    fenetre->plateforme.fichiers.tAppels.clear();
    // Both replies are queued for every row, though a row uses at most one: Ctrl+O takes the
    // cancel, Ctrl+G the empty offset.
    fenetre->plateforme.messages.tReponses.push_back(Reponse::Annuler);
    fenetre->plateforme.saisie.tReponses.push_back(QString());
    QAction* entree = form.menuBar()->findChild<QAction*>(sEntree);
    QVERIFY(entree);
    // Watches the menu bar's entry itself, so the key must go through that action and not merely
    // have the same effect.
    QSignalSpy declenchements(entree, &QAction::triggered);
    QTest::keyClick(form.windowHandle(), touche.key(), touche.keyboardModifiers());
    QCOMPARE(declenchements.count(), 1);
    const PlateformeScriptee& p = fenetre->plateforme;
    QCOMPARE(QStringLiteral("questions %1, dialogues %2, invites %3")
                 .arg(p.messages.tQuestions.size()).arg(p.fichiers.tAppels.size()).arg(p.saisie.tInvites.size()),
             sSuite);
    // A cancelled question, save dialog or prompt must leave the edit in place and still unsaved.
    QVERIFY(form.doc.bModifie());
    // The keys belong to the window: from the page list too.
    form.cbo->setFocus();
    // The document is still modified, so Ctrl+O asks a second time and needs another reply.
    fenetre->plateforme.messages.tReponses.push_back(Reponse::Annuler);
    QTest::keyClick(form.windowHandle(), touche.key(), touche.keyboardModifiers());
    QCOMPARE(declenchements.count(), 2);
}

namespace {

// Each entry of the table: name, text and keys; the names of those that can act now.
QStringList Entrees(const MenuGrille& mnu)
{
    QStringList tEntrees;
    for (const MenuGrille::Entree& e : mnu.Table()) {
        QStringList tTouches;
        for (const QKeySequence& touche : e.tTouches)
            tTouches << touche.toString(QKeySequence::PortableText);
        tEntrees << e.sNom + u'|' + e.sTexte + u'|' + tTouches.join(u' ');
    }
    return tEntrees;
}

// Separators have no name, so one counted as active would show up as an empty string and fail the
// comparison.
QStringList Actives(const MenuGrille& mnu)
{
    QStringList tActives;
    for (const MenuGrille::Entree& e : mnu.Table())
        if (e.bActive)
            tActives << e.sNom;
    return tActives;
}

} // namespace

// The whole table, in order: what the menu shows, the window keys, and what can act
// with no file, then on a byte of an open one.
void TestMenuGrille::table_entreesTouchesOrdreEtEtat()
{
    const MenuGrille& mnu = *fenetre->form.mnuGrille;
    QCOMPARE(Entrees(mnu), (QStringList{
        QStringLiteral("toucheMenus||F10"),
        QStringLiteral("toucheOuvrir||Ctrl+O"),
        QStringLiteral("toucheEnregistrer||Ctrl+S"),
        QStringLiteral("toucheAllerA||Ctrl+G"),
        QStringLiteral("mnuGrilleModifier|Modifier la valeur|"),
        QStringLiteral("||"),
        QStringLiteral("mnuGrilleAnnuler|Annuler|Ctrl+Z"),
        QStringLiteral("mnuGrilleRetablir|Rétablir|Ctrl+Y Ctrl+Shift+Z"),
        QStringLiteral("||"),
        QStringLiteral("mnuGrilleCopier|Copier|Ctrl+C"),
        QStringLiteral("mnuGrilleCopierTexte|Copier en texte|"),
        QStringLiteral("mnuGrilleCopierC|Copier en tableau C|"),
        QStringLiteral("mnuGrilleColler|Coller|Ctrl+V"),
        QStringLiteral("||"),
        QStringLiteral("mnuGrilleToutSelectionner|Tout sélectionner|Ctrl+A"),
        QStringLiteral("||"),
        QStringLiteral("mnuGrilleRechercher|Rechercher...|Ctrl+F"),
        QStringLiteral("mnuGrilleSuivant|Rechercher le suivant|F3"),
        QStringLiteral("mnuGrillePrecedent|Rechercher le précédent|Shift+F3"),
        QStringLiteral("mnuGrilleInspecteur|Inspecteur|Ctrl+I"),
        QStringLiteral("mnuGrilleSommes|Sommes de contrôle|Ctrl+H"),
        QStringLiteral("mnuGrilleChaines|Chaînes|Ctrl+T"),
        QStringLiteral("mnuGrilleVueEnsemble|Vue d'ensemble|Ctrl+M")}));
    // The menu shows the table's entries in the table's order.
    QStringList tMenu;
    for (const QAction* a : mnu.Menu()->actions())
        tMenu << a->objectName();
    QStringList tTable;
    for (const MenuGrille::Entree& e : mnu.Table())
        if (!e.sTexte.isEmpty() || e.sNom.isEmpty())
            tTable << e.sNom;
    QCOMPARE(tMenu, tTable);
    // Searching and the tool windows can be opened with no file, while commands that need a byte
    // or a document cannot run. The next and previous searches join them once a file is open.
    QCOMPARE(Actives(mnu), (QStringList{QStringLiteral("toucheMenus"), QStringLiteral("toucheOuvrir"),
                                        QStringLiteral("toucheEnregistrer"), QStringLiteral("toucheAllerA"),
                                        QStringLiteral("mnuGrilleRechercher"),
                                        QStringLiteral("mnuGrilleInspecteur"), QStringLiteral("mnuGrilleSommes"),
                                        QStringLiteral("mnuGrilleChaines"), QStringLiteral("mnuGrilleVueEnsemble")}));
    OuvreFichierDe(20);
    CliqueCellule(fenetre->form.grd, 1, 2);
    // Undo and redo are still missing here: the file is open but nothing has been edited. Typing
    // below brings undo in, without the menu being opened.
    QCOMPARE(Actives(mnu), (QStringList{QStringLiteral("toucheMenus"), QStringLiteral("toucheOuvrir"),
                                        QStringLiteral("toucheEnregistrer"), QStringLiteral("toucheAllerA"),
                                        QStringLiteral("mnuGrilleModifier"),
                                        QStringLiteral("mnuGrilleCopier"), QStringLiteral("mnuGrilleCopierTexte"),
                                        QStringLiteral("mnuGrilleCopierC"), QStringLiteral("mnuGrilleColler"),
                                        QStringLiteral("mnuGrilleToutSelectionner"), QStringLiteral("mnuGrilleRechercher"),
                                        QStringLiteral("mnuGrilleSuivant"), QStringLiteral("mnuGrillePrecedent"),
                                        QStringLiteral("mnuGrilleInspecteur"), QStringLiteral("mnuGrilleSommes"),
                                        QStringLiteral("mnuGrilleChaines"), QStringLiteral("mnuGrilleVueEnsemble")}));
    QTest::keyClicks(fenetre->form.grd, QStringLiteral("AB"));
    QVERIFY(Actives(mnu).contains(QStringLiteral("mnuGrilleAnnuler")));
}

// Two commands on one key would both go silent: the second is refused, and nothing of
// it is registered.
void TestMenuGrille::table_toucheDejaPrise_refusee_data()
{
    QTest::addColumn<QKeySequence>("touche");
    QTest::newRow("d'une commande") << QKeySequence(Qt::CTRL | Qt::Key_F);
    QTest::newRow("seconde touche d'une commande") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("touche de la fenêtre") << QKeySequence(Qt::Key_F10);
    // Shift+F10 opens the menu and is not listed in the table, so the check has to look beyond the
    // registered entries.
    QTest::newRow("touche du menu") << QKeySequence(Qt::SHIFT | Qt::Key_F10);
}

void TestMenuGrille::table_toucheDejaPrise_refusee()
{
    QFETCH(QKeySequence, touche);
    MenuGrille& mnu = *fenetre->form.mnuGrille;
    // Both sizes are taken before the attempts, since a refusal must come before anything is added
    // to the table or to the Qt menu.
    const std::size_t nAvant = mnu.Table().size();
    const qsizetype nEntrees = mnu.Menu()->actions().size();
    // Menu entries and window-only keys are registered by different methods, and each must refuse
    // the key.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, mnu.Ajoute("mnuDouble", QStringLiteral("Double"), {touche}, [] {}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, mnu.AjouteTouche("toucheDouble", {touche}, [] {}));
    QCOMPARE(mnu.Table().size(), nAvant);
    QCOMPARE(mnu.Menu()->actions().size(), nEntrees);
}

QTEST_MAIN(TestMenuGrille)
#include "test_menugrille_fenetre.moc"
