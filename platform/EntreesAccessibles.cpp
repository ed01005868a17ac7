#include "platform/EntreesAccessibles.h"

#include "platform/ListeDeroulante.h"

#include <QPointer>

#include <cstdlib>
#include <iterator>

namespace {

constexpr std::size_t nEntreesGardees = 8;

class EntreeAccessible : public QAccessibleInterface
{
public:
    EntreeAccessible(ListeDeroulante* liste, QAccessibleInterface* parent, int i)
        : liste(liste), parentListe(parent), iEntree(i)
    {
    }

    bool isValid() const override { return liste && iEntree < liste->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parentListe->window(); }
    QAccessibleInterface* parent() const override { return parentListe; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QRect rect() const override { return isValid() ? parentListe->rect() : QRect(); }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        const QModelIndex i = liste->model()->index(iEntree, liste->modelColumn());
        const QString sLu = i.data(Qt::AccessibleTextRole).toString();
        return sLu.isEmpty() ? i.data(Qt::DisplayRole).toString() : sLu;
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat;
        etat.selectable = true;
        if (!isValid())
            return etat;
        etat.selected = liste->currentIndex() == iEntree;
        etat.focusable = true;
        etat.focused = etat.selected && liste->hasFocus();
        return etat;
    }

private:
    QPointer<ListeDeroulante> liste;
    QAccessibleInterface* parentListe;
    int iEntree;
};

} // namespace

EntreesAccessibles::~EntreesAccessibles()
{
    for (const auto& [i, id] : dicEntrees)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* EntreesAccessibles::Entree(int i, QAccessibleInterface* parent)
{
    if (i < 0 || i >= liste->count())
        return nullptr;
    if (const auto trouvee = dicEntrees.find(i); trouvee != dicEntrees.end())
        return QAccessible::accessibleInterface(trouvee->second);
    if (dicEntrees.size() >= nEntreesGardees) {
        // The entry farthest from the new one goes: the ones near it are the next chosen.
        auto loin = dicEntrees.begin();
        if (std::abs(std::prev(dicEntrees.end())->first - i) > std::abs(loin->first - i))
            loin = std::prev(dicEntrees.end());
        QAccessible::deleteAccessibleInterface(loin->second);
        dicEntrees.erase(loin);
    }
    auto* entree = new EntreeAccessible(liste, parent, i);
    dicEntrees[i] = QAccessible::registerAccessibleInterface(entree);
    return entree;
}

int EntreesAccessibles::Indice(const QAccessibleInterface* entree) const
{
    for (const auto& [i, id] : dicEntrees)
        if (QAccessible::accessibleInterface(id) == entree)
            return i;
    return -1;
}

void AnnonceEntreeChoisie(ListeDeroulante& liste, int i)
{
    if (!QAccessible::isActive() || !liste.hasFocus() || i < 0)
        return;
    QAccessibleEvent annonce(&liste, QAccessible::Focus);
    annonce.setChild(i);
    QAccessible::updateAccessibility(&annonce);
}
