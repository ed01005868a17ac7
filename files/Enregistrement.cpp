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
    if (!doc.bModifie())
        return;
    if (doc.sFichierEnreg.isEmpty()) {
        const QString sChoisi = DemandeChemin(cdg, doc.sExtension);
        // Qt stands U+FFFD for bytes that the system's encoding cannot show: the path
        // would name another file. It is not kept, so the next save asks again.
        if (sChoisi.contains(QChar::ReplacementCharacter)) {
            MontreEchec(plateforme.messages, this, sChoisi, QStringLiteral("nom de fichier non représentable"));
            return;
        }
        doc.sFichierEnreg = sChoisi;
    }
    bool bIntact = false;
    if (doc.sFichierEnreg.isEmpty() || !AccepteEtatDuFichier(bIntact))
        return;
    const ResultatEcriture resultat = EcritDocument(bIntact);
    if (!resultat.Reussi()) {
        // Once bytes were overwritten the file on disk is no longer the one known: the
        // next save writes it whole, without asking.
        if (resultat.bPeutEtreIncomplet)
            doc.fichierConnu.reset();
        // A save the user cancelled has left the old file whole: nothing to report.
        if (!resultat.bAnnule)
            MontreEchec(plateforme.messages, this, doc.sFichierEnreg,
                        resultat.bPeutEtreIncomplet ? resultat.sRaison + QStringLiteral(". Le fichier est peut-être incomplet")
                                                    : resultat.sRaison);
        return;
    }
    // The view follows the document (view/SuitDocument.cpp).
    doc.MarqueEnregistre(
        FichierConnu{doc.sFichierEnreg, IdentiteActuelle(doc.sFichierEnreg).value_or(IdentiteFichier()), true});
}

// Only the file that the document read or saved is compared: another existing file
// was confirmed in the save dialog. bIntact says that the file is that one, unchanged.
bool Form1::AccepteEtatDuFichier(bool& bIntact)
{
    const std::optional<FichierConnu>& fichierConnu = doc.fichierConnu;
    const QString& sFichierEnreg = doc.sFichierEnreg;
    if (!fichierConnu || fichierConnu->sChemin != sFichierEnreg)
        return true;
    const Changement changement = CompareIdentite(fichierConnu->identite, IdentiteActuelle(sFichierEnreg));
    bIntact = changement == Changement::Aucun;
    if (bIntact)
        return true;
    const QString sQuestion =
        QuestionChangement(changement, QFileInfo(sFichierEnreg).fileName(), fichierConnu->bEnregistre);
    return plateforme.messages.DemandeOuiNon(this, sQuestion, QStringLiteral("Byteloupe")) == Reponse::Oui;
}

// The file unchanged since it was read or saved, only the changed bytes need writing
// when it is written in place.
ResultatEcriture Form1::EcritDocument(bool bIntact)
{
    Progression progression(this, QStringLiteral("Enregistrement de « %1 »…").arg(QFileInfo(doc.sFichierEnreg).fileName()),
                            nDelaiProgression);
    DemandeEcriture demande;
    demande.sChemin = doc.sFichierEnreg;
    demande.pOctets = doc.tOctets.Donnees();
    demande.nTaille = doc.Taille();
    if (bIntact) {
        demande.pIdentiteLue = &doc.fichierConnu->identite;
        demande.pModifs = &doc.dicModifs;
    }
    demande.suivi = {progression.Suivi(), [&progression] { progression.InterditAnnulation(); }};
    return EcritFichier(demande);
}

Form1::Suite Form1::DemandeEnregistrement()
{
    if (!doc.bModifie())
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
    return doc.bModifie() ? Suite::Arreter : Suite::Continuer;
}
