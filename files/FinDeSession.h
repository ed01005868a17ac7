#pragma once

#include "app/Form1.h"

// The prompt needs the session's leave to interact. Without it nothing can be asked, so
// nothing is decided here: the window stays, and a close request that the session may
// still send goes through closeEvent. On go on the session gets the desktop back before
// the program ends.
template <typename Session>
void Form1::RepondFinDeSession(Session& session)
{
    if (bModifie && !session.allowsInteraction())
        return;
    if (DemandeEnregistrement() == Suite::Arreter) {
        session.cancel();
        return;
    }
    session.release();
    TermineProgramme();
}
