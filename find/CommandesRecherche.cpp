#include "find/CommandesRecherche.h"

#include "document/Hote.h"
#include "find/FormRecherche.h"
#include "platform/Centrage.h"

#include "platform/LigneEtat.h"

#include <QLineEdit>

FormRecherche& CommandesRecherche::Dialogue()
{
    if (!dialogue) {
        dialogue = new FormRecherche(hote, &hote.Fenetre());
        PlaceACote(*dialogue, hote.Fenetre());
    }
    return *dialogue;
}

void CommandesRecherche::Ouvre()
{
    // As every command, a search ends the byte being typed.
    hote.InterromptFrappe();
    Dialogue().PrendSelection();
    Montre();
}

void CommandesRecherche::Montre()
{
    FormRecherche& d = Dialogue();
    d.show();
    d.raise();
    d.activateWindow();
    d.txtMotif->setFocus();
    d.txtMotif->selectAll();
}

std::optional<QString> CommandesRecherche::Repete(Sens sens)
{
    hote.InterromptFrappe();
    // Without a pattern, or with one that is refused, the dialog shows what to do.
    if (!dialogue || !dialogue->AUnMotif()) {
        Ouvre();
        return std::nullopt;
    }
    const FormRecherche::Issue issue = dialogue->Cherche(sens);
    if (issue == FormRecherche::Issue::MotifRefuse) {
        Montre();
        return std::nullopt;
    }
    if (issue == FormRecherche::Issue::Trouve || dialogue->isVisible())
        return std::nullopt;
    return dialogue->lblEtat->text();
}
