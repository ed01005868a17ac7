#include "platform/MenuGrille.h"

#include "platform/Grille.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <stdexcept>

MenuGrille::MenuGrille(Grille* grd, QWidget* fenetre)
    : QObject(fenetre), grd(grd), fenetre(fenetre), menu(new QMenu(fenetre)),
      tTouchesPrises{QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}
{
    menu->setObjectName(QStringLiteral("mnuGrille"));
    menu->setAccessibleName(QStringLiteral("Menu des octets"));
    // The grid and its viewport both receive the request: the viewport for the mouse,
    // the grid for the Menu key and Shift+F10.
    grd->setContextMenuPolicy(Qt::PreventContextMenu);
    grd->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    grd->installEventFilter(this);
    grd->viewport()->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, &MenuGrille::MetAJourEntrees);
}

QAction* MenuGrille::Ajoute(const char* nom, const QString& sCaption, const QList<QKeySequence>& tTouches,
                            std::function<void()> action, std::function<bool()> bPeut)
{
    VerifieTouches(nom, tTouches);
    QAction* entree = menu->addAction(sCaption);
    entree->setObjectName(QLatin1String(nom));
    if (!tTouches.isEmpty()) {
        // Shown in the menu only: the window's shortcuts below are the ones that act.
        entree->setShortcut(tTouches.first());
        entree->setShortcutContext(Qt::WidgetShortcut);
        entree->setShortcutVisibleInContextMenu(true);
    }
    const auto agit = [action, bPeut] {
        if (!bPeut || bPeut())
            action();
    };
    connect(entree, &QAction::triggered, this, agit);
    PrendTouches(tTouches, agit);
    tCommandes.push_back({QLatin1String(nom), entree, tTouches, std::move(bPeut)});
    return entree;
}

void MenuGrille::AjouteSeparateur()
{
    menu->addSeparator();
    tCommandes.push_back({QString(), nullptr, {}, {}});
}

void MenuGrille::AjouteTouche(const char* nom, const QList<QKeySequence>& tTouches, std::function<void()> action)
{
    VerifieTouches(nom, tTouches);
    PrendTouches(tTouches, action);
    tCommandes.push_back({QLatin1String(nom), nullptr, tTouches, {}});
}

void MenuGrille::VerifieTouches(const char* nom, const QList<QKeySequence>& tTouches) const
{
    for (qsizetype i = 0; i < tTouches.size(); ++i)
        if (tTouchesPrises.contains(tTouches[i]) || tTouches.indexOf(tTouches[i]) < i)
            throw std::logic_error(std::string("touche déjà prise : ") + nom + ' '
                                   + tTouches[i].toString(QKeySequence::PortableText).toStdString());
}

void MenuGrille::PrendTouches(const QList<QKeySequence>& tTouches, const std::function<void()>& agit)
{
    for (const QKeySequence& touche : tTouches) {
        tTouchesPrises.append(touche);
        auto* raccourci = new QShortcut(touche, fenetre);
        connect(raccourci, &QShortcut::activated, this, agit);
    }
}

std::vector<MenuGrille::Entree> MenuGrille::Table() const
{
    std::vector<Entree> tTable;
    for (const Commande& c : tCommandes)
        tTable.push_back({c.sNom, c.entree ? c.entree->text() : QString(), c.tTouches, !c.sNom.isEmpty() && c.Peut()});
    return tTable;
}

void MenuGrille::Ouvre(const QPoint& global)
{
    menu->popup(global);
}

void MenuGrille::OuvreAuClavier()
{
    Ouvre(PointDuClavier());
    // Opened from the keyboard, its first entry that can act becomes current, as in a GTK
    // program: a screen reader hears the menu and that entry at once, not at the first
    // arrow key. Once the menu's window has the focus, not before: Qt tells the main
    // window active again at that moment, which a screen reader would say after the
    // entry, and the entry would be lost.
    if (QGuiApplication::focusWindow() == menu->windowHandle()) {
        RendPremiereEntreeCourante();
        return;
    }
    QObject::disconnect(attenteFocus);
    attenteFocus = connect(qGuiApp, &QGuiApplication::focusWindowChanged, menu, [this](QWindow* w) {
        if (w == menu->windowHandle())
            RendPremiereEntreeCourante();
    });
    // Where the system gives a menu no focus of its own.
    QTimer::singleShot(nAttenteFocus, menu, [this] { RendPremiereEntreeCourante(); });
}

void MenuGrille::RendPremiereEntreeCourante()
{
    QObject::disconnect(attenteFocus);
    // Nothing when the user has moved in the menu, or closed it, meanwhile.
    if (!menu->isVisible() || menu->activeAction())
        return;
    for (QAction* entree : menu->actions())
        if (entree->isEnabled() && !entree->isSeparator() && entree->isVisible()) {
            menu->setActiveAction(entree);
            return;
        }
}

void MenuGrille::MetAJourEntrees()
{
    for (const Commande& commande : tCommandes)
        if (commande.entree)
            commande.entree->setEnabled(commande.Peut());
}

QPoint MenuGrille::PointDuClavier() const
{
    // Beside the current cell, as a desktop opens a list's menu under its current item.
    const QModelIndex i = grd->currentIndex();
    const QRect cellule = i.isValid() ? grd->visualRect(i) : QRect();
    if (cellule.isValid() && grd->viewport()->rect().intersects(cellule))
        return grd->viewport()->mapToGlobal(cellule.center());
    return grd->mapToGlobal(grd->rect().center());
}

bool MenuGrille::EstToucheDuMenu(const QEvent* e)
{
    // The Menu key, and Shift+F10, which X11 platforms do not turn into a request.
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* touche = static_cast<const QKeyEvent*>(e);
    const Qt::KeyboardModifiers maj = touche->modifiers() & ~Qt::KeypadModifier;
    return (touche->key() == Qt::Key_Menu && maj == Qt::NoModifier)
        || (touche->key() == Qt::Key_F10 && maj == Qt::ShiftModifier);
}

bool MenuGrille::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == grd && EstToucheDuMenu(e)) {
        OuvreAuClavier();
        return true;
    }
    if (e->type() != QEvent::ContextMenu)
        return QObject::eventFilter(objet, e);
    const auto* demande = static_cast<QContextMenuEvent*>(e);
    if (demande->reason() == QContextMenuEvent::Mouse) {
        // Only a byte cell has a menu: the offsets, the characters and the grey area
        // past the last row have none.
        const QModelIndex i = grd->indexAt(grd->viewport()->mapFromGlobal(demande->globalPos()));
        if (!i.isValid() || i.column() < 1 || i.column() > 16 || grd->TexteCellule(i.row() + 1, i.column()).isEmpty())
            return true;
        Ouvre(demande->globalPos());
    } else {
        OuvreAuClavier();
    }
    return true;
}
