#include "view/AllerA.h"

#include "document/Document.h"
#include "document/ValeursHexa.h"
#include "platform/Plateforme.h"
#include "view/VuePage.h"

#include <QWidget>

AllerA::AllerA(const Document& doc, VuePage& vue, BoiteSaisie& saisie, QWidget* fenetre)
    : QObject(fenetre), doc(doc), vue(vue), saisie(saisie), fenetre(fenetre)
{
}

void AllerA::VaAOffset()
{
    // With no file open, or an empty one, there is no byte to go to.
    if (!doc.EstOuvert() || doc.Taille() == 0)
        return;
    QString sReponse = saisie.Saisit(fenetre, QStringLiteral("Offset à atteindre en hexadécimal :"),
                                    QStringLiteral("Byteloupe"));
    if (sReponse.isEmpty())
        return;
    sReponse = sReponse.toUpper();
    if (!EstHexa(sReponse))
        return;
    const std::int32_t offset = HexaEnLong(sReponse);
    if (offset > doc.Taille() - 1 || offset < 0)
        return;
    vue.MontreOffset(offset);
}
