#pragma once

#include "document/Document.h"
#include "files/ChangementFichier.h"

#include <QString>

#include <optional>

// The document of a file: the document, and what a save needs to know of the file.
// sFichierEnreg: the path the next save writes, empty until one is chosen after an open.
// sExtension: the save dialog's pattern from the title. fichierConnu: the file that the
// document last read or saved, so that a save to the same path first checks that no
// other program changed it since (after a save that may have left it incomplete, as that
// save left it); nothing when unknown.
class DocumentFichier : public Document
{
    Q_OBJECT

public:
    using Document::Document;

    // An open: the bytes read replace the document, the file titled sTitre known as it
    // was read. The save's facts are set before Recharge is emitted.
    void Charge(TableauOctets tNouveaux, const QString& sTitre, std::optional<FichierConnu> connu);
    // A save of the document as the file now known.
    void MarqueEnregistre(std::optional<FichierConnu> connu);
    // A save that may have left the file incomplete or unconfirmed, known as it left it.
    void MarqueFichierIncertain(std::optional<FichierConnu> connu);

    QString sFichierEnreg;
    QString sExtension;
    std::optional<FichierConnu> fichierConnu;
};
