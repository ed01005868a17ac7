#include "platform/Accessibilite.h"

#include "platform/Activation.h"
#include "platform/EntreesAccessibles.h"
#include "platform/LigneEtat.h"
#include "platform/ListeDeroulante.h"

#include <QAccessibleWidget>
#include <QDialog>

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

// A status line reads as a notification, named by its text.
class LigneEtatAccessible : public QAccessibleWidget
{
public:
    explicit LigneEtatAccessible(LigneEtat* ligne) : QAccessibleWidget(ligne, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const LigneEtat*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* InterfaceAccessible(const QString& sClasse, QObject* objet)
{
    if (sClasse == QLatin1String("LigneEtat"))
        return new LigneEtatAccessible(static_cast<LigneEtat*>(objet));
    if (sClasse == QLatin1String("ListeDeroulante"))
        return new ListeAccessible(static_cast<ListeDeroulante*>(objet));
    // Qt asks for each class from the object's own up to QObject, and tries its own
    // interfaces after ours for each: answering at QDialog leaves the message box its
    // alert role, found one class earlier.
    if (auto* dialogue = qobject_cast<QDialog*>(objet); dialogue && sClasse == QLatin1String("QDialog"))
        return new DialogueAccessible(dialogue);
    return nullptr;
}

} // namespace

void InstalleAccessibilite()
{
    QAccessible::installFactory(InterfaceAccessible);
    SuitActivation();
}
