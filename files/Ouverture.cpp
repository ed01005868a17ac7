#include "app/Form1.h"

#include "files/LectureFichier.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/PointeurOccupe.h"
#include "platform/Progression.h"
#include "view/ModelePages.h"

#include <optional>

namespace {

// The save dialog's pattern: "*" and the title from its last ".", or "*.*" without one.
QString ExtensionDuTitre(const QString& sTitre)
{
    const qsizetype p = sTitre.lastIndexOf(u'.');
    return p < 0 ? QStringLiteral("*.*") : u'*' + sTitre.mid(p);
}

QString MessageEchecOuverture(const QString& sTitre, const QString& sRaison)
{
    return QStringLiteral("Impossible d'ouvrir « %1 » : %2.").arg(sTitre, sRaison);
}

} // namespace

void Form1::OuvreFichier()
{
    if (DemandeEnregistrement() == Suite::Arreter)
        return;
    cdg.Prepare(QStringLiteral("Ouvrir"), QStringLiteral("Tous les fichiers (*.*)|*.*"));
    if (!cdg.ShowOpen() || cdg.FileName.isEmpty())
        return;
    const QString sChemin = cdg.FileName;
    const QString sTitre = cdg.FileTitle();

    std::optional<PointeurOccupe> pointeur(std::in_place);
    Progression progression(this, QStringLiteral("Lecture de « %1 »…").arg(sTitre), nDelaiProgression);
    Lecture lecture = LitFichier(sChemin, progression.Suivi());
    progression.Termine();
    if (!lecture.Reussie()) {
        pointeur.reset();
        // The user's cancel needs no message: the document is as it was.
        if (!progression.Annulee())
            plateforme.messages.MontreErreur(this, MessageEchecOuverture(sTitre, lecture.sRaison),
                                             QStringLiteral("Byteloupe"));
        return;
    }
    ChargeDocument(std::move(lecture.tOctets), sTitre);
    fichierConnu = ConnaitFichier(sChemin, lecture.identite, false);
    // The bytes read, whatever the system reports now or reported before: a file of /proc
    // reports 0, a file written to meanwhile another length.
    lblTaille->setCaption(QString::number(tOctets.Taille()) + QStringLiteral(" octets"));
}

void Form1::ChargeDocument(TableauOctets tNouveaux, const QString& sTitre)
{
    bModifie = false;
    dicModifs.clear();
    sFichierEnreg.clear();
    sExtension = ExtensionDuTitre(sTitre);
    pages->Vide();
    lblFichier->setCaption(QString());
    lblTaille->setCaption(QString());
    tOctets = std::move(tNouveaux);
    if (tOctets.Taille() > 0) {
        // Selecting the first entry raises Click, which renders page 0 (the list box
        // already selects it as the entries arrive).
        pages->Remplit(tOctets.Taille());
        cbo->setListIndex(0);
    } else {
        grd->setRows(1);
        AfficheCellule();
    }
    lblFichier->setCaption(sTitre);
}
