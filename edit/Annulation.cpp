#include "app/Form1.h"

#include "edit/Historique.h"

// Undo and redo: the bytes of one step go back or in again, and the step's first byte
// is shown, on its page.

void Form1::Annule()
{
    InterromptFrappe();
    FinitSelection();
    if (const std::optional<std::int32_t> debut = historique->Annule())
        MontreOffset(*debut);
}

void Form1::Retablit()
{
    InterromptFrappe();
    FinitSelection();
    if (const std::optional<std::int32_t> debut = historique->Retablit())
        MontreOffset(*debut);
}
