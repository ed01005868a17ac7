/*
 * Drives the new-value dialog through the main window's edit command and checks that its three
 * fields, hexadecimal, decimal and character, stay in step on one byte. init opens a file of 256
 * bytes; OuvreSur clicks the byte's cell, arms a pilot with the test's action and triggers the
 * command, which runs that action on the open dialog. Once the dialog has closed, the tests read
 * the answer from the window's edition->sHexa. A check that fails inside an action leaves only
 * that action, and one that never ran would fail nothing, so the tests also compare the number of
 * openings with 1. One test builds the dialog by itself, without the main window.
 */
#include "platform/Apparence.h"
#include "app/Form1.h"
#include "edit/Form2.h"
#include "platform/Couleurs.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The new-value dialog, opened by the real edit command on a file holding every byte
// value once: the byte of value v sits in row v / 16 + 1, column v % 16 + 1.
class TestForm2 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fenetre();
    void geometrie_data();
    void geometrie();
    void ouverture_data();
    void ouverture();
    void caractereVisibleEtRelu_data();
    void caractereVisibleEtRelu();
    void modeAscii_data();
    void modeAscii();
    void modeCaractere_data();
    void modeCaractere();
    void modeCaractere_pointGardeLaValeur();
    void modes_neChangentAucuneValeur();
    void listeDesactivee_inaccessible();
    void touchesSansEffet_data();
    void touchesSansEffet();
    void deuxOuvertures();
    void valeurDonneeValeurRendue_data();
    void valeurDonneeValeurRendue();
    void options_flechesCommeUnClic_data();
    void options_flechesCommeUnClic();
    void listes_texteTape_data();
    void listes_texteTape();

private:
    // Opens the dialog on the byte of value v; the dialog is closed once the action ends.
    int OuvreSur(int v, std::function<void(Form2&)> action);

    // Rebuilt by init for each test and row. The platform must outlive the window that was given
    // its interfaces.
    PlateformeScriptee* plateforme = nullptr;
    Form1* form = nullptr;
    // One directory serves the whole run and is removed with the test object. init writes the file
    // again each time, so an earlier test's changes do not carry over.
    QTemporaryDir dossier;
};

namespace {

// Types a text into a widget as one key stroke; an empty text is Backspace.
void Tape(QWidget* w, const QString& s)
{
    // Sending the text with an unknown key lets characters that have no key code, such as "€" or
    // an emoji of two UTF-16 units, arrive in a single event.
    if (s.isEmpty())
        QTest::keyClick(w, Qt::Key_Backspace);
    else
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, s, Qt::NoModifier);
}

// The three fields read at one moment, as text. sAsc holds the decimal code, "65" for 41, and not
// a character.
struct Etat
{
    QString sHex;
    QString sAsc;
    QString sCar;
};

Etat EtatDe(const Form2& d)
{
    return {d.cboHex->Text(), d.cboAsc->Text(), d.txtCar->text()};
}

// Which fields are enabled, in the order hex, decimal, character.
QList<bool> Actifs(const Form2& d)
{
    return {d.cboHex->isEnabled(), d.cboAsc->isEnabled(), d.txtCar->isEnabled()};
}

// The dialog has no parent, so it is listed among the top-level widgets as long as it exists,
// hidden or not. This therefore checks that it was destroyed, not merely closed.
bool AucunForm2()
{
    const QWidgetList tFenetres = QApplication::topLevelWidgets();
    return std::none_of(tFenetres.cbegin(), tFenetres.cend(),
                        [](QWidget* w) { return qobject_cast<Form2*>(w) != nullptr; });
}

} // namespace

void TestForm2::init()
{
    QVERIFY(dossier.isValid());
    plateforme = new PlateformeScriptee;
    form = new Form1(plateforme->Interfaces());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QString sChemin = dossier.filePath(QStringLiteral("octets.bin"));
    QVERIFY(EcritFichier(sChemin, OctetsCroissants(256)));
    OuvreParLeMenu(*form, *plateforme, sChemin);
    // 256 bytes at 16 to a row fill 16 rows, and the heading row makes 17. It also shows that the
    // file was really opened before a test relies on it.
    QCOMPARE(form->grd->Rows(), 17);
}

void TestForm2::cleanup()
{
    delete form;
    delete plateforme;
}

// v chooses the cell by the file's first content: 0x41 is 65, so row 65 / 16 + 1 = 5 and column 65
// % 16 + 1 = 2. After an edit the same v still means that cell, whatever it now holds.
int TestForm2::OuvreSur(int v, std::function<void(Form2&)> action)
{
    CliqueCellule(form->grd, v / 16 + 1, v % 16 + 1);
    PiloteForm2 pilote;
    // Armed before the trigger, because the dialog opens and closes within the command and there
    // is no later moment to reach it.
    pilote.Arme(std::move(action));
    form->mnuModifier->trigger();
    return pilote.nOuvertures;
}

void TestForm2::fenetre()
{
    const int n = OuvreSur(0x41, [this](Form2& d) {
        QCOMPARE(d.objectName(), QStringLiteral("Form2"));
        QCOMPARE(d.parentWidget(), nullptr);
        QVERIFY(d.isModal());
        QCOMPARE(d.size(), QSize(205, 122));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        const Qt::WindowFlags f = d.windowFlags();
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowContextHelpButtonHint)));
        // Equal cache keys mean that both windows share the same icon, not just icons that look
        // alike.
        QCOMPARE(d.windowIcon().cacheKey(), form->windowIcon().cacheKey());
        const QRect ecran = d.screen()->availableGeometry();
        // A few pixels are allowed, for the frame that the window manager adds around the centred
        // window.
        QVERIFY(qAbs(d.frameGeometry().center().x() - ecran.center().x()) <= 3);
        QVERIFY(qAbs(d.frameGeometry().center().y() - ecran.center().y()) <= 3);

        QCOMPARE(d.Frame1->title(), QStringLiteral("Nouvelle valeur"));
        QCOMPARE(d.optHex->text(), QStringLiteral("Hexa"));
        QCOMPARE(d.optAsc->text(), QStringLiteral("Ascii"));
        QCOMPARE(d.optCar->text(), QStringLiteral("Caractère"));
        // No OK, Cancel or default button: the option buttons are the only buttons.
        QCOMPARE(d.findChildren<QAbstractButton*>().size(), 3);
        QCOMPARE(d.txtCar->maxLength(), 1);
        QVERIFY(!d.cboHex->isEditable());
        QVERIFY(!d.cboAsc->isEditable());
        for (ListeDeroulante* liste : {d.cboHex, d.cboAsc})
            QCOMPARE(liste->count(), 256);
        // The index of an entry is its byte value, on which the tests' setListIndex calls rely. 9
        // and 10 catch the padding and the change to letters: "09" and "0A" in one list, "9" and
        // "10" in the other.
        for (const int i : {0, 9, 10, 65, 255}) {
            QCOMPARE(d.cboHex->itemText(i), QString::number(i, 16).toUpper().rightJustified(2, u'0'));
            QCOMPARE(d.cboAsc->itemText(i), QString::number(i));
        }

        const QFont police = PoliceFixe();
        const QList<QWidget*> tCadres = {&d, d.Frame1, d.optHex, d.optAsc, d.optCar};
        const QList<QWidget*> tChamps = {d.cboHex, d.cboAsc, d.txtCar};
        for (QWidget* w : tCadres + tChamps)
            QCOMPARE(w->font(), police);
        for (QWidget* w : tCadres) {
            QCOMPARE(w->palette().color(QPalette::Window), CouleurBGR(0xE0E0E0));
            QCOMPARE(w->palette().color(QPalette::WindowText), CouleurBGR(0x404040));
        }
        // The active group is named because two of the three fields are disabled on opening, and a
        // disabled widget's palette answers with its disabled colours by default. The background
        // must stay the application's own.
        for (QWidget* w : tChamps) {
            QCOMPARE(w->palette().color(QPalette::Active, QPalette::Text), CouleurBGR(0x404040));
            QCOMPARE(w->palette().color(QPalette::Active, QPalette::Base),
                     QApplication::palette(w).color(QPalette::Active, QPalette::Base));
        }

        // The focus chain, leaving out the frame and the lists' inner parts.
        QList<QWidget*> tOrdre;
        // Qt's focus chain is a ring, so the walk ends when it comes back to its start. The start
        // must itself be part of the chain, or the loop would not end.
        QWidget* w = d.cboHex;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
                tOrdre << w;
            w = w->nextInFocusChain();
        } while (w != d.cboHex);
        // The three options follow one another, between the hexadecimal list and the two other
        // fields, so the order is not the one seen row by row.
        QCOMPARE(tOrdre, (QList<QWidget*>{d.cboHex, d.optHex, d.optAsc, d.optCar, d.cboAsc, d.txtCar}));
        QCOMPARE(d.Frame1->focusPolicy(), Qt::NoFocus);
    });
    QCOMPARE(n, 1);
}

void TestForm2::geometrie_data()
{
    // Positions and sizes in pixels, at 15 twips to the pixel.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRect>("attendu");
    QTest::newRow("Frame1") << "Frame1" << QRect(4, 4, 197, 113);
    QTest::newRow("optHex") << "optHex" << QRect(12, 28, 53, 17);
    QTest::newRow("optAsc") << "optAsc" << QRect(12, 56, 61, 21);
    QTest::newRow("optCar") << "optCar" << QRect(12, 84, 97, 17);
    QTest::newRow("cboHex") << "cboHex" << QRect(120, 24, 69, 23);
    QTest::newRow("cboAsc") << "cboAsc" << QRect(120, 52, 69, 23);
    QTest::newRow("txtCar") << "txtCar" << QRect(120, 80, 69, 23);
}

void TestForm2::geometrie()
{
    QFETCH(QString, nom);
    QFETCH(QRect, attendu);
    const int n = OuvreSur(0x41, [&](Form2& d) {
        auto* w = d.findChild<QWidget*>(nom);
        QVERIFY(w);
        QCOMPARE(w->geometry(), attendu);
        // Besides checking the parent, this fixes what the expected positions are relative to:
        // cboHex at (120, 24) in a frame at (4, 4) lies at (124, 28) in the dialog.
        QCOMPARE(w->parentWidget(), nom == QLatin1String("Frame1") ? static_cast<QWidget*>(&d) : d.Frame1);
    });
    QCOMPARE(n, 1);
}

void TestForm2::ouverture_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<QString>("sHex");
    QTest::addColumn<QString>("sAsc");
    QTest::addColumn<QString>("sCar");
    QTest::newRow("41") << 0x41 << "41" << "65" << "A";
    QTest::newRow("00, la premiere entree") << 0x00 << "00" << "0" << ".";
    QTest::newRow("1F") << 0x1F << "1F" << "31" << ".";
    // 20 is the first value shown as itself; the control codes below it show ".".
    QTest::newRow("20") << 0x20 << "20" << "32" << " ";
    // From 127 up the byte's own character, where the main window shows ".".
    QTest::newRow("7F, controle") << 0x7F << "7F" << "127" << QStringLiteral("\u287F");
    QTest::newRow("80") << 0x80 << "80" << "128" << QStringLiteral("€");
    // Windows-1252 gives 81, 8D, 8F, 90 and 9D no printable character. The box shows the Braille
    // pattern 0x2800 + v instead, here 0x2881, so each of these bytes keeps a sign of its own.
    QTest::newRow("81, non attribue") << 0x81 << "81" << "129" << QStringLiteral("\u2881");
    QTest::newRow("8D, non attribue") << 0x8D << "8D" << "141" << QStringLiteral("\u288D");
    QTest::newRow("8F, non attribue") << 0x8F << "8F" << "143" << QStringLiteral("\u288F");
    QTest::newRow("90, non attribue") << 0x90 << "90" << "144" << QStringLiteral("\u2890");
    QTest::newRow("91") << 0x91 << "91" << "145" << QStringLiteral("‘");
    QTest::newRow("92") << 0x92 << "92" << "146" << QStringLiteral("’");
    QTest::newRow("9D, non attribue") << 0x9D << "9D" << "157" << QStringLiteral("\u289D");
    QTest::newRow("9F") << 0x9F << "9F" << "159" << QStringLiteral("Ÿ");
    QTest::newRow("A0") << 0xA0 << "A0" << "160" << QStringLiteral("\u00A0");
    QTest::newRow("FF") << 0xFF << "FF" << "255" << QStringLiteral("ÿ");
}

void TestForm2::ouverture()
{
    QFETCH(int, v);
    QFETCH(QString, sHex);
    QFETCH(QString, sAsc);
    QFETCH(QString, sCar);
    const int n = OuvreSur(v, [&](Form2& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Ancienne valeur : ") + sHex);
        QVERIFY(d.optHex->isChecked());
        QVERIFY(!d.optAsc->isChecked());
        QVERIFY(!d.optCar->isChecked());
        QCOMPARE(Actifs(d), (QList<bool>{true, false, false}));
        // The focus is on the one enabled field, so the user can type at once.
        QCOMPARE(d.focusWidget(), d.cboHex);
        const Etat e = EtatDe(d);
        QCOMPARE(e.sHex, sHex);
        QCOMPARE(e.sAsc, sAsc);
        QCOMPARE(e.sCar, sCar);
    });
    QCOMPARE(n, 1);
    // Closing without a choice answers the old value, and answering the same value must not mark
    // the document as modified.
    QCOMPARE(form->edition->sHexa, sHex);
    QVERIFY(!form->doc.bModifie());
    QVERIFY(AucunForm2());
}

void TestForm2::caractereVisibleEtRelu_data()
{
    QTest::addColumn<int>("v");
    // From 7F to A0 inclusive, 34 rows, so both the bytes with a character and those shown as a
    // pattern are covered.
    for (int v = 0x7F; v <= 0xA0; ++v)
        QTest::newRow(qPrintable(QString::number(v, 16).toUpper())) << v;
}

void TestForm2::caractereVisibleEtRelu()
{
    // Whatever the box shows from 127 to 160 can be seen, and typed back it gives v.
    QFETCH(int, v);
    const QString sHex = QString::number(v, 16).toUpper();
    const int n = OuvreSur(v, [&](Form2& d) {
        const QString sMontre = d.txtCar->text();
        QCOMPARE(sMontre.size(), 1);
        // "." is itself the character of byte 2E, so a byte shown that way could not be typed
        // back.
        QVERIFY(sMontre != QLatin1String("."));
        QVERIFY(sMontre.at(0).isPrint());
        d.optCar->click();
        // Emptying the box first brings the value to 00, which proves that the value checked below
        // comes from the typed character and is not left over from the opening.
        Tape(d.txtCar, QString());
        QCOMPARE(d.cboHex->Text(), QStringLiteral("00"));
        Tape(d.txtCar, sMontre);
        QCOMPARE(d.txtCar->text(), sMontre);
        QCOMPARE(d.cboAsc->Text(), QString::number(v));
        QCOMPARE(d.cboHex->Text(), sHex);
    });
    QCOMPARE(n, 1);
    QCOMPARE(form->edition->sHexa, sHex);
}

void TestForm2::modeAscii_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<QString>("sHex");
    QTest::addColumn<QString>("sCar");
    // The decimal list shows "." for 127 to 144 and 147 to 160, as the main window does.
    QTest::newRow("127") << 127 << "7F" << ".";
    // The same byte opened in the hexadecimal mode shows "€", as in ouverture: the list that made
    // the choice decides the character shown.
    QTest::newRow("128") << 128 << "80" << ".";
    QTest::newRow("145") << 145 << "91" << QStringLiteral("‘");
    QTest::newRow("146") << 146 << "92" << QStringLiteral("’");
    QTest::newRow("160") << 160 << "A0" << ".";
    QTest::newRow("255") << 255 << "FF" << QStringLiteral("ÿ");
    QTest::newRow("31") << 31 << "1F" << ".";
    QTest::newRow("0") << 0 << "00" << ".";
    QTest::newRow("97") << 97 << "61" << "a";
}

void TestForm2::modeAscii()
{
    QFETCH(int, v);
    QFETCH(QString, sHex);
    QFETCH(QString, sCar);
    const int n = OuvreSur(0x41, [&](Form2& d) {
        QTest::mouseClick(d.optAsc, Qt::LeftButton);
        QVERIFY(d.optAsc->isChecked());
        QCOMPARE(Actifs(d), (QList<bool>{false, true, false}));
        QCOMPARE(d.focusWidget(), d.cboAsc);
        // Chosen by index, which is also the value. The two other fields must follow within this
        // call, since no event is handled before they are read.
        d.cboAsc->setListIndex(v);
        const Etat e = EtatDe(d);
        QCOMPARE(e.sAsc, QString::number(v));
        QCOMPARE(e.sHex, sHex);
        QCOMPARE(e.sCar, sCar);
    });
    QCOMPARE(n, 1);
    // The answer comes from the byte and not from the character shown: 128 shows "." but answers
    // 80, not 2E.
    QCOMPARE(form->edition->sHexa, sHex);
}

void TestForm2::modeCaractere_data()
{
    // Opened on 41 "A"; each stroke is typed in turn, an empty one is Backspace.
    QTest::addColumn<QStringList>("tFrappes");
    QTest::addColumn<QString>("sCar");
    QTest::addColumn<QString>("sAsc");
    QTest::addColumn<QString>("sHex");
    // Entering the mode selects the whole text, so the first stroke replaces "A" instead of being
    // stopped by the limit of one character.
    QTest::newRow("a remplace A") << QStringList{"a"} << "a" << "97" << "61";
    QTest::newRow("euro") << QStringList{QStringLiteral("€")} << QStringLiteral("€") << "128" << "80";
    QTest::newRow("y trema") << QStringList{QStringLiteral("ÿ")} << QStringLiteral("ÿ") << "255" << "FF";
    // The pattern is read back as the byte it stands for: 0x2881 - 0x2800 = 0x81, or 129.
    QTest::newRow("motif de 81") << QStringList{QStringLiteral("\u2881")} << QStringLiteral("\u2881") << "129"
                                    << "81";
    // An empty box counts as the value 0, and the lists follow it.
    QTest::newRow("efface") << QStringList{""} << "" << "0" << "00";
    QTest::newRow("efface, puis a") << QStringList{"", "a"} << "a" << "97" << "61";
    // After "a" nothing is selected and the box is full, so "b" changes nothing.
    QTest::newRow("un caractere au plus") << QStringList{"a", "b"} << "a" << "97" << "61";
    // Characters with no code in Windows-1252 are refused: the box and the lists stay.
    QTest::newRow("omega refuse") << QStringList{QStringLiteral("Ω")} << "A" << "65" << "41";
    QTest::newRow("ideogramme refuse") << QStringList{QStringLiteral("中")} << "A" << "65" << "41";
    QTest::newRow("emoji refuse") << QStringList{QStringLiteral("😀")} << "A" << "65" << "41";
    // 0x2841 would be the pattern of 41, but that byte has a character of its own, so the pattern
    // is not accepted for it.
    QTest::newRow("autre motif Braille refuse") << QStringList{QStringLiteral("\u2841")} << "A" << "65" << "41";
    // A refusal keeps the state just before the stroke, here the empty box and 00, and does not
    // bring back the "A" of the opening.
    QTest::newRow("omega refuse dans la case vide") << QStringList{"", QStringLiteral("Ω")} << "" << "0" << "00";
}

void TestForm2::modeCaractere()
{
    QFETCH(QStringList, tFrappes);
    QFETCH(QString, sCar);
    QFETCH(QString, sAsc);
    QFETCH(QString, sHex);
    const int n = OuvreSur(0x41, [&](Form2& d) {
        QTest::mouseClick(d.optCar, Qt::LeftButton);
        QVERIFY(d.optCar->isChecked());
        QCOMPARE(Actifs(d), (QList<bool>{false, false, true}));
        QCOMPARE(d.focusWidget(), d.txtCar);
        // The start is checked along with the text, so the selection covers the box from its first
        // position.
        QCOMPARE(d.txtCar->selectionStart(), 0);
        QCOMPARE(d.txtCar->selectedText(), QStringLiteral("A"));
        for (const QString& sFrappe : tFrappes)
            Tape(d.txtCar, sFrappe);
        const Etat e = EtatDe(d);
        QCOMPARE(e.sCar, sCar);
        QCOMPARE(e.sAsc, sAsc);
        QCOMPARE(e.sHex, sHex);
    });
    QCOMPARE(n, 1);
    QCOMPARE(form->edition->sHexa, sHex);
}

void TestForm2::modeCaractere_pointGardeLaValeur()
{
    // "." after the decimal list chose 127 stands for 127 until the user types.
    const int n = OuvreSur(0x41, [](Form2& d) {
        d.optAsc->click();
        d.cboAsc->setListIndex(127);
        QCOMPARE(d.txtCar->text(), QStringLiteral("."));
        // Only the mode changes here. Reading the box again at this point would take "." for its
        // own code, 46, and the answer would become 2E instead of 7F.
        d.optCar->click();
        QCOMPARE(d.txtCar->selectedText(), QStringLiteral("."));
        QCOMPARE(d.cboAsc->Text(), QStringLiteral("127"));
        QCOMPARE(d.cboHex->Text(), QStringLiteral("7F"));
    });
    QCOMPARE(n, 1);
    QCOMPARE(form->edition->sHexa, QStringLiteral("7F"));
}

void TestForm2::modes_neChangentAucuneValeur()
{
    // On 80 the hexadecimal rule shows "€" where the decimal one would show ".": a
    // cascade from one rule into another would show.
    using Champ = QWidget* (*)(Form2&);
    // The fields are of different classes, so one type of pointer to member cannot name them all.
    // Lambdas without captures turn into plain function pointers that return the common QWidget.
    const Champ cboHex = [](Form2& d) -> QWidget* { return d.cboHex; };
    const Champ cboAsc = [](Form2& d) -> QWidget* { return d.cboAsc; };
    const Champ txtCar = [](Form2& d) -> QWidget* { return d.txtCar; };
    struct Pas
    {
        // The options do share a class, so a pointer to member is enough; it is applied to the
        // dialog once that is open.
        QRadioButton* Form2::*option;
        QList<bool> tActifs;
        Champ focus;
    };
    // Starting from the hexadecimal mode, the six steps go through each change from one mode to
    // another exactly once: hex to decimal, decimal to character, character to hex, then the same
    // pairs the other way.
    const Pas tPas[] = {
        {&Form2::optAsc, {false, true, false}, cboAsc}, {&Form2::optCar, {false, false, true}, txtCar},
        {&Form2::optHex, {true, false, false}, cboHex}, {&Form2::optCar, {false, false, true}, txtCar},
        {&Form2::optAsc, {false, true, false}, cboAsc}, {&Form2::optHex, {true, false, false}, cboHex},
    };
    const int n = OuvreSur(0x80, [&](Form2& d) {
        for (const Pas& pas : tPas) {
            QTest::mouseClick(d.*pas.option, Qt::LeftButton);
            QCOMPARE(Actifs(d), pas.tActifs);
            QCOMPARE(d.focusWidget(), pas.focus(d));
            // Read after each step and not just at the end, since a later change of mode could
            // hide a wrong value.
            const Etat e = EtatDe(d);
            QCOMPARE(e.sHex, QStringLiteral("80"));
            QCOMPARE(e.sAsc, QStringLiteral("128"));
            QCOMPARE(e.sCar, QStringLiteral("€"));
        }
    });
    QCOMPARE(n, 1);
    QCOMPARE(form->edition->sHexa, QStringLiteral("80"));
}

void TestForm2::listeDesactivee_inaccessible()
{
    const int n = OuvreSur(0x41, [](Form2& d) {
        // The dialog opens in the hexadecimal mode, so the decimal list and the character box are
        // disabled: neither a key nor a click may change them or open a popup.
        QTest::keyClick(d.cboAsc, Qt::Key_Down);
        QTest::mouseClick(d.cboAsc, Qt::LeftButton);
        QCOMPARE(d.cboAsc->Text(), QStringLiteral("65"));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(d.txtCar, Qt::Key_Backspace);
        QCOMPARE(d.txtCar->text(), QStringLiteral("A"));
        // With the decimal mode chosen, the hexadecimal list becomes the locked one.
        d.optAsc->click();
        QTest::keyClick(d.cboHex, Qt::Key_Down);
        QCOMPARE(d.cboHex->Text(), QStringLiteral("41"));
        // The enabled list still answers the keyboard.
        QTest::keyClick(d.cboAsc, Qt::Key_Down);
        // One step down from 65 is 66, and the locked hexadecimal list still follows it, to 42.
        QCOMPARE(d.cboAsc->Text(), QStringLiteral("66"));
        QCOMPARE(d.cboHex->Text(), QStringLiteral("42"));
    });
    QCOMPARE(n, 1);
    QCOMPARE(form->edition->sHexa, QStringLiteral("42"));
}

void TestForm2::touchesSansEffet_data()
{
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<bool>("bModeCaractere");
    // Escape closes a QDialog by default. Here it must leave the dialog open and the value as it
    // was, whichever field has the focus.
    QTest::newRow("Echap sur la liste hexa") << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("Echap sur la case caractere") << int(Qt::Key_Escape) << 0 << true;
    QTest::newRow("Entree") << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("Entree du pave") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
}

void TestForm2::touchesSansEffet()
{
    QFETCH(int, cle);
    QFETCH(int, modificateurs);
    QFETCH(bool, bModeCaractere);
    // Starts false and is set only by the action, so the check after the closing fails too if the
    // action stopped early.
    bool bOuvertApres = false;
    const int n = OuvreSur(0x41, [&](Form2& d) {
        if (bModeCaractere)
            d.optCar->click();
        // Sent to the focused field, as a real key would be: if the field ignores it, Qt passes it
        // up through its parents to the dialog.
        QTest::keyClick(d.focusWidget(), Qt::Key(cle), Qt::KeyboardModifiers(modificateurs));
        bOuvertApres = d.isVisible();
        QCOMPARE(EtatDe(d).sHex, QStringLiteral("41"));
    });
    QCOMPARE(n, 1);
    QVERIFY(bOuvertApres);
    QCOMPARE(form->edition->sHexa, QStringLiteral("41"));
}

void TestForm2::valeurDonneeValeurRendue_data()
{
    QTest::addColumn<int>("ancien");
    QTest::addColumn<QString>("sHexAncien");
    QTest::addColumn<QString>("sAscAncien");
    QTest::addColumn<int>("nouveau");
    QTest::addColumn<QString>("sReponse");
    QTest::newRow("00 vers FF") << 0x00 << "00" << "0" << 0xFF << "FF";
    QTest::newRow("4F vers 0A") << 0x4F << "4F" << "79" << 0x0A << "0A";
    // -1 means that no entry is chosen, so closing must answer the old value, 80.
    QTest::newRow("inchange") << 0x80 << "80" << "128" << -1 << "80";
}

// The dialog alone, with no main window at all: the old value given, the new one
// answered as it closes, and nothing before.
void TestForm2::valeurDonneeValeurRendue()
{
    QFETCH(int, ancien);
    QFETCH(QString, sHexAncien);
    QFETCH(QString, sAscAncien);
    QFETCH(int, nouveau);
    QFETCH(QString, sReponse);
    delete form;
    // cleanup still runs after this test, and deleting a null pointer does nothing.
    form = nullptr;
    const QIcon icone = IconeProgramme();
    Form2 d(static_cast<std::uint8_t>(ancien), icone);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowIcon().cacheKey(), icone.cacheKey());
    QCOMPARE(d.cboHex->Text(), sHexAncien);
    QCOMPARE(d.cboAsc->Text(), sAscAncien);
    if (nouveau >= 0)
        d.cboHex->setListIndex(nouveau);
    // The answer is empty until the closing, even when a new value is already chosen in the list.
    QVERIFY(d.Reponse().isEmpty());
    d.close();
    QCOMPARE(d.Reponse(), sReponse);
}

void TestForm2::deuxOuvertures()
{
    const int nPremiere = OuvreSur(0x41, [](Form2& d) {
        // The click selects the "A" in the box, so the "b" typed next replaces it and the value
        // becomes 62.
        d.optCar->click();
        Tape(d.txtCar, QStringLiteral("b"));
    });
    QCOMPARE(nPremiere, 1);
    QVERIFY(AucunForm2());
    // Row 5, column 2 is the cell that OuvreSur clicks for 0x41. It shows the new value once the
    // dialog has closed.
    QCOMPARE(form->grd->TexteCellule(5, 2), QStringLiteral("62"));
    // The same cell again, which now holds 62: the dialog must read the current byte and not the
    // one in the file.
    const int nSeconde = OuvreSur(0x41, [](Form2& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Ancienne valeur : 62"));
        // The first opening ended in the character mode. The mode is not kept, and the second
        // begins in hexadecimal like the first.
        QVERIFY(d.optHex->isChecked());
        QVERIFY(!d.optCar->isChecked());
        QCOMPARE(Actifs(d), (QList<bool>{true, false, false}));
        QCOMPARE(d.focusWidget(), d.cboHex);
        const Etat e = EtatDe(d);
        QCOMPARE(e.sHex, QStringLiteral("62"));
        QCOMPARE(e.sAsc, QStringLiteral("98"));
        QCOMPARE(e.sCar, QStringLiteral("b"));
    });
    QCOMPARE(nSeconde, 1);
    QVERIFY(AucunForm2());
}

void TestForm2::options_flechesCommeUnClic_data()
{
    // The key is pressed on the focused option button; the option that follows is
    // selected and its option step runs as for a click: its field alone enabled and
    // focused, the character's whole text selected.
    QTest::addColumn<int>("depart");
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("arrivee");
    // Start and arrival are places in the lists of the test below: 0 for Hexa, 1 for Ascii, 2 for
    // the character.
    QTest::newRow("Hexa, bas") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("Hexa, droite") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("Ascii, bas") << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("Ascii, haut") << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("Caractere, gauche") << 2 << int(Qt::Key_Left) << 1;
    QTest::newRow("Caractere, haut") << 2 << int(Qt::Key_Up) << 1;
}

void TestForm2::options_flechesCommeUnClic()
{
    QFETCH(int, depart);
    QFETCH(int, cle);
    QFETCH(int, arrivee);
    const int n = OuvreSur(0x41, [&](Form2& d) {
        const QList<QRadioButton*> tOptions{d.optHex, d.optAsc, d.optCar};
        const QList<QWidget*> tChamps{d.cboHex, d.cboAsc, d.txtCar};
        // QApplication::focusWidget names a widget only while one of the application's windows is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        tOptions[depart]->click();
        // Choosing an option moves the focus to its field, so it has to be put back on the button
        // before an arrow key can act there.
        tOptions[depart]->setFocus();
        QCOMPARE(QApplication::focusWidget(), tOptions[depart]);
        QTest::keyClick(tOptions[depart], Qt::Key(cle));
        // Going through all three shows both that the option reached is on with its field, and
        // that the one left is off with its own.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tOptions[i]->isChecked(), i == arrivee);
            QCOMPARE(tChamps[i]->isEnabled(), i == arrivee);
        }
        QCOMPARE(QApplication::focusWidget(), tChamps[arrivee]);
        if (arrivee == 2)
            QCOMPARE(d.txtCar->selectedText(), QStringLiteral("A"));
        // Moving between modes must leave the byte alone, with the keys as with the mouse.
        const Etat e = EtatDe(d);
        QCOMPARE(e.sHex, QStringLiteral("41"));
        QCOMPARE(e.sAsc, QStringLiteral("65"));
        QCOMPARE(e.sCar, QStringLiteral("A"));
    });
    QCOMPARE(n, 1);
}

void TestForm2::listes_texteTape_data()
{
    // Opened on 41; the text is typed into the list of the mode, in one go.
    QTest::addColumn<bool>("bModeAscii");
    QTest::addColumn<QString>("sTape");
    QTest::addColumn<QString>("sHex");
    QTest::addColumn<QString>("sAsc");
    QTest::addColumn<QString>("sCar");
    QTest::newRow("4F") << false << "4F" << "4F" << "79" << "O";
    QTest::newRow("4f") << false << "4f" << "4F" << "79" << "O";
    // The first F already matches an entry. The second must lengthen the search to "FF" and not
    // start a new one.
    QTest::newRow("F, puis FF") << false << "FF" << "FF" << "255" << QStringLiteral("ÿ");
    QTest::newRow("7F, regle hexadecimale") << false << "7F" << "7F" << "127" << QStringLiteral("\u287F");
    // No entry begins with G, so the selection and the two other fields stay as they were on
    // opening.
    QTest::newRow("aucune entree") << false << "G" << "41" << "65" << "A";
    QTest::newRow("79") << true << "79" << "4F" << "79" << "O";
    QTest::newRow("127, regle decimale") << true << "127" << "7F" << "127" << ".";
    // The search takes the first match in the whole list: going on from the current 65 would reach
    // 200 instead of 2.
    QTest::newRow("2, la premiere entree qui commence par 2") << true << "2" << "02" << "2" << ".";
}

void TestForm2::listes_texteTape()
{
    QFETCH(bool, bModeAscii);
    QFETCH(QString, sTape);
    QFETCH(QString, sHex);
    QFETCH(QString, sAsc);
    QFETCH(QString, sCar);
    // Keys that follow each other within this interval, in milliseconds, form a single search. Ten
    // seconds keep a slow machine from splitting "127" into separate searches. The setting belongs
    // to the application, so it remains after this test.
    QApplication::setKeyboardInputInterval(10000);
    const int n = OuvreSur(0x41, [&](Form2& d) {
        if (bModeAscii)
            d.optAsc->click();
        ListeDeroulante* liste = bModeAscii ? d.cboAsc : d.cboHex;
        // The keys go to the list of the chosen mode, which must be the focused one, as it would
        // be for a user who types right after choosing the mode.
        QCOMPARE(d.focusWidget(), liste);
        QTest::keyClicks(liste, sTape);
        const Etat e = EtatDe(d);
        QCOMPARE(e.sHex, sHex);
        QCOMPARE(e.sAsc, sAsc);
        QCOMPARE(e.sCar, sCar);
    });
    QCOMPARE(n, 1);
    QCOMPARE(form->edition->sHexa, sHex);
}

QTEST_MAIN(TestForm2)
#include "test_form2_fenetre.moc"
