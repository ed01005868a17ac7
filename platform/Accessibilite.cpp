#include "platform/Accessibilite.h"

#include "platform/ListeDeroulante.h"

#include <QAccessibleWidget>
#include <QDialog>

namespace {

// On Linux Qt names a combo box by its current text, whatever its accessible name or
// caption. A list here is named as any other control (its accessible name, else the
// label whose buddy it is), and its value is the selected entry as its model tells it
// to readers (Qt::AccessibleTextRole), which may leave out what the entry stores unseen.
class ListeAccessible : public QAccessibleWidget
{
public:
    explicit ListeAccessible(ListeDeroulante* liste) : QAccessibleWidget(liste, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        const QModelIndex i = Liste()->model()->index(Liste()->currentIndex(), Liste()->modelColumn());
        const QString sLu = i.data(Qt::AccessibleTextRole).toString();
        return sLu.isEmpty() ? Liste()->currentText() : sLu;
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }

    void doAction(const QString& sAction) override
    {
        if (sAction == showMenuAction())
            Liste()->showPopup();
        else
            QAccessibleWidget::doAction(sAction);
    }

private:
    ListeDeroulante* Liste() const { return static_cast<ListeDeroulante*>(widget()); }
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

} // namespace

void InstalleAccessibilite()
{
    QAccessible::installFactory(InterfaceAccessible);
}
