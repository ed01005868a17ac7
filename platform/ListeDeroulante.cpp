#include "platform/ListeDeroulante.h"

#include "platform/EntreesAccessibles.h"
#include "platform/ListeSurgissante.h"

#include <QApplication>
#include <QKeyEvent>

ListeDeroulante::ListeDeroulante(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(1);
    // The wheel may turn the entries, but the focus comes only by click or Tab, so the
    // wheel over the list never takes the keyboard from the control the user works in.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        AnnonceEntreeChoisie(*this, i);
        Q_EMIT Click();
    });
}

void ListeDeroulante::showPopup()
{
    // Qt's own drop-down measures and lays out every entry before it shows.
    if (!surgissante)
        surgissante = new ListeSurgissante(this);
    surgissante->Montre();
}

void ListeDeroulante::hidePopup()
{
    if (surgissante)
        surgissante->hide();
}

void ListeDeroulante::keyPressEvent(QKeyEvent* e)
{
    // Qt's type-to-select compares the typed text with every entry in turn: seconds on a
    // list of millions of pages. Typed text goes to the list's own rule instead; the
    // arrows, Home, End, Space and F4 work as in any list.
    if (e->key() != Qt::Key_Space && !e->text().isEmpty() && e->text().front().isPrint()) {
        if (!recherche) {
            e->ignore();
            return;
        }
        Cherche(e->text());
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ListeDeroulante::Cherche(const QString& sFrappe)
{
    if (!depuisFrappe.isValid() || depuisFrappe.elapsed() > QApplication::keyboardInputInterval())
        sTape.clear();
    depuisFrappe.start();
    sTape += sFrappe;
    const int i = recherche(sTape);
    if (i >= 0)
        setCurrentIndex(i);
}

void ListeDeroulante::inputMethodEvent(QInputMethodEvent* e)
{
    e->ignore();
}
