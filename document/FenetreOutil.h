#pragma once

#include "document/Hote.h"
#include "platform/Centrage.h"

#include <QPointer>
#include <QWidget>

// A tool window of class T, whose constructor takes (Hote&, QWidget* parent): made at
// its first opening as a child of the main window and placed beside it, then kept,
// hidden once closed, so that it keeps what was set in it; until then nothing follows
// the document for it.
template <typename T>
class FenetreOutil
{
public:
    explicit FenetreOutil(Hote& hote) : hote(hote) {}
    // The window goes with its owner, before the document it follows: work of the window
    // that reads the bytes on another thread ends while they are still there.
    ~FenetreOutil() { delete fenetre.data(); }
    FenetreOutil(const FenetreOutil&) = delete;
    FenetreOutil& operator=(const FenetreOutil&) = delete;

    // Opens the window, or brings it forward.
    T& Montre()
    {
        if (!fenetre) {
            fenetre = new T(hote, &hote.Fenetre());
            PlaceACote(*fenetre, hote.Fenetre());
        }
        fenetre->show();
        fenetre->raise();
        fenetre->activateWindow();
        return *fenetre;
    }
    // Nothing until first opened.
    T* Fenetre() const { return fenetre; }

private:
    Hote& hote;
    QPointer<T> fenetre;
};
