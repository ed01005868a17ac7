#include "platform/Activation.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace {

// Three faults silence a screen reader once a dialog closes. Qt tells readers that a
// window's active state changed as its native window takes the focus, before the
// application makes it its active window: the window then reads as inactive, and Orca
// drops every event of a window it believes inactive. A native focus that arrives while a
// pop-up is still open (the file dialog's completion list, when Enter accepts the name
// typed) is dropped whole: the window behind has the keyboard but never becomes the
// application's active window, so nothing is told at all. And when two dialogs close at
// once (the save dialog and its question whether to replace the file), the window manager
// hands the focus to the first one's owner, itself closing, and then to nothing. So: each
// window that the application makes active is told again; once the last pop-up has
// closed, the window with the native focus is made active if it was left out; and a
// window that closes while it or nothing has the focus hands it on, to the modal dialog
// left, else to the window it belongs to (the inspector, for its message), else to the
// main window.
class AnnonceActivation : public QObject
{
public:
    explicit AnnonceActivation(QObject* parent) : QObject(parent)
    {
        setObjectName(sNom);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &AnnonceActivation::RattrapeActivation,
                Qt::QueuedConnection);
    }

    static constexpr QLatin1StringView sNom{"AnnonceActivation"};

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // Every event of the program passes here: only two kinds are looked at further.
        if (e->type() != QEvent::WindowActivate && e->type() != QEvent::Hide)
            return false;
        auto* fenetre = qobject_cast<QWidget*>(objet);
        if (!fenetre || !fenetre->isWindow())
            return false;
        if (e->type() == QEvent::WindowActivate && fenetre->isActiveWindow()) {
            QAccessible::State etat;
            etat.active = true;
            QAccessibleStateChangeEvent annonce(fenetre, etat);
            QAccessible::updateAccessibility(&annonce);
            // What moved while the window read as inactive (the cell after « Aller à... »)
            // was dropped: the focus is told again once the focus has settled.
            QMetaObject::invokeMethod(
                fenetre, [fenetre] { AnnonceFocus(*fenetre); }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::Hide && fenetre->windowType() == Qt::Popup) {
            QMetaObject::invokeMethod(this, &AnnonceActivation::RattrapeActivation, Qt::QueuedConnection);
        } else if (e->type() == QEvent::Hide) {
            const QPointer<QWidget> proprietaire = fenetre->parentWidget() ? fenetre->parentWidget()->window() : nullptr;
            QMetaObject::invokeMethod(
                this, [proprietaire] { RendFocus(proprietaire); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void AnnonceFocus(QWidget& fenetre)
    {
        QWidget* focus = fenetre.focusWidget();
        QAccessibleInterface* lu = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
        if (!lu || !fenetre.isActiveWindow())
            return;
        QAccessibleEvent annonce(focus, QAccessible::Focus);
        // An item view's focus is its current cell.
        if (auto* vue = qobject_cast<QAbstractItemView*>(focus); vue && lu->tableInterface()) {
            const QModelIndex courant = vue->currentIndex();
            if (!courant.isValid())
                return;
            if (QAccessibleInterface* cellule = lu->tableInterface()->cellAt(courant.row(), courant.column()))
                annonce.setChild(lu->indexOfChild(cellule));
        }
        QAccessible::updateAccessibility(&annonce);
    }

    static void RendFocus(QWidget* proprietaire)
    {
        const QWindow* focus = QGuiApplication::focusWindow();
        if ((focus && focus->isVisible()) || QApplication::activePopupWidget())
            return;
        QWidget* suivante = QApplication::activeModalWidget();
        if (!suivante && proprietaire && proprietaire->isVisible())
            suivante = proprietaire;
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            if (!suivante && fenetre->isVisible() && fenetre->windowType() == Qt::Window)
                suivante = fenetre;
        if (suivante)
            suivante->activateWindow();
    }

    void RattrapeActivation()
    {
        const QWindow* focus = QGuiApplication::focusWindow();
        if (!focus || QApplication::activePopupWidget())
            return;
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            if (fenetre->windowHandle() == focus && QApplication::activeWindow() != fenetre) {
                QApplication::setActiveWindow(fenetre);
                return;
            }
        }
    }
};

} // namespace

void SuitActivation()
{
    if (!qApp->findChild<QObject*>(AnnonceActivation::sNom, Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new AnnonceActivation(qApp));
}
