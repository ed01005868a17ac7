#include "files/Enregistrement.h"

#include "files/DocumentFichier.h"
#include "files/EcritureFichier.h"
#include "files/NomRepresentable.h"
#include "files/VerificationContenu.h"
#include "platform/DialogueFichier.h"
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

// Whether the user lets the save replace a file that changed (Non, the default, keeps it).
bool AccepteRemplacement(BoiteMessage& messages, QWidget* parent, Changement changement, const QString& sChemin,
                         bool bDepuisEnregistrement)
{
    const QString sQuestion = QuestionChangement(changement, QFileInfo(sChemin).fileName(), bDepuisEnregistrement);
    return messages.DemandeOuiNon(parent, sQuestion, QStringLiteral("Byteloupe")) == Reponse::Oui;
}

} // namespace

Enregistrement::Enregistrement(DocumentFichier& doc, DialogueFichier& cdg, const Plateforme& plateforme,
                               const int& nDelaiProgression, QWidget* fenetre)
    : doc(doc), cdg(cdg), plateforme(plateforme), nDelaiProgression(nDelaiProgression), fenetre(fenetre)
{
}

// A failed or cancelled save leaves the document changed and keeps the path, so the
// next "Enregistrer" tries the same file again.
void Enregistrement::Enregistre()
{
    if (!doc.bModifie())
        return;
    if (doc.sFichierEnreg.isEmpty()) {
        const QString sChoisi = DemandeChemin(cdg, doc.sExtension);
        // A path that would name another file is not kept, so the next save asks again.
        if (!NomRepresentable(sChoisi)) {
            MontreEchec(plateforme.messages, fenetre, sChoisi, QStringLiteral("nom de fichier non représentable"));
            return;
        }
        doc.sFichierEnreg = sChoisi;
    }
    if (doc.sFichierEnreg.isEmpty())
        return;
    std::optional<IdentiteFichier> vue = IdentiteActuelle(doc.sFichierEnreg);
    bool bIntact = false;
    if (!AccepteEtatDuFichier(vue, bIntact))
        return;
    ResultatEcriture resultat = EcritDocument(bIntact, vue);
    // The last look found the file changed after the question: the same question, and
    // a whole write of what the path leads to then.
    while (resultat.changement != Changement::Aucun) {
        if (!AccepteRemplacement(plateforme.messages, fenetre, resultat.changement, doc.sFichierEnreg,
                                 doc.fichierConnu && doc.fichierConnu->bEnregistre))
            return;
        vue = IdentiteActuelle(doc.sFichierEnreg);
        resultat = EcritDocument(false, vue);
    }
    if (!resultat.Reussi()) {
        // Once bytes were overwritten the file on disk is no longer the one known: the
        // next save writes it whole, without asking.
        if (resultat.bPeutEtreIncomplet)
            doc.fichierConnu.reset();
        // A save the user cancelled has left the old file whole: nothing to report.
        if (!resultat.bAnnule)
            MontreEchec(plateforme.messages, fenetre, doc.sFichierEnreg,
                        resultat.bPeutEtreIncomplet ? resultat.sRaison + QStringLiteral(". Le fichier est peut-être incomplet")
                                                    : resultat.sRaison);
        return;
    }
    // The view follows the document (view/VuePage.h).
    doc.MarqueEnregistre(ConnaitFichier(doc.sFichierEnreg, resultat.identite, true));
}

// Only the file that the document read or saved is compared, whatever the path's
// spelling: another existing file was confirmed in the save dialog. An unsure identity
// is settled by the content. bIntact says that the file is that one, unchanged.
bool Enregistrement::AccepteEtatDuFichier(const std::optional<IdentiteFichier>& vue, bool& bIntact)
{
    std::optional<FichierConnu>& fichierConnu = doc.fichierConnu;
    const QString& sFichierEnreg = doc.sFichierEnreg;
    if (!fichierConnu || !DesigneLeFichierConnu(*fichierConnu, sFichierEnreg, vue))
        return true;
    Changement changement = CompareIdentite(fichierConnu->identite, vue);
    if (changement == Changement::Aucun && fichierConnu->identite.bIncertaine)
        changement = VerifieContenu(sFichierEnreg, fichierConnu->identite, doc.tOctets.Donnees(), doc.Taille(), doc.dicModifs);
    bIntact = changement == Changement::Aucun;
    return bIntact
        || AccepteRemplacement(plateforme.messages, fenetre, changement, sFichierEnreg, fichierConnu->bEnregistre);
}

// The file unchanged since it was read or saved, only the changed bytes need writing
// when it is written in place. The writer looks at the file again at the last moment.
ResultatEcriture Enregistrement::EcritDocument(bool bIntact, const std::optional<IdentiteFichier>& vue)
{
    Progression progression(fenetre, QStringLiteral("Enregistrement de « %1 »…").arg(QFileInfo(doc.sFichierEnreg).fileName()),
                            nDelaiProgression);
    DemandeEcriture demande;
    demande.sChemin = doc.sFichierEnreg;
    demande.pOctets = doc.tOctets.Donnees();
    demande.nTaille = doc.Taille();
    if (bIntact) {
        demande.pIdentiteLue = &doc.fichierConnu->identite;
        demande.pModifs = &doc.dicModifs;
    }
    demande.bDernierRegard = true;
    demande.vue = vue;
    demande.suivi = {progression.Suivi(), [&progression] { progression.InterditAnnulation(); }};
    return EcritFichier(demande);
}

Enregistrement::Suite Enregistrement::DemandeEnregistrement()
{
    if (!doc.bModifie())
        return Suite::Continuer;
    switch (plateforme.messages.DemandeOuiNonAnnuler(fenetre, QStringLiteral("Voulez-vous enregistrer les modifications ?"),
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
