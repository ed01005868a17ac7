#include "files/Fermeture.h"

#include "document/Document.h"
#include "files/FinDeSession.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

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
void Fermeture::Ferme(QCloseEvent* e)
{
    if (enregistrement.DemandeEnregistrement() == Suite::Arreter) {
        e->ignore();
        return;
    }
    e->accept();
    TermineProgramme();
}

void Fermeture::RelieFinDeSession()
{
    // Direct: the session manager waits for the answer inside the signal.
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, fenetre,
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
void Fermeture::RepondFinDeSession(SessionDeBureau& session)
{
    if (doc.bModifie() && !session.allowsInteraction())
        return;
    if (enregistrement.DemandeEnregistrement() == Suite::Arreter) {
        session.cancel();
        return;
    }
    session.release();
    TermineProgramme();
}

void Fermeture::TermineProgramme()
{
    // exit rather than quit: in Qt 6, quit asks every window to close once more. The
    // document goes with the window when main returns: code waiting behind a modal
    // dialog's loop (the edit command) still runs once that loop ends, and must find it.
    QCoreApplication::exit(0);
}
