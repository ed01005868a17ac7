#include "app/Form1.h"

#include "files/FinDeSession.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>

namespace {

class SessionQt : public SessionDeBureau
{
public:
    explicit SessionQt(QSessionManager& session) : session(session) {}
    bool allowsInteraction() override { return session.allowsInteraction(); }
    void cancel() override { session.cancel(); }
    void release() override { session.release(); }

private:
    QSessionManager& session;
};

} // namespace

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
        [this](QSessionManager& session) {
            SessionQt sessionQt(session);
            RepondFinDeSession(sessionQt);
        },
        Qt::DirectConnection);
}

// The prompt needs the session's leave to interact. Without it nothing can be asked, so
// nothing is decided here: the window stays, and a close request that the session may
// still send goes through closeEvent. On go on the session gets the desktop back before
// the program ends.
void Form1::RepondFinDeSession(SessionDeBureau& session)
{
    if (doc.bModifie() && !session.allowsInteraction())
        return;
    if (DemandeEnregistrement() == Suite::Arreter) {
        session.cancel();
        return;
    }
    session.release();
    TermineProgramme();
}

void Form1::TermineProgramme()
{
    // exit rather than quit: in Qt 6, quit asks every window to close once more. The
    // document goes with the window when main returns: code waiting behind a modal
    // dialog's loop (the edit command) still runs once that loop ends, and must find it.
    QCoreApplication::exit(0);
}
