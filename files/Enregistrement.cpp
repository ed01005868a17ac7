#include "files/Enregistrement.h"

#include "files/DocumentFichier.h"

#include "files/EcritureFichier.h"
#include "files/ExamenFichier.h"
#include "files/NomRepresentable.h"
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

// What the document knows of its file after a failed save. A file left whole is still
// the one known; one that may be incomplete is known only by what the save left, and no
// state of the document matches it; one that holds the document unconfirmed is saved,
// but not for sure.
void SuitEchec(DocumentFichier& doc, const ResultatEcriture& resultat)
{
    if (!resultat.bPeutEtreIncomplet && !resultat.bNonConfirme)
        return;
    const FichierConnu laisse = ConnaitFichier(doc.sFichierEnreg, resultat.identite, true);
    if (resultat.bNonConfirme)
        doc.MarqueEnregistre(laisse);
    doc.MarqueFichierIncertain(laisse);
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
    const bool bChoisi = doc.sFichierEnreg.isEmpty();
    if (bChoisi) {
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
    const CibleEnregistrement cible{doc.sFichierEnreg, IdentiteActuelle(doc.sFichierEnreg), bChoisi};
    bool bIntact = false;
    if (!AccepteEtatDuFichier(cible, bIntact))
        return;
    ResultatEcriture resultat = EcritDocument(bIntact, cible.vue);
    // The last look found the file changed after the question: the same question, and
    // a whole write of what the path leads to then.
    while (resultat.changement != Changement::Aucun) {
        if (!AccepteRemplacement(plateforme.messages, fenetre, resultat.changement, doc.sFichierEnreg,
                                 doc.fichierConnu && doc.fichierConnu->bEnregistre))
            return;
        resultat = EcritDocument(false, IdentiteActuelle(doc.sFichierEnreg));
    }
    if (!resultat.Reussi()) {
        SuitEchec(doc, resultat);
        // A save the user cancelled has left the old file whole: nothing to report.
        if (!resultat.bAnnule)
            plateforme.messages.MontreErreur(fenetre, MessageEchec(resultat, QFileInfo(doc.sFichierEnreg).fileName()),
                                             QStringLiteral("Byteloupe"));
        return;
    }
    // The view follows the document (view/VuePage.h).
    doc.MarqueEnregistre(ConnaitFichier(doc.sFichierEnreg, resultat.identite, true));
}

// Asks before replacing a file that changed since the document read or saved it (see
// ExamineFichier). bIntact says that the file is that one, unchanged.
bool Enregistrement::AccepteEtatDuFichier(const CibleEnregistrement& cible, bool& bIntact)
{
    const ContenuDocument contenu{doc.tOctets.Donnees(), doc.Taille(), doc.FichierIncertain() ? nullptr : &doc.dicModifs};
    const ExamenFichier examen = ExamineFichier(doc.fichierConnu, cible, contenu);
    bIntact = examen.bIntact;
    return examen.changement == Changement::Aucun
        || AccepteRemplacement(plateforme.messages, fenetre, examen.changement, cible.sChemin, doc.fichierConnu->bEnregistre);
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
