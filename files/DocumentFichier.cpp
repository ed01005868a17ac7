/*
 * Keeps what a save knows of the file in step with the document: the fields are set before the
 * base class is called, so that code run by Recharge already sees the new file's facts.
 */
#include "files/DocumentFichier.h"

#include <utility>

namespace {

// The save dialog's pattern: "*" and the title from its last ".", or "*.*" without one.
QString ExtensionDuTitre(const QString& sTitre)
{
    // "a.tar.gz" gives "*.gz", and a title ending in a dot gives "*.".
    const qsizetype p = sTitre.lastIndexOf(u'.');
    return p < 0 ? QStringLiteral("*.*") : u'*' + sTitre.mid(p);
}

} // namespace

void DocumentFichier::Charge(TableauOctets tNouveaux, const QString& sTitreLu, std::optional<FichierConnu> connu)
{
    sFichierEnreg.clear();
    sExtension = ExtensionDuTitre(sTitreLu);
    fichierConnu = std::move(connu);
    Document::Charge(std::move(tNouveaux), sTitreLu);
}

void DocumentFichier::MarqueEnregistre(std::optional<FichierConnu> connu)
{
    fichierConnu = std::move(connu);
    Document::MarqueEnregistre();
}

void DocumentFichier::MarqueFichierIncertain(std::optional<FichierConnu> connu)
{
    fichierConnu = std::move(connu);
    Document::MarqueFichierIncertain();
}
