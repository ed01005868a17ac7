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

// The window's command table: the grid's context menu, opened by the right button on a
// byte cell, the Menu key or Shift+F10, the window keys of its commands, which act
// anywhere in the window, and the window keys that have no entry (F10). Commands register
// in the order they show (app/Commandes.cpp is the one place that registers them); an
// entry that cannot act now shows disabled, and its keys then do nothing. A key taken
// twice would silence both in Qt: registering one throws std::logic_error, which ends
// the program (and so any test run) at the window's construction.
class MenuGrille : public QObject
{
    Q_OBJECT

public:
    MenuGrille(Grille* grd, QWidget* fenetre);

    // The first key shows beside the caption; every key acts.
    QAction* Ajoute(const char* nom, const QString& sCaption, const QList<QKeySequence>& tTouches,
                    std::function<void()> action, std::function<bool()> bPeut = {});
    void AjouteSeparateur();
    // Window keys with no menu entry.
    void AjouteTouche(const char* nom, const QList<QKeySequence>& tTouches, std::function<void()> action);

    // The table as it stands, in order, for the tests that walk it: a separator has no
    // name; a window key alone has no text; bActive tells whether it can act now.
    struct Entree
    {
        QString sNom;
        QString sTexte;
        QList<QKeySequence> tTouches;
        bool bActive;
    };
    std::vector<Entree> Table() const;

    QMenu* Menu() const { return menu; }
    // Opens the menu at a point of the screen, its entries enabled as they can act now.
    void Ouvre(const QPoint& global);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    struct Commande
    {
        QString sNom;
        QAction* entree; // null for a separator or a window key alone
        QList<QKeySequence> tTouches;
        std::function<bool()> bPeut;
        bool Peut() const { return !bPeut || bPeut(); }
    };
    static bool EstToucheDuMenu(const QEvent* e);
    // Throws when a key is taken already, before anything is registered.
    void VerifieTouches(const char* nom, const QList<QKeySequence>& tTouches) const;
    // Each key becomes a window shortcut running agit.
    void PrendTouches(const QList<QKeySequence>& tTouches, const std::function<void()>& agit);
    // Opens the menu beside the current cell, its first entry current.
    void OuvreAuClavier();
    void RendPremiereEntreeCourante();
    void MetAJourEntrees();
    QPoint PointDuClavier() const;

    Grille* grd;
    QWidget* fenetre;
    QMenu* menu;
    std::vector<Commande> tCommandes;
    static constexpr int nAttenteFocus = 250; // ms
    QMetaObject::Connection attenteFocus;
    // Every key taken, the menu's own two included.
    QList<QKeySequence> tTouchesPrises;
};
