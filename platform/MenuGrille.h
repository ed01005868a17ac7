#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <functional>
#include <vector>

class Grille;
class QAction;
class QMenu;
class QWidget;

// The grid's context menu, opened by the right button on a byte cell, the Menu key or
// Shift+F10, and the keys of the same commands, which act anywhere in the window as F10
// does. Commands register in the order they show; an entry that cannot act now shows
// disabled, and its keys then do nothing.
class MenuGrille : public QObject
{
    Q_OBJECT

public:
    MenuGrille(Grille* grd, QWidget* fenetre);

    // The first key shows beside the caption; every key acts.
    QAction* Ajoute(const char* nom, const QString& sCaption, const QList<QKeySequence>& tTouches,
                    std::function<void()> action, std::function<bool()> bPeut = {});
    void AjouteSeparateur();

    QMenu* Menu() const { return menu; }
    // Opens the menu at a point of the screen, its entries enabled as they can act now.
    void Ouvre(const QPoint& global);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    struct Commande
    {
        QAction* action;
        std::function<bool()> bPeut;
    };
    static bool EstToucheDuMenu(const QEvent* e);
    void MetAJourEntrees();
    QPoint PointDuClavier() const;

    Grille* grd;
    QWidget* fenetre;
    QMenu* menu;
    std::vector<Commande> tCommandes;
};
