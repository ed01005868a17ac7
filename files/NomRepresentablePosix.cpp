#include "files/NomRepresentable.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>

namespace {

// A name of the folder, not sNom's own bytes, that Qt reads as sNom. A folder that
// cannot be listed shows none.
bool AJumeauIllisible(const QString& sDossier, const QString& sNom)
{
    DIR* dossier = ::opendir(QFile::encodeName(sDossier).constData());
    if (!dossier)
        return false;
    const QByteArray sOctets = QFile::encodeName(sNom);
    bool bJumeau = false;
    while (const dirent* entree = ::readdir(dossier)) {
        const QByteArray sEntree(entree->d_name);
        if (sEntree != sOctets && QFile::decodeName(sEntree) == sNom) {
            bJumeau = true;
            break;
        }
    }
    ::closedir(dossier);
    return bJumeau;
}

} // namespace

bool NomRepresentable(const QString& sChemin)
{
    if (!sChemin.contains(QChar::ReplacementCharacter))
        return true;
    const QStringList tParties = sChemin.split(u'/');
    QString sDossier; // the parts before the current one
    for (qsizetype i = 0; i < tParties.size(); ++i) {
        const QString sParent = i == 0 ? QStringLiteral(".") : sDossier.isEmpty() ? QStringLiteral("/") : sDossier;
        if (tParties[i].contains(QChar::ReplacementCharacter) && AJumeauIllisible(sParent, tParties[i]))
            return false;
        sDossier += (i == 0 ? QString() : QStringLiteral("/")) + tParties[i];
    }
    return true;
}
