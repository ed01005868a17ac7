#include "app/Demarrage.h"
#include "app/Form1.h"
#include "edit/Form2.h"
#include "find/FormRecherche.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/PlateformeQt.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// What only a real X server with a window manager shows: key releases after a dialog,
// the menus by keyboard, the window's place on a small screen, the pixels on screen.
// Run by tests/bureau-x11.sh on a virtual display with openbox, the keys typed by xdotool
// as a user types them.

namespace {

// Types a key as the user does, through the X server; returns once xdotool has sent it.
void Tape(const QString& sTouche)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), sTouche}), 0);
}

// Whether the X server sends the keyboard to the window: the program may already count
// it active while the window manager has not yet handed it the focus back.
bool FocusDuServeurSur(const QWidget* fenetre)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    return xdotool.waitForFinished() && xdotool.readAllStandardOutput().trimmed().toULongLong() == fenetre->winId();
}

// Presses Enter now and releases it a moment later, while the program goes on: the
// dialog that the press accepts has gone when the release comes.
void EntreeRelacheePlusTard()
{
    QVERIFY(QProcess::startDetached(QStringLiteral("sh"),
                                    {QStringLiteral("-c"), QStringLiteral("xdotool keydown Return; sleep 0.3; xdotool keyup Return")}));
}

// Closes every new-value dialog that opens, and counts them.
class GardienForm2 : public QObject
{
public:
    GardienForm2()
    {
        connect(&minuterie, &QTimer::timeout, this, [this] {
            if (auto* d = qobject_cast<Form2*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                ++nOuvertures;
                d->close();
            }
        });
        minuterie.start(20);
    }
    int nOuvertures = 0;

private:
    QTimer minuterie;
};

// Runs the action on the modal dialog of type T that the next call opens, once the
// window manager has given it the keyboard.
template <typename T>
void SurLeDialogue(QObject* contexte, std::function<void(T&)> action)
{
    QTimer::singleShot(0, contexte, [action = std::move(action)] {
        T* dialogue = nullptr;
        const bool bActif = QTest::qWaitFor([&dialogue] {
            dialogue = qobject_cast<T*>(QApplication::activeModalWidget());
            return dialogue && dialogue->isActiveWindow() && FocusDuServeurSur(dialogue);
        });
        if (!dialogue || !bActif) {
            // Closed, so that the command waiting behind it ends and the test fails.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            QFAIL("le dialogue attendu n'a pas reçu le clavier");
        }
        action(*dialogue);
    });
}

// Writes the path into the dialog's name field, as typed (selectFile leaves the field
// alone while it has the focus).
void Nomme(QFileDialog& d, const QString& sChemin)
{
    auto* nom = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nom);
    nom->setText(sChemin);
}

QColor Gris()
{
    return QColor(224, 224, 224);
}

} // namespace

class TestBureauX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void entree_apresUnDialogue_nOuvrePasLaModification_data();
    void entree_apresUnDialogue_nOuvrePasLaModification();
    void menus_auClavier_data();
    void menus_auClavier();
    void form2_flechesSurLesOptions();
    void menuGrille_parSesTroisGestes_data();
    void menuGrille_parSesTroisGestes();
    void frappeEtAnnulation_auClavier();
    void placement();
    void recherche_neCouvrePasLaGrille();
    void pixels_fondCadresEtEtiquettes();

private:
    void Ouvre();
    // The window's pixels as the screen shows them.
    QImage Ecran(const QWidget* w) const;
    // Every pixel of the widget's area that no child covers, two pixels in from its edges
    // and below a frame's caption, is the window's grey; so is a label's top line.
    void VerifieFond(const QWidget* w);

    QTemporaryDir dossier;
    PlateformeScriptee scriptee;
    ChoixFichierQt fichiers;
    BoiteSaisieQt saisie;
    std::unique_ptr<Form1> form;
};

void TestBureauX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(dossier.isValid());
    QVERIFY(EcritFichier(dossier.filePath(QStringLiteral("octets.bin")), OctetsCroissants(1000)));
    PrepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

void TestBureauX11::init()
{
    // The desktop's own file dialogs and input box; the questions and the calculator
    // are scripted.
    form = std::make_unique<Form1>(Plateforme{fichiers, scriptee.messages, saisie, scriptee.lanceur});
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestBureauX11::cleanup()
{
    form.reset();
    scriptee.lanceur.tCherches.clear();
}

// Opens the file through the real open dialog, accepted without a key.
void TestBureauX11::Ouvre()
{
    SurLeDialogue<QFileDialog>(form.get(), [this](QFileDialog& d) {
        Nomme(d, dossier.filePath(QStringLiteral("octets.bin")));
        QMetaObject::invokeMethod(&d, "accept");
    });
    form->mnuOuvrir->trigger();
    QCOMPARE(form->lblFichier->Caption(), QStringLiteral("octets.bin"));
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestBureauX11::entree_apresUnDialogue_nOuvrePasLaModification_data()
{
    QTest::addColumn<QString>("sCommande");
    QTest::newRow("Ouvrir") << "Ouvrir";
    QTest::newRow("Enregistrer") << "Enregistrer";
    QTest::newRow("Aller à") << "Aller à";
}

void TestBureauX11::entree_apresUnDialogue_nOuvrePasLaModification()
{
    QFETCH(QString, sCommande);
    Ouvre();
    GardienForm2 gardien;
    if (sCommande == u"Ouvrir") {
        SurLeDialogue<QFileDialog>(form.get(), [this](QFileDialog& d) {
            Nomme(d, dossier.filePath(QStringLiteral("octets.bin")));
            EntreeRelacheePlusTard();
        });
        form->mnuOuvrir->trigger();
    } else if (sCommande == u"Enregistrer") {
        ModifieOctet(*form, 0, 0x41);
        SurLeDialogue<QFileDialog>(form.get(), [this](QFileDialog& d) {
            Nomme(d, dossier.filePath(QStringLiteral("copie.bin")));
            EntreeRelacheePlusTard();
        });
        form->mnuEnregistrer->trigger();
        QVERIFY(!form->doc.bModifie());
    } else {
        SurLeDialogue<QInputDialog>(form.get(), [](QInputDialog& d) {
            d.setTextValue(QStringLiteral("1A"));
            EntreeRelacheePlusTard();
        });
        form->mnuGoto->trigger();
        QCOMPARE(form->lblOffset->Caption(), QStringLiteral("0000001A"));
    }
    // The release comes over the grid, which has the focus again.
    QTRY_COMPARE(QApplication::focusWidget(), form->grd);
    QTest::qWait(600);
    QCOMPARE(gardien.nOuvertures, 0);
    // Enter pressed and released on the grid still edits its byte.
    QTRY_VERIFY(FocusDuServeurSur(form.get()));
    Tape(QStringLiteral("Return"));
    QTRY_COMPARE(gardien.nOuvertures, 1);
}

void TestBureauX11::menus_auClavier_data()
{
    // The keys typed with the grid focused; the menu then open (none, Fichier, Outils)
    // and the menu bar's highlighted menu; whether the calculator was looked for.
    QTest::addColumn<QStringList>("tTouches");
    QTest::addColumn<QString>("sOuvert");
    QTest::addColumn<QString>("sActif");
    QTest::addColumn<bool>("bCalculatrice");
    QTest::newRow("F10") << QStringList{"F10"} << "mnuFichier" << "mnuFichier" << false;
    QTest::newRow("F10, droite") << QStringList{"F10", "Right"} << "mnuOutils" << "mnuOutils" << false;
    QTest::newRow("F10, Echap") << QStringList{"F10", "Escape"} << "" << "mnuFichier" << false;
    QTest::newRow("F10, droite, bas, bas, Entree")
        << QStringList{"F10", "Right", "Down", "Down", "Return"} << "" << "" << true;
    QTest::newRow("Alt") << QStringList{"alt"} << "" << "mnuFichier" << false;
    QTest::newRow("Alt, bas") << QStringList{"alt", "Down"} << "mnuFichier" << "mnuFichier" << false;
    QTest::newRow("Alt, droite, Entree, bas, bas, Entree")
        << QStringList{"alt", "Right", "Return", "Down", "Down", "Return"} << "" << "" << true;
}

void TestBureauX11::menus_auClavier()
{
    QFETCH(QStringList, tTouches);
    QFETCH(QString, sOuvert);
    QFETCH(QString, sActif);
    QFETCH(bool, bCalculatrice);
    QCOMPARE(QApplication::focusWidget(), form->grd);
    QTRY_VERIFY(FocusDuServeurSur(form.get()));
    // Each key once the one before has had its effect: a key typed before the menu has
    // opened would reach the grid.
    for (const QString& sTouche : tTouches) {
        Tape(sTouche);
        QTest::qWait(200);
    }
    const auto nomOuvert = [] {
        const QWidget* ouvert = QApplication::activePopupWidget();
        return ouvert ? ouvert->objectName() : QString();
    };
    const auto nomActif = [this] {
        const QAction* actif = form->menuBar()->activeAction();
        return actif && actif->menu() ? actif->menu()->objectName() : QString();
    };
    QTRY_COMPARE(nomOuvert(), sOuvert);
    QTRY_COMPARE(nomActif(), sActif);
    QTRY_COMPARE(!scriptee.lanceur.tCherches.isEmpty(), bCalculatrice);
    if (QWidget* ouvert = QApplication::activePopupWidget())
        ouvert->close();
}

void TestBureauX11::form2_flechesSurLesOptions()
{
    // Down on the focused "Hexa" selects "Ascii" and sends the focus to its list, as a
    // click would; Down again then turns that list.
    Ouvre();
    bool bVu = false;
    SurLeDialogue<Form2>(form.get(), [&](Form2& d) {
        const auto fermeture = qScopeGuard([&d] { d.close(); });
        d.optHex->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.optHex));
        Tape(QStringLiteral("Down"));
        QTRY_VERIFY(d.optAsc->isChecked());
        QTRY_COMPARE(QApplication::focusWidget(), d.cboAsc);
        QVERIFY(d.cboAsc->isEnabled() && !d.cboHex->isEnabled() && !d.txtCar->isEnabled());
        Tape(QStringLiteral("Down"));
        QTRY_COMPARE(d.cboAsc->Text(), QStringLiteral("1"));
        QCOMPARE(d.cboHex->Text(), QStringLiteral("01"));
        bVu = true;
    });
    form->mnuModifier->trigger();
    QVERIFY(bVu);
    QCOMPARE(form->edition->sHexa, QStringLiteral("01"));
}

void TestBureauX11::menuGrille_parSesTroisGestes_data()
{
    QTest::addColumn<QString>("sGeste");
    QTest::newRow("bouton droit") << "bouton droit";
    QTest::newRow("touche Menu") << "Menu";
    QTest::newRow("Maj+F10") << "shift+F10";
}

void TestBureauX11::menuGrille_parSesTroisGestes()
{
    QFETCH(QString, sGeste);
    Ouvre();
    Grille* grd = form->grd;
    CliqueCellule(grd, 2, 3);
    QTRY_VERIFY(FocusDuServeurSur(form.get()));
    if (sGeste == u"bouton droit") {
        const QPoint p = grd->viewport()->mapToGlobal(grd->visualRect(grd->model()->index(1, 3)).center());
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                                    QStringLiteral("click"), QStringLiteral("3")}),
                 0);
    } else {
        Tape(sGeste);
    }
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("mnuGrille"));
    QStringList tEntrees;
    for (const QAction* a : menu->actions())
        tEntrees << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(tEntrees.mid(0, 11), (QStringList{"Modifier la valeur", "-", "Annuler", "Rétablir", "-", "Copier",
                                               "Copier en texte", "Copier en tableau C", "Coller", "-",
                                               "Tout sélectionner"}));
    // Down to « Copier », past the disabled « Annuler » and « Rétablir » (nothing to
    // undo yet), and Enter: the byte of the cell reaches the clipboard. From the
    // keyboard, the menu opens on its first entry; from the mouse, on none.
    // A popup takes the keyboard by a grab, not the focus: it has it once shown.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::qWait(400);
    QGuiApplication::clipboard()->clear();
    if (sGeste == u"bouton droit") {
        QVERIFY(!menu->activeAction());
        Tape(QStringLiteral("Down"));
        QTRY_VERIFY(menu->activeAction());
    }
    QCOMPARE(menu->activeAction()->text(), QStringLiteral("Modifier la valeur"));
    Tape(QStringLiteral("Down"));
    QTRY_COMPARE(menu->activeAction()->text(), QStringLiteral("Copier"));
    Tape(QStringLiteral("Return"));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
}

// Real key events: two digits typed into the grid, then Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z as the window's keys.
void TestBureauX11::frappeEtAnnulation_auClavier()
{
    Ouvre();
    CliqueCellule(form->grd, 1, 1);
    QTRY_VERIFY(FocusDuServeurSur(form.get()));
    Tape(QStringLiteral("4"));
    QTRY_COMPARE(form->grd->currentIndex().data().toString(), QStringLiteral("4_"));
    Tape(QStringLiteral("a"));
    QTRY_COMPARE(form->doc.tOctets[0], std::uint8_t(0x4A));
    QVERIFY(form->doc.dicModifs.contains(0));
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000001"));
    const struct
    {
        const char* sTouche;
        std::uint8_t b;
    } tPas[] = {{"ctrl+z", 0x00}, {"ctrl+y", 0x4A}, {"ctrl+z", 0x00}, {"ctrl+shift+z", 0x4A}};
    for (const auto& pas : tPas) {
        Tape(QLatin1String(pas.sTouche));
        QTRY_COMPARE(form->doc.tOctets[0], pas.b);
        QCOMPARE(form->doc.dicModifs.contains(0), pas.b != 0);
        QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000000"));
    }
}

void TestBureauX11::placement()
{
    // At 1024 x 768 the window fits and opens centred; at QT_SCALE_FACTOR=2 the screen
    // holds 512 x 384 logical pixels, less than the window: its frame then starts at the
    // screen's top-left corner, so that its title bar is in sight.
    QTRY_VERIFY(form->frameGeometry() != form->geometry());
    const QRect ecran = form->screen()->availableGeometry();
    const QRect cadre = form->frameGeometry();
    const QRect fenetre = form->geometry();
    const QString sPlace = QStringLiteral("cadre %1,%2 %3x%4, fenetre %5,%6, ecran %7x%8")
                               .arg(cadre.x()).arg(cadre.y()).arg(cadre.width()).arg(cadre.height())
                               .arg(fenetre.x()).arg(fenetre.y()).arg(ecran.width()).arg(ecran.height());
    QVERIFY2(cadre.left() >= ecran.left() && cadre.top() >= ecran.top(), qPrintable(sPlace));
    if (cadre.width() > ecran.width() || cadre.height() > ecran.height()) {
        QVERIFY2(cadre.left() == ecran.left() || cadre.right() <= ecran.right(), qPrintable(sPlace));
        QVERIFY2(cadre.top() == ecran.top() || cadre.bottom() <= ecran.bottom(), qPrintable(sPlace));
        return;
    }
    // Centred as the window was placed before the window manager gave it its frame.
    const int nMarge = std::max(cadre.width() - fenetre.width(), cadre.height() - fenetre.height());
    QVERIFY2(qAbs(cadre.center().x() - ecran.center().x()) <= nMarge, qPrintable(sPlace));
    QVERIFY2(qAbs(cadre.center().y() - ecran.center().y()) <= nMarge, qPrintable(sPlace));
}

void TestBureauX11::recherche_neCouvrePasLaGrille()
{
    // « Rechercher » opens where the window manager, frame included, shows it hiding
    // none of the grid: its matches show on the grid's first rows as elsewhere.
    Ouvre();
    QTRY_VERIFY(FocusDuServeurSur(form.get()));
    Tape(QStringLiteral("ctrl+f"));
    FormRecherche* recherche = nullptr;
    QTRY_VERIFY((recherche = form->findChild<FormRecherche*>()) && recherche->isVisible());
    QTRY_VERIFY(recherche->frameGeometry() != recherche->geometry());
    QTest::qWait(200);
    const QRect grille(form->grd->mapToGlobal(QPoint(0, 0)), form->grd->size());
    const QRect cadre = recherche->frameGeometry();
    const QRect ecran = form->screen()->availableGeometry();
    const QString sPlace = QStringLiteral("recherche %1,%2 %3x%4, grille %5,%6 %7x%8")
                               .arg(cadre.x()).arg(cadre.y()).arg(cadre.width()).arg(cadre.height())
                               .arg(grille.x()).arg(grille.y()).arg(grille.width()).arg(grille.height());
    QVERIFY2(ecran.contains(cadre), qPrintable(sPlace));
    QVERIFY2(!cadre.intersects(grille), qPrintable(sPlace));
}

QImage TestBureauX11::Ecran(const QWidget* w) const
{
    const QPoint coin = w->mapToGlobal(QPoint(0, 0));
    return w->screen()->grabWindow(0, coin.x(), coin.y(), w->width(), w->height()).toImage();
}

void TestBureauX11::VerifieFond(const QWidget* w)
{
    const QImage image = Ecran(w);
    QVERIFY(!image.isNull());
    QRegion fond(w->rect().adjusted(2, 2, -2, -2));
    // A frame's caption stands on its top line.
    if (const auto* cadre = qobject_cast<const QGroupBox*>(w); cadre && !cadre->title().isEmpty())
        fond -= QRect(0, 0, w->width(), w->fontMetrics().height() + 2);
    for (const QWidget* enfant : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!enfant->isVisible())
            continue;
        fond -= enfant->geometry();
        if (qobject_cast<const Etiquette*>(enfant) && enfant->width() > 0) {
            const QImage etiquette = Ecran(enfant);
            for (int x = 0; x < etiquette.width(); ++x)
                QVERIFY2(etiquette.pixelColor(x, 0) == Gris(), qPrintable(enfant->objectName()));
        }
    }
    for (const QRect& r : fond) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                QVERIFY2(c == Gris(), qPrintable(QStringLiteral("%1 (%2, %3) : %4")
                                                     .arg(w->objectName()).arg(x).arg(y).arg(c.name())));
            }
        }
    }
}

void TestBureauX11::pixels_fondCadresEtEtiquettes()
{
    Ouvre();
    QTest::qWait(200);
    VerifieFond(form->centralWidget());
    for (const QGroupBox* cadre : {form->Frame1, form->Frame2, form->Frame3, form->Frame4})
        VerifieFond(cadre);
    // The new-value dialog's frame, on the byte of the grid's current cell.
    bool bVu = false;
    SurLeDialogue<Form2>(form.get(), [&](Form2& d) {
        const auto fermeture = qScopeGuard([&d] { d.close(); });
        QTest::qWait(200);
        VerifieFond(d.Frame1);
        bVu = true;
    });
    form->mnuModifier->trigger();
    QVERIFY(bVu);
}

QTEST_MAIN(TestBureauX11)
#include "test_bureau_x11.moc"
