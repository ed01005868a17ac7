#include "app/Form1.h"

#include "files/FinDeSession.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>

// Every request to close comes here: the close box, "Quitter", the window manager,
// and Qt's own Quit event.
void Form1::closeEvent(QCloseEvent* e)
{
    if (DemandeEnregistrement() == Suite::Arreter) {
        e->ignore();
        return;
    }
    e->accept();
    TermineProgramme();
}

void Form1::RelieFinDeSession()
{
    // Direct: the session manager waits for the answer inside the signal.
    connect(
        qApp, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager& session) { RepondFinDeSession(session); }, Qt::DirectConnection);
}

void Form1::TermineProgramme()
{
    // exit rather than quit: in Qt 6, quit asks every window to close once more. The
    // document goes with the window when main returns: code waiting behind a modal
    // dialog's loop (the edit command) still runs once that loop ends, and must find it.
    QCoreApplication::exit(0);
}
