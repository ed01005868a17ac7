#pragma once

#include "files/Enregistrement.h"

class Document;
class QCloseEvent;
class QWidget;
class SessionDeBureau;

// Closing the window and the end of the desktop session: the unsaved-changes prompt
// first, then the program's end.
class Fermeture
{
public:
    Fermeture(const Document& doc, Enregistrement& enregistrement, QWidget* fenetre)
        : doc(doc), enregistrement(enregistrement), fenetre(fenetre)
    {
    }

    // The window's close event.
    void Ferme(QCloseEvent* e);
    void RelieFinDeSession();
    // The end of the desktop session, asked as a close is; on stop the logout is
    // cancelled (files/FinDeSession.h).
    void RepondFinDeSession(SessionDeBureau& session);

private:
    using Suite = Enregistrement::Suite;
    // Ends the event loop at once; main then returns.
    static void TermineProgramme();

    const Document& doc;
    Enregistrement& enregistrement;
    QWidget* fenetre;
};
