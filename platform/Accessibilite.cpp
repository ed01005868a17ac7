#include "platform/Accessibilite.h"

#include "platform/EntreesAccessibles.h"
#include "platform/ListeDeroulante.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace {

// On Linux Qt names a combo box by its current text, whatever its accessible name or
// caption. A list here is named as any other control (its accessible name, else the
// label whose buddy it is); its value is the selected entry as the model tells it to
// readers (Qt::AccessibleTextRole), which may leave out what the entry stores unseen,
// and is also its read-only text, the one way AT-SPI carries a combo box's value.
class ListeAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ListeAccessible(ListeDeroulante* liste)
        : QAccessibleWidget(liste, QAccessible::ComboBox), entrees(liste)
    {
    }

    // Its entries, each with its text; the drop-down shows them in a window of its own.
    int childCount() const override { return Liste()->count(); }
    QAccessibleInterface* child(int i) const override { return entrees.Entree(i, const_cast<ListeAccessible*>(this)); }
    int indexOfChild(const QAccessibleInterface* enfant) const override { return entrees.Indice(enfant); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Valeur() : QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }

    void doAction(const QString& sAction) override
    {
        if (sAction == showMenuAction())
            Liste()->showPopup();
        else
            QAccessibleWidget::doAction(sAction);
    }

    // The text: the value, with no cursor, selection or attributes.
    QString text(int debut, int fin) const override { return Valeur().mid(debut, fin - debut); }
    int characterCount() const override { return static_cast<int>(Valeur().size()); }
    void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* debut, int* fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return {};
    }

private:
    ListeDeroulante* Liste() const { return static_cast<ListeDeroulante*>(widget()); }

    mutable EntreesAccessibles entrees;

    QString Valeur() const
    {
        const QModelIndex i = Liste()->model()->index(Liste()->currentIndex(), Liste()->modelColumn());
        const QString sLu = i.data(Qt::AccessibleTextRole).toString();
        return sLu.isEmpty() ? Liste()->currentText() : sLu;
    }
};

// Qt never reports a dialog as modal, even while exec() runs it, so a screen reader
// cannot tell that the windows behind it take no input.
class DialogueAccessible : public QAccessibleWidget
{
public:
    explicit DialogueAccessible(QDialog* dialogue) : QAccessibleWidget(dialogue, QAccessible::Dialog) {}

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.modal = widget()->isModal();
        return etat;
    }
};

QAccessibleInterface* InterfaceAccessible(const QString& sClasse, QObject* objet)
{
    if (sClasse == QLatin1String("ListeDeroulante"))
        return new ListeAccessible(static_cast<ListeDeroulante*>(objet));
    // Qt asks for each class from the object's own up to QObject, and tries its own
    // interfaces after ours for each: answering at QDialog leaves the message box its
    // alert role, found one class earlier.
    if (auto* dialogue = qobject_cast<QDialog*>(objet); dialogue && sClasse == QLatin1String("QDialog"))
        return new DialogueAccessible(dialogue);
    return nullptr;
}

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
// left or else to the main window.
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
            QMetaObject::invokeMethod(this, &AnnonceActivation::RendFocus, Qt::QueuedConnection);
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
            if (QAccessibleInterface* cellule = lu->tableInterface()->cellAt(courant.row(), courant.column()))
                annonce.setChild(lu->indexOfChild(cellule));
        }
        QAccessible::updateAccessibility(&annonce);
    }

    static void RendFocus()
    {
        const QWindow* focus = QGuiApplication::focusWindow();
        if ((focus && focus->isVisible()) || QApplication::activePopupWidget())
            return;
        QWidget* suivante = QApplication::activeModalWidget();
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

void InstalleAccessibilite()
{
    QAccessible::installFactory(InterfaceAccessible);
    if (!qApp->findChild<QObject*>(AnnonceActivation::sNom, Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new AnnonceActivation(qApp));
}
