#pragma once

#include <QString>

class DialogueFichier;
class Ouverture;
class QDragEnterEvent;
class QDropEvent;
class QWidget;

// A file dropped on the window opens as "Ouvrir..." opens the file chosen in its dialog.
class Depot
{
public:
    Depot(Ouverture& ouverture, DialogueFichier& cdg, QWidget* fenetre)
        : ouverture(ouverture), cdg(cdg), fenetre(fenetre)
    {
    }

    // The window's drag and drop events.
    void Entre(QDragEnterEvent* e);
    void Depose(QDropEvent* e);
    void OuvreFichierDepose(const QString& sChemin);

private:
    Ouverture& ouverture;
    DialogueFichier& cdg;
    QWidget* fenetre;
};
