#pragma once

#include "files/IdentiteFichier.h"

#include <QString>

#include <optional>

// Where a path puts a file: its folder, as the system resolves it, and its last name.
struct Emplacement
{
    quint64 nVolume = 0;
    quint64 nIndex = 0;
    QString sNom;

    friend bool operator==(const Emplacement&, const Emplacement&) = default;
};

// Nothing when the folder cannot be reached.
std::optional<Emplacement> EmplacementDe(const QString& sChemin);

// The file that the document last read or saved, as it was then.
struct FichierConnu
{
    QString sChemin; // as the user chose it: the path a later save compares with
    IdentiteFichier identite;
    std::optional<Emplacement> emplacement;
    bool bEnregistre = false; // saved by the document, rather than read
};

FichierConnu ConnaitFichier(const QString& sChemin, const IdentiteFichier& identite, bool bEnregistre);

// Whether sChemin, however spelt, names the known file: it leads to that very file now
// (actuelle is what it leads to), or it is the place the file was at, where another
// file may have taken its name.
bool DesigneLeFichierConnu(const FichierConnu& connu, const QString& sChemin,
                           const std::optional<IdentiteFichier>& actuelle);

// The question put before a save over a file that changed, about the file named sNom;
// bDepuisEnregistrement when the document last saved it rather than read it.
QString QuestionChangement(Changement changement, const QString& sNom, bool bDepuisEnregistrement);
