#include "platform/FlechesOptions.h"

#include <QAbstractButton>
#include <QKeyEvent>

FlechesOptions::FlechesOptions(const QList<QAbstractButton*>& tOptions, QObject* parent)
    : QObject(parent), tOptions(tOptions)
{
    for (QAbstractButton* option : tOptions)
        option->installEventFilter(this);
}

bool FlechesOptions::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    int nPas = 0;
    switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right: nPas = 1; break;
    case Qt::Key_Up:
    case Qt::Key_Left: nPas = -1; break;
    default: return false;
    }
    const qsizetype i = tOptions.indexOf(static_cast<QAbstractButton*>(objet)) + nPas;
    // Past the first or the last button the arrow does nothing, as in Qt's groups.
    if (i >= 0 && i < tOptions.size() && tOptions[i]->isEnabled())
        tOptions[i]->click();
    return true;
}
