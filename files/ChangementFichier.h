#pragma once

#include "files/IdentiteFichier.h"

#include <QString>

#include <optional>

// The file that the document last read or saved, as it was then.
struct FichierConnu
{
    QString sChemin;
    IdentiteFichier identite;
    bool bEnregistre = false; // saved by the document, rather than read
};

// How the file that a path leads to now differs from the one the document recorded.
enum class Changement {
    Aucun,    // the same file, unchanged
    Modifie,  // the same file, written since (another size or time of last write)
    Remplace, // another file, or a link added, removed or led elsewhere
    Disparu,  // the path leads to no file
};

Changement CompareIdentite(const IdentiteFichier& connue, const std::optional<IdentiteFichier>& actuelle);

// The question put before a save over a file that changed, about the file named sNom;
// bDepuisEnregistrement when the document last saved it rather than read it.
QString QuestionChangement(Changement changement, const QString& sNom, bool bDepuisEnregistrement);
