#pragma once

#include "document/EnsembleOffsets.h"
#include "files/ChangementFichier.h"

#include <QString>

#include <cstdint>
#include <optional>

// What a save finds at its path before it writes, against the file that the document
// last read or saved: whether to ask the user first, and whether writing only the
// changed bytes would make the file the document.

// The save's path and what it led to as the save began (nothing: no file).
struct CibleEnregistrement
{
    QString sChemin;
    std::optional<IdentiteFichier> vue;
    // The path was chosen in the save dialog for this very save: another existing file
    // there was confirmed by the user in the dialog itself.
    bool bChoisi = false;
};

// The document's bytes, and the offsets changed since the file was read or saved;
// null pModifs when what the file holds is not known (a save that may have left it
// incomplete), which only a whole write settles.
struct ContenuDocument
{
    const std::uint8_t* pOctets = nullptr;
    qint64 nTaille = 0;
    const EnsembleOffsets* pModifs = nullptr;
};

struct ExamenFichier
{
    // Not Aucun: the question to ask (QuestionChangement) before writing.
    Changement changement = Changement::Aucun;
    // The path leads to the known file, unchanged, whose content is known.
    bool bIntact = false;
};

// Only the known file is compared, by what it is, whatever the path's spelling; another
// file that the path chosen for this save leads to was confirmed in the save dialog. A
// path that the known file was known by and that no longer leads to it (its folder
// replaced, a link on the way led elsewhere) is a replaced file. A change of the known file's
// times alone is settled by its content: an unsure identity, or a change time that
// moved alone (a chmod, a new name, an overlay copying the file up), is no change when
// the file still holds what the document read; connu then takes the file as it is now.
ExamenFichier ExamineFichier(std::optional<FichierConnu>& connu, const CibleEnregistrement& cible,
                             const ContenuDocument& contenu);
