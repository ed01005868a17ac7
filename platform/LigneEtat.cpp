#include "platform/LigneEtat.h"

#include <QAccessible>

LigneEtat::LigneEtat(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LigneEtat::Annonce(const QString& s)
{
    setText(s);
    // A notification that shows is spoken; it is shown again for each new text.
    if (isVisible()) {
        QAccessibleEvent annonce(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&annonce);
    }
}
