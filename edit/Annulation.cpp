#include "edit/Edition.h"

#include "edit/FrappeGrille.h"
#include "edit/Historique.h"
#include "view/Selection.h"
#include "view/VuePage.h"

#include <QWidget>

// Undo and redo: the bytes of one step go back or in again, and the step's first byte
// is shown, on its page.

Edition::Edition(const LiensEdition& liens) : QObject(liens.fenetre), LiensEdition(liens)
{
}

void Edition::Annule()
{
    frappe.InterromptFrappe();
    selection.Finit();
    if (const std::optional<std::int32_t> debut = historique.Annule())
        vue.MontreOffset(*debut);
}

void Edition::Retablit()
{
    frappe.InterromptFrappe();
    selection.Finit();
    if (const std::optional<std::int32_t> debut = historique.Retablit())
        vue.MontreOffset(*debut);
}
