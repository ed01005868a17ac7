/*
 * Plays a byte edit against the model and the real window, and reports each difference with Ecart.
 * GesteModifier chooses how the command is started and on which cell, then asks PlanForm2 for a
 * list of dialog gestures. PlanForm2 moves a ModeleForm2 along as it draws them, so the model
 * already holds the expected end state when the list is complete. JoueForm2 then replays the list
 * on the real dialog and compares what it shows with that end state. The document model receives
 * the new byte only after the dialog has been played, and only if the value changed.
 */
#include "tests/endurance/Session.h"

#include "edit/Form2.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

// The byte edit command and its new-value dialog, played from the model of the dialog.

QString CaractereDe(int v)
{
    // A control character has no glyph of its own, so it is shown as the Braille pattern at U+2800
    // plus its value: 127 gives U+287F.
    const QChar c = CarDuCode(static_cast<std::uint8_t>(v));
    return c.category() == QChar::Other_Control ? QString(QChar(char16_t(0x2800 + v))) : QString(c);
}

namespace {

// The value a typed character stands for, -1 when the character box refuses it.
int ValeurTapee(QChar c)
{
    // Undoes CaractereDe. A Braille pattern counts only when its value's own character is a
    // control one: U+2841 would mean 0x41, which is a letter, so it goes on to CodeDuCar like
    // other characters. Characters below U+2800 give a negative number here and go on as well.
    const int nMotif = c.unicode() - 0x2800;
    if (nMotif >= 32 && nMotif <= 255
        && CarDuCode(static_cast<std::uint8_t>(nMotif)).category() == QChar::Other_Control)
        return nMotif;
    // Codes below 32 are refused too, not only characters without a code.
    const int code = CodeDuCar(c);
    return code >= 32 ? code : -1;
}

// Text of one step for the gesture's trace. A Tape step must carry at least one character, since
// its first one is read without a check.
QString Nom(const PasForm2& pas)
{
    switch (pas.type) {
    case PasForm2::Option: return QStringList{"Hexa", "Ascii", "Caractère"}.at(pas.n);
    case PasForm2::Liste: {
        QString s = pas.n == 0 ? QStringLiteral("cboHex") : QStringLiteral("cboAsc");
        for (const Frappe& f : pas.tFrappes)
            s += u' ' + Nom(f);
        return s;
    }
    case PasForm2::Tape: return QStringLiteral("tape U+%1").arg(pas.sTexte.at(0).unicode(), 4, 16, QChar(u'0'));
    case PasForm2::Efface: return QStringLiteral("efface");
    case PasForm2::ToutSelectionne: return QStringLiteral("Ctrl+A");
    case PasForm2::Echap: return QStringLiteral("Échap");
    }
    return {};
}

} // namespace

// The cell, the plan and the expected number of dialogs are settled before the window receives
// anything, because the dialog is played while the command runs.
void TestEndurance::GesteModifier()
{
    ++nComptes[QStringLiteral("modifier")];
    // 0 is the menu entry, 1 the Enter key, 2 a double-click.
    const int nDeclencheur = hasard->Entre(0, 2);
    int r = m.ligne;
    int c = m.colonne;
    // A double-click makes its cell current even when that cell holds no byte. Row 0 stands for
    // the grey below the rows, which leaves the current cell where it was.
    if (nDeclencheur == 2) {
        std::tie(r, c) = ChoisitCellule();
        sGeste = QStringLiteral("Modifier par double-clic sur %1,%2").arg(r).arg(c);
        if (r > 0) {
            m.ligne = r;
            m.colonne = c;
            m.Decrit();
        }
    } else {
        sGeste = QStringLiteral("Modifier par %1 sur %2,%3")
                     .arg(nDeclencheur == 0 ? QStringLiteral("le menu") : QStringLiteral("Entrée"))
                     .arg(r)
                     .arg(c);
    }
    // The menu and the key act on the current cell and keep the selection; only a click on a cell
    // drops the anchor. A double-click on the grey interrupts nothing.
    if (nDeclencheur != 2 || r > 0) {
        m.Interrompt();
        if (nDeclencheur == 2)
            m.ancre.reset();
    }
    // Away from a byte the command is still sent, with no dialog expected and an empty plan.
    const bool bDialogue = r > 0 && m.EstOctet(r, c);
    const int o = bDialogue ? m.Offset(r, c) : -1;
    const std::uint8_t ancien = bDialogue ? m.Octet(o) : 0;
    ModeleForm2 d;
    // The dialog opens in hexadecimal mode on the old value. Going through RegleA matters below
    // 32, where the character box then shows a dot.
    d.RegleA(ancien);
    const std::vector<PasForm2> tPas = bDialogue ? PlanForm2(d) : std::vector<PasForm2>();
    for (const PasForm2& pas : tPas)
        sGeste += QStringLiteral(" [%1]").arg(Nom(pas));
    attendu.nForm2 = bDialogue ? 1 : 0;

    PiloteForm2 pilote;
    // Armed before the command is sent, so that the callback is ready when the dialog opens. It
    // holds d by reference, which by now is the end state.
    pilote.Arme([&](Form2& dialogue) { JoueForm2(dialogue, tPas, d, ancien); });
    if (nDeclencheur == 0) {
        form->mnuModifier->trigger();
    } else if (nDeclencheur == 1) {
        // NoModifier is listed twice to give it more weight. Key_Enter is the keypad's key in Qt,
        // hence the added KeypadModifier.
        const Qt::KeyboardModifiers mod = hasard->Parmi(
            std::vector<Qt::KeyboardModifiers>{Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier});
        if (hasard->Pourcent(50))
            QTest::keyClick(form->grd, Qt::Key_Return, mod);
        else
            QTest::keyClick(form->grd, Qt::Key_Enter, mod | Qt::KeypadModifier);
    } else {
        Clique(r, c);
        if (r > 0)
            QTest::mouseDClick(form->grd->viewport(), Qt::LeftButton, {}, Centre(r, c));
    }
    // Recorded before the early return, so that a dialog opened where none was due is counted too.
    nForm2Ouverts = pilote.nOuvertures;
    if (!bDialogue)
        return;
    ++nComptes[QStringLiteral("dialogues")];
    sGeste += QStringLiteral(" : %1 vers %2").arg(Hexa(ancien, 2), Hexa(d.v, 2));
    if (form->edition->sHexa != Hexa(d.v, 2))
        Ecart(QStringLiteral("sHexa « %1 » au lieu de « %2 »").arg(form->edition->sHexa, Hexa(d.v, 2)));
    // Confirming the old value is no edit: Modifie would add a state to the undo history for
    // nothing.
    if (d.v != ancien) {
        ++nComptes[QStringLiteral("octets changés")];
        m.Modifie(o, static_cast<std::uint8_t>(d.v));
    }
}

// Gestures in the dialog: options, the lists, typing; d follows them to their end.
std::vector<PasForm2> TestEndurance::PlanForm2(ModeleForm2& d)
{
    // Up to five gestures, each drawn from n: 30% options, 35% lists, 20% typing, 7% erasing, 5%
    // select all and 3% Escape.
    std::vector<PasForm2> tPas;
    const int nPas = hasard->Entre(0, 5);
    for (int i = 0; i < nPas; ++i) {
        const int n = hasard->Entre(0, 99);
        PasForm2 pas;
        if (n < 30) {
            pas.n = hasard->Entre(0, 2);
            if (pas.n != d.mode) {
                d.mode = static_cast<ModeleForm2::Mode>(pas.n);
                // Choosing the character option selects the box's whole text, so the next typed
                // character replaces it. An empty box has nothing to select.
                d.bSelection = d.mode == ModeleForm2::Caractere && !d.sCar.isEmpty();
            } else {
                // The option already chosen takes the focus from the box, and with it the
                // box's selection.
                d.bSelection = false;
            }
        } else if (n < 65) {
            pas.type = PasForm2::Liste;
            // Mostly the list that the option enables; now and then a disabled one.
            const bool bActiveVoulue = d.mode != ModeleForm2::Caractere && hasard->Pourcent(85);
            // The mode's number is also its list's number: Hexa and list 0, Ascii and list 1. In
            // Caractere mode, number 2, neither list matches and bActive stays false.
            pas.n = bActiveVoulue ? d.mode : hasard->Entre(0, 1);
            pas.bActive = pas.n == d.mode;
            const int cible =
                hasard->Pourcent(40) ? std::clamp(d.v + hasard->Entre(-3, 3), 0, 255) : hasard->Entre(0, 255);
            pas.tFrappes = Chemin(d.v, cible, 256, hasard->Pourcent(50));
            // Every entry the keys select on the way is applied in turn, and the last one stands.
            // The two lists fill the character box differently for values below 32.
            for (const int k : Selections(pas.tFrappes, d.v, 256, pas.bActive))
                pas.n == 0 ? d.RegleA(k) : d.RegleB(k);
        } else if (n < 85) {
            pas.type = PasForm2::Tape;
            pas.sTexte = hasard->Pourcent(88)
                ? CaractereDe(hasard->Entre(32, 255))
                : hasard->Parmi(std::vector<QString>{QStringLiteral("Ω"), QStringLiteral("中"),
                                                     QStringLiteral("\u2841"), QStringLiteral("\u0100")});
            const int v = ValeurTapee(pas.sTexte.at(0));
            // The box holds a single character. Typing counts only when the box is empty or its
            // text selected; otherwise d stays as it is and the real box must ignore the key.
            if (d.mode == ModeleForm2::Caractere && v >= 0 && (d.sCar.isEmpty() || d.bSelection)) {
                d.v = v;
                d.sCar = pas.sTexte;
                d.bSelection = false;
            }
        } else if (n < 92) {
            pas.type = PasForm2::Efface;
            if (d.mode == ModeleForm2::Caractere && !d.sCar.isEmpty()) {
                // An emptied box means the value 0, which becomes the new byte unless a later step
                // sets another.
                d.v = 0;
                d.sCar.clear();
                d.bSelection = false;
            }
        } else if (n < 97) {
            pas.type = PasForm2::ToutSelectionne;
            if (d.mode == ModeleForm2::Caractere)
                d.bSelection = !d.sCar.isEmpty();
        } else {
            // Escape leaves d unchanged: JoueForm2 checks that the dialog stays open.
            pas.type = PasForm2::Echap;
        }
        tPas.push_back(pas);
    }
    return tPas;
}

// d is the real dialog here, and fin the model's state after the whole plan; the steps are not
// compared one by one.
void TestEndurance::JoueForm2(Form2& d, const std::vector<PasForm2>& tPas, const ModeleForm2& fin, std::uint8_t ancien)
{
    if (d.windowTitle() != QStringLiteral("Ancienne valeur : ") + Hexa(ancien, 2))
        Ecart(QStringLiteral("Form2 a pour titre « %1 »").arg(d.windowTitle()));
    // Active, as the dialog is on a desktop: focus then moves as a user sees it.
    d.activateWindow();
    if (!QTest::qWaitForWindowActive(&d))
        Ecart(QStringLiteral("Form2 n'est pas devenu la fenêtre active"));
    QRadioButton* const tOptions[] = {d.optHex, d.optAsc, d.optCar};
    for (const PasForm2& pas : tPas) {
        switch (pas.type) {
        case PasForm2::Option: QTest::mouseClick(tOptions[pas.n], Qt::LeftButton); break;
        case PasForm2::Liste: Joue(pas.n == 0 ? d.cboHex : d.cboAsc, pas.tFrappes, pas.bActive); break;
        case PasForm2::Tape:
            // Sent as text with an unknown key, because characters such as 中 or a Braille pattern
            // have no key code.
            QTest::sendKeyEvent(QTest::Click, d.txtCar, Qt::Key_unknown, pas.sTexte, Qt::NoModifier);
            break;
        case PasForm2::Efface: QTest::keyClick(d.txtCar, Qt::Key_Backspace); break;
        case PasForm2::ToutSelectionne: QTest::keyClick(d.txtCar, Qt::Key_A, Qt::ControlModifier); break;
        case PasForm2::Echap:
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
            if (!d.isVisible())
                Ecart(QStringLiteral("Form2 fermé par Échap"));
            break;
        }
    }
    // One string holds the whole state, so a mismatch shows both sides at once. The first three
    // flags are the checked options, the last three the enabled boxes: value 65 in Hexa mode gives
    // 41 65 « A » 100 100.
    const QString sEtat = QStringLiteral("%1 %2 « %3 » %4%5%6 %7%8%9");
    const auto etat = [&sEtat](const QString& sHex, const QString& sAsc, const QString& sCar, bool h, bool a, bool c,
                               bool eh, bool ea, bool ec) {
        return sEtat.arg(sHex, sAsc, sCar).arg(h).arg(a).arg(c).arg(eh).arg(ea).arg(ec);
    };
    const QString sVu =
        etat(d.cboHex->Text(), d.cboAsc->Text(), d.txtCar->text(), d.optHex->isChecked(), d.optAsc->isChecked(),
             d.optCar->isChecked(), d.cboHex->isEnabled(), d.cboAsc->isEnabled(), d.txtCar->isEnabled());
    const QString sVoulu =
        etat(Hexa(fin.v, 2), QString::number(fin.v), fin.sCar, fin.mode == ModeleForm2::Hexa,
             fin.mode == ModeleForm2::Ascii, fin.mode == ModeleForm2::Caractere, fin.mode == ModeleForm2::Hexa,
             fin.mode == ModeleForm2::Ascii, fin.mode == ModeleForm2::Caractere);
    if (sVu != sVoulu)
        Ecart(QStringLiteral("Form2 : %1 au lieu de %2").arg(sVu, sVoulu));
}
