#include "app/Form1.h"

#include "files/EcritureFichier.h"
#include "platform/Progression.h"

#include <QFileInfo>

namespace {

// The save dialog as the command sets it up; the chosen path, or an empty text.
QString DemandeChemin(DialogueFichier& cdg, const QString& sExtension)
{
    cdg.Prepare(QStringLiteral("Enregistrer"),
                QStringLiteral("Fichiers (") + sExtension + QStringLiteral(")|") + sExtension);
    return cdg.ShowSave() ? cdg.FileName : QString();
}

void MontreEchec(BoiteMessage& messages, QWidget* parent, const QString& sChemin, const QString& sRaison)
{
    messages.MontreErreur(parent,
                          QStringLiteral("Impossible d'enregistrer « %1 » : %2.")
                              .arg(QFileInfo(sChemin).fileName(), sRaison),
                          QStringLiteral("Byteloupe"));
}

} // namespace

// A failed or cancelled save leaves the document changed and keeps the path, so the
// next "Enregistrer" tries the same file again.
void Form1::Enregistre()
{
    if (!bModifie)
        return;
    if (sFichierEnreg.isEmpty()) {
        const QString sChoisi = DemandeChemin(cdg, sExtension);
        // Qt stands U+FFFD for bytes that the system's encoding cannot show: the path
        // would name another file. It is not kept, so the next save asks again.
        if (sChoisi.contains(QChar::ReplacementCharacter)) {
            MontreEchec(plateforme.messages, this, sChoisi, QStringLiteral("nom de fichier non représentable"));
            return;
        }
        sFichierEnreg = sChoisi;
    }
    if (sFichierEnreg.isEmpty())
        return;
    Progression progression(this, QStringLiteral("Enregistrement de « %1 »…").arg(QFileInfo(sFichierEnreg).fileName()),
                            nDelaiProgression);
    const QString sRaison = EcritOctets(sFichierEnreg, tOctets.Donnees(), tOctets.Taille(), progression.Suivi());
    progression.Termine();
    if (!sRaison.isEmpty()) {
        // A save the user cancelled has left the old file whole: nothing to report.
        if (!progression.Annulee())
            MontreEchec(plateforme.messages, this, sFichierEnreg, sRaison);
        return;
    }
    bModifie = false;
    dicModifs.clear();
    AffichePage();
}

Form1::Suite Form1::DemandeEnregistrement()
{
    if (!bModifie)
        return Suite::Continuer;
    switch (plateforme.messages.DemandeOuiNonAnnuler(this, QStringLiteral("Voulez-vous enregistrer les modifications ?"),
                                                     QStringLiteral("Byteloupe"))) {
    case Reponse::Annuler: return Suite::Arreter;
    case Reponse::Non: return Suite::Continuer;
    case Reponse::Oui: break;
    }
    Enregistre();
    // A Yes that did not save (a cancelled dialog or write, a failed write) keeps the
    // changes.
    return bModifie ? Suite::Arreter : Suite::Continuer;
}
