/*
 * Checks the main window as it stands before a file is opened, then its menus, on a scripted
 * platform instead of the real desktop. For each test, and each row of a data function, init
 * builds the platform and then a window over its interfaces, and cleanup takes both down again.
 * The tests read the window's controls directly. The calculator test also sets the scripted
 * launcher's results before it triggers the menu entry, then reads back what was looked for and
 * launched. The last test changes the application object, which all the tests share, so its
 * effects outlive its own window.
 */
#include "app/Demarrage.h"
#include "app/Form1.h"
#include "platform/Calculatrices.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

class TestFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void demarrage_enTete();
    void demarrage_etat();
    void nomsDesControles();
    void menus();
    void f10_ouvreLePremierMenu();
    void geometrie_data();
    void geometrie();
    void fenetre_tailleFixeEtBoutons();
    void police();
    void calculatrice_data();
    void calculatrice();
    void quitter_fermeLaFenetre();
    void traductionDeQt();

private:
    // Both are built anew by init and owned by the test class. The window works through the
    // platform's interfaces, so the platform has to be created first and live longer.
    PlateformeScriptee* plateforme = nullptr;
    Form1* form = nullptr;
};

void TestFenetre::init()
{
    plateforme = new PlateformeScriptee;
    form = new Form1(plateforme->Interfaces());
    form->show();
    // Focus, geometry and frame checks mean something only once the window system really shows the
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestFenetre::cleanup()
{
    // The window goes first, while the interfaces it was given still exist.
    delete form;
    delete plateforme;
}

void TestFenetre::demarrage_enTete()
{
    Grille* grd = form->grd;
    QCOMPARE(grd->Rows(), 1);
    QCOMPARE(grd->model()->columnCount(), 18);
    QStringList tAttendus{QStringLiteral("Offset")};
    // The QByteArray leaves out the literal's closing null; looping over the literal itself would
    // add a seventeenth character. With "Offset" and "Contenu" around the sixteen digits this
    // makes the 18 captions.
    for (const char c : QByteArray("0123456789ABCDEF"))
        tAttendus << QString(QChar(c));
    tAttendus << QStringLiteral("Contenu");
    for (int c = 0; c < 18; ++c) {
        QCOMPARE(grd->TexteCellule(0, c), tAttendus[c]);
        QCOMPARE(grd->model()->headerData(c, Qt::Horizontal).toString(), tAttendus[c]);
        // Widths are in twips, 15 to the pixel: 1200 gives 80, 500 gives 33.3 rounded to 33, 2050
        // gives 136.7 rounded to 137. Together 80 + 16 * 33 + 137 = 745, the width that geometrie
        // expects of the grid.
        const int nLargeur = c == 0 ? 1200 : c == 17 ? 2050 : 500;
        QCOMPARE(grd->ColWidth(c), nLargeur);
        QCOMPARE(grd->columnWidth(c), qRound(nLargeur / 15.0));
        QCOMPARE(grd->ColAlignment(c), c == 0 || c == 17 ? 1 : 4);
    }
    // Reads what Qt itself would draw with, to tie the grid's own codes to it: column 0 has code 1
    // and is left-aligned, column 5 has code 4 and is centred.
    const auto alignement = [grd](int c) {
        return grd->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    QCOMPARE(alignement(0), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(alignement(5), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(grd->Row(), 0);
    QCOMPARE(grd->Col(), 17);
    QCOMPARE(grd->Text(), QStringLiteral("Contenu"));
    // The grid's own Row and Col point at a heading cell, 0 and 17, while Qt's current index is
    // invalid. The two positions are separate and must not be taken for each other.
    QVERIFY(!grd->currentIndex().isValid());
    QCOMPARE(QApplication::focusWidget(), grd);
}

void TestFenetre::demarrage_etat()
{
    QVERIFY(form->edition->sHexa.isEmpty());
    QCOMPARE(form->doc.tOctets.Taille(), 0);
    QVERIFY(form->doc.dicModifs.empty());
    QVERIFY(form->doc.sFichierEnreg.isEmpty());
    QVERIFY(form->doc.sExtension.isEmpty());
    QVERIFY(!form->doc.bModifie());
    QCOMPARE(form->cbo->count(), 0);
    QVERIFY(form->cbo->Text().isEmpty());
    for (Etiquette* l : {form->lblOffset, form->lblAsc, form->lblCar, form->lblFichier, form->lblTaille})
        QVERIFY(l->Caption().isEmpty());
}

void TestFenetre::nomsDesControles()
{
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Byteloupe"));
    const QStringList tNoms = {
        "Frame1", "Frame2", "Frame3", "Frame4", "Label1", "Label2", "Label4", "Label5", "Label6", "Label8",
        "lblOffset", "lblAsc", "lblCar", "lblFichier", "lblTaille", "cbo", "grd", "mnuFichier", "mnuOutils"};
    // findChild searches the whole tree by object name, so a control may change parent without
    // failing here, but not change name. The message names the missing one.
    for (const QString& sNom : tNoms)
        QVERIFY2(form->findChild<QObject*>(sNom) != nullptr, qPrintable(sNom));
    for (const char* nom : {"mnuOuvrir", "mnuEnregistrer", "mnuSep", "mnuQuitter", "mnuModifier", "mnuGoto",
                            "mnuSep2", "mnuCalc"})
        QVERIFY2(form->findChild<QAction*>(QLatin1String(nom)) != nullptr, nom);
    for (QGroupBox* cadre : form->findChildren<QGroupBox*>())
        QVERIFY(cadre->title().isEmpty());
}

void TestFenetre::menus()
{
    const QList<QAction*> tMenus = form->menuBar()->actions();
    QCOMPARE(tMenus.size(), 2);
    QCOMPARE(tMenus[0]->text(), QStringLiteral("Fichier"));
    QCOMPARE(tMenus[1]->text(), QStringLiteral("Outils"));
    // Separators are written as "-", so that one comparison covers the texts, their order and the
    // place of the separators.
    const auto legendes = [](QMenu* menu) {
        QStringList t;
        for (QAction* a : menu->actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    };
    // The separators pass through these checks as well as the entries.
    for (QAction* a : form->mnuFichier->actions() + form->mnuOutils->actions()) {
        QVERIFY(a->isEnabled());
        QVERIFY(a->shortcut().isEmpty());
        QVERIFY(!a->text().contains(u'&'));
    }
    QCOMPARE(legendes(form->mnuFichier), (QStringList{"Ouvrir...", "Enregistrer", "-", "Quitter"}));
    QCOMPARE(legendes(form->mnuOutils), (QStringList{"Modifier la valeur", "Aller à...", "-", "Calculatrice"}));
    QVERIFY(form->mnuSep->isSeparator());
    QVERIFY(form->mnuSep2->isSeparator());
}

void TestFenetre::f10_ouvreLePremierMenu()
{
    // The key reaches the window wherever the focus is in it; no menu item holds it.
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form->grd, Qt::Key_F10);
    QCOMPARE(QApplication::activePopupWidget(), form->mnuFichier);
    QCOMPARE(form->menuBar()->activeAction(), form->mnuFichier->menuAction());
    // The open menu is the one that takes keys now, so Escape goes to it and not to the grid. It
    // also keeps a popup from staying open into cleanup.
    QTest::keyClick(form->mnuFichier, Qt::Key_Escape);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void TestFenetre::geometrie_data()
{
    // Positions and sizes in pixels, at 15 twips to the pixel; labels are placed only.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRect>("attendu");
    QTest::newRow("Frame3") << "Frame3" << QRect(4, 0, 277, 61);
    QTest::newRow("cbo") << "cbo" << QRect(176, 12, 93, 23);
    QTest::newRow("Frame4") << "Frame4" << QRect(288, 0, 149, 61);
    QTest::newRow("Frame2") << "Frame2" << QRect(444, 0, 321, 61);
    QTest::newRow("Frame1") << "Frame1" << QRect(4, 60, 761, 333);
    QTest::newRow("grd") << "grd" << QRect(8, 16, 745, 308);
    // A size of 0 x 0 tells geometrie to check the position alone, because a label takes its size
    // from its text.
    QTest::newRow("Label8") << "Label8" << QRect(8, 16, 0, 0);
    QTest::newRow("Label6") << "Label6" << QRect(8, 36, 0, 0);
    QTest::newRow("lblOffset") << "lblOffset" << QRect(180, 36, 0, 0);
    QTest::newRow("Label4") << "Label4" << QRect(8, 16, 0, 0);
    QTest::newRow("lblAsc") << "lblAsc" << QRect(116, 16, 0, 0);
    QTest::newRow("Label5") << "Label5" << QRect(8, 36, 0, 0);
    QTest::newRow("lblCar") << "lblCar" << QRect(116, 36, 0, 0);
    QTest::newRow("Label1") << "Label1" << QRect(8, 16, 0, 0);
    QTest::newRow("lblFichier") << "lblFichier" << QRect(76, 16, 0, 0);
    QTest::newRow("Label2") << "Label2" << QRect(8, 36, 0, 0);
    QTest::newRow("lblTaille") << "lblTaille" << QRect(76, 36, 0, 0);
}

void TestFenetre::geometrie()
{
    QFETCH(QString, nom);
    QFETCH(QRect, attendu);
    auto* w = form->findChild<QWidget*>(nom);
    QVERIFY(w);
    // Positions are relative to the parent widget, so rows that expect the same point, such as (8,
    // 16), need not overlap on screen.
    QCOMPARE(w->pos(), attendu.topLeft());
    if (!attendu.size().isEmpty())
        QCOMPARE(w->size(), attendu.size());
    // A label must fit a new caption at once: no event is handled between the change and the
    // check.
    if (auto* l = qobject_cast<Etiquette*>(w)) {
        l->setCaption(QStringLiteral("Un texte assez long"));
        QCOMPARE(l->size(), l->sizeHint());
        QCOMPARE(l->palette().color(QPalette::Window), CouleurBGR(couleurs::Fond));
    }
}

void TestFenetre::fenetre_tailleFixeEtBoutons()
{
    // Frame1 ends at 4 + 761 = 765 and 60 + 333 = 393, which leaves a margin of 4 pixels at the
    // right and the bottom.
    QCOMPARE(form->centralWidget()->size(), QSize(769, 397));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // QRect::bottom is the last row inside the rectangle, hence the + 1 for the first row under
    // the menu bar.
    QCOMPARE(form->centralWidget()->geometry().top(), form->menuBar()->geometry().bottom() + 1);
    const Qt::WindowFlags f = form->windowFlags();
    QVERIFY(f & Qt::WindowMinimizeButtonHint);
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->palette().color(QPalette::Window), CouleurBGR(0xE0E0E0));
    // ForeColor gives back the plain number, unlike the palette, whose colours are compared
    // through CouleurBGR.
    QCOMPARE(form->lblOffset->ForeColor(), 0x800000u);
    QCOMPARE(form->Label8->ForeColor(), 0x404040u);
    QCOMPARE(form->cbo->palette().color(QPalette::Text), CouleurBGR(0x800000));
    QVERIFY(!form->windowIcon().isNull());
    QVERIFY(form->windowIcon().availableSizes().contains(QSize(16, 16)));
    QVERIFY(form->windowIcon().availableSizes().contains(QSize(32, 32)));
    const QRect ecran = form->screen()->availableGeometry();
    // Centred before the window manager adds its frame: within the frame's width.
    QVERIFY(qAbs(form->frameGeometry().center().x() - ecran.center().x()) <= 3);
    QVERIFY(qAbs(form->frameGeometry().center().y() - ecran.center().y()) <= 3);
}

void TestFenetre::police()
{
    // A fixed-pitch font of an 8 x 15 pixel character cell, or Fixedsys itself.
    const QFontInfo info(form->grd->font());
    // QFontInfo describes the font really found on the system, which can differ from the one asked
    // for.
    QVERIFY(info.fixedPitch());
    const QFontMetrics m(form->grd->font());
    // One pixel either way is accepted, and a failure prints the measured value.
    QVERIFY2(qAbs(m.horizontalAdvance(u'0') - 8) <= 1, qPrintable(QString::number(m.horizontalAdvance(u'0'))));
    QVERIFY2(qAbs(m.height() - 15) <= 1, qPrintable(QString::number(m.height())));
    QCOMPARE(form->lblOffset->font(), form->grd->font());
    QCOMPARE(form->cbo->font(), form->grd->font());
}

void TestFenetre::calculatrice_data()
{
    // Rows over the system's own list, found at /usr/bin by the scripted desktop.
    const QStringList tous = Calculatrices();
    const auto chemins = [](const QStringList& noms) {
        QStringList t;
        for (const QString& sNom : noms)
            t << QStringLiteral("/usr/bin/") + sNom;
        return t;
    };
    QTest::addColumn<QStringList>("trouves");
    QTest::addColumn<bool>("lancementReussi");
    QTest::addColumn<QStringList>("lances");
    // Only the second half of the list is found. With four names, those at 2 and 3 are found and
    // the one at 2 alone is launched: a success ends the search.
    QTest::newRow("la premiere trouvee") << tous.mid(tous.size() / 2) << true << chemins({tous.at(tous.size() / 2)});
    QTest::newRow("la derniere seule") << QStringList{tous.last()} << true << chemins({tous.last()});
    QTest::newRow("aucune") << QStringList{} << true << QStringList{};
    // When launches fail, each one found is tried in turn, in the order of the list.
    QTest::newRow("aucune ne demarre") << tous.mid(tous.size() / 2) << false << chemins(tous.mid(tous.size() / 2));
}

void TestFenetre::calculatrice()
{
    QFETCH(QStringList, trouves);
    QFETCH(bool, lancementReussi);
    QFETCH(QStringList, lances);
    plateforme->lanceur.tTrouves = trouves;
    plateforme->lanceur.bLancementReussi = lancementReussi;
    form->mnuCalc->trigger();
    QCOMPARE(plateforme->lanceur.tLances, lances);
    // With nothing launched, the whole list must have been looked for, in its order.
    if (lances.isEmpty())
        QCOMPARE(plateforme->lanceur.tCherches, Calculatrices());
    // Even when no calculator starts, the user gets no question and no error message.
    QVERIFY(form->isVisible());
    QVERIFY(plateforme->messages.tQuestions.isEmpty());
    QVERIFY(plateforme->messages.tErreurs.isEmpty());
}

void TestFenetre::quitter_fermeLaFenetre()
{
    form->mnuQuitter->trigger();
    // Closing must hide the window without deleting it: this line and cleanup still use the
    // pointer.
    QVERIFY(!form->isVisible());
}

void TestFenetre::traductionDeQt()
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    PrepareApplication(*application);
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.00"));
    // The name that the installed desktop entry, metainfo and icons carry.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.byteloupe.Byteloupe"));
    // Built after PrepareApplication, since a message box takes its standard button texts when the
    // buttons are created. The "&" of a shortcut letter is removed before comparing.
    QMessageBox boite(QMessageBox::Question, QString(), QString(),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(boite.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Oui"));
    QCOMPARE(boite.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Non"));
    QCOMPARE(boite.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Annuler"));
}

QTEST_MAIN(TestFenetre)
#include "test_fenetre.moc"
