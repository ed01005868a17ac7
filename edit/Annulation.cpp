#include "edit/Edition.h"

#include "document/Document.h"
#include "edit/FrappeGrille.h"
#include "view/Selection.h"
#include "view/VuePage.h"
#include "platform/Plateforme.h"

#include <QWidget>

#include "edit/Historique.h"

// Undo and redo: the bytes of one step go back or in again, and the step's first byte
// is shown, on its page.

Edition::Edition(const Liens& l)
    : QObject(l.fenetre), doc(l.doc), historique(l.historique), vue(l.vue), selection(l.selection), frappe(l.frappe),
      messages(l.messages), fenetre(l.fenetre)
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
