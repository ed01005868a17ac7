#include "platform/Grille.h"

#include <QKeyEvent>

// The grid's keyboard: typing that moves nothing, key releases that count only after
// their press here, and the key codes and shift states as the program knows them.

void Grille::keyboardSearch(const QString&)
{
}

void Grille::keyPressEvent(QKeyEvent* e)
{
    if (!e->isAutoRepeat() && !tTouchesEnfoncees.contains(e->key()))
        tTouchesEnfoncees.append(e->key());
    const Qt::KeyboardModifiers maj = e->modifiers() & ~Qt::KeypadModifier;
    const int code = CodeTouche(e->key());
    if (maj == Qt::ShiftModifier && code >= 33 && code <= 40) {
        Q_EMIT Etend(code);
        return;
    }
    if (code == 27 && maj == Qt::NoModifier) {
        Q_EMIT Echappe();
        return;
    }
    const QString sTexte = e->text();
    if (!(maj & (Qt::ControlModifier | Qt::AltModifier)) && sTexte.size() == 1 && sTexte[0].isPrint()
        && !sTexte[0].isSpace()) {
        Q_EMIT Tape(sTexte[0]);
        return;
    }
    QTableView::keyPressEvent(e);
}

void Grille::keyReleaseEvent(QKeyEvent* e)
{
    QTableView::keyReleaseEvent(e);
    // Only the release of a key pressed here counts: Enter that accepted a dialog is
    // released once the dialog has gone, over the grid, and must not start an edit.
    if (!e->isAutoRepeat() && tTouchesEnfoncees.removeOne(e->key()))
        Q_EMIT KeyUp(CodeTouche(e->key()), EtatMaj(e->modifiers()));
}

void Grille::focusOutEvent(QFocusEvent* e)
{
    // A key held as the focus leaves is released elsewhere.
    tTouchesEnfoncees.clear();
    QTableView::focusOutEvent(e);
}

int Grille::CodeTouche(int cleQt)
{
    if ((cleQt >= Qt::Key_0 && cleQt <= Qt::Key_9) || (cleQt >= Qt::Key_A && cleQt <= Qt::Key_Z))
        return cleQt;
    if (cleQt >= Qt::Key_F1 && cleQt <= Qt::Key_F24)
        return 112 + (cleQt - Qt::Key_F1);
    switch (cleQt) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int Grille::EtatMaj(Qt::KeyboardModifiers modificateurs)
{
    return (modificateurs & Qt::ShiftModifier ? 1 : 0) | (modificateurs & Qt::ControlModifier ? 2 : 0)
        | (modificateurs & Qt::AltModifier ? 4 : 0);
}
