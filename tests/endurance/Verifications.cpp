/*
 * Compares what the program shows and holds with the model the gestures keep, one method for each
 * area, all reached from Verifie. A difference is handed to Ecart, which adds it to tEcarts, and
 * the remaining methods still run, so one report can show several symptoms of the same cause. The
 * session loop then fails if the list is not empty. The expected boxes come from attendu, which
 * the loop resets before each gesture, while the scripted desktop's own records are emptied here
 * once compared.
 */
#include "tests/endurance/Session.h"

#include "document/ValeursHexa.h"
#include "view/Selection.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Fichiers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#include <sys/stat.h>

// After every gesture: the window, the document, the desktop's boxes and the folder
// against the model.

namespace {

// In the title|text form of the recorded prompts, so a changed title shows up as well as a changed
// text.
const QString sInvite = QStringLiteral("Byteloupe|Offset à atteindre en hexadécimal :");

} // namespace

// Runs once per gesture, after the pending events are processed: a second call would find the
// desktop's records already emptied and report expected boxes as missing.
void TestEndurance::Verifie()
{
    VerifiePlateforme();
    VerifieDocument();
    VerifieGrille();
    VerifieEtiquette(form->lblOffset, m.sOffset, couleurs::Offset);
    VerifieEtiquette(form->lblAsc, m.sAsc, m.couleurAsc);
    VerifieEtiquette(form->lblCar, m.sCar, m.couleurCar);
    VerifieEtiquette(form->lblFichier, m.sFichier, couleurs::Texte);
    VerifieEtiquette(form->lblTaille, m.sTaille, couleurs::Texte);
    VerifieInspecteur();
    VerifieSommes();
    VerifieVueEnsemble();
    VerifieChaines();
    // Reading the whole folder back is kept for gestures that tried a save, including one that was
    // refused or failed.
    if (attendu.bDisque)
        VerifieDisque();
    // A box or drop-down left open would take the keys and clicks of the next gestures, and the
    // failure would then be reported far from its cause.
    if (!form->isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        Ecart(QStringLiteral("fenêtre cachée, ou une fenêtre modale ou déroulante restée ouverte"));
}

void TestEndurance::VerifiePlateforme()
{
    PlateformeScriptee& p = *plateforme;
    if (p.messages.tQuestions != attendu.tQuestions)
        Ecart(QStringLiteral("questions : [%1] au lieu de [%2]")
                  .arg(p.messages.tQuestions.join(QStringLiteral(" / ")), attendu.tQuestions.join(QStringLiteral(" / "))));
    // Each recorded call is turned into text by Dialogue, so title, filter, flags and initial name
    // are all compared, and in the order of the calls.
    QStringList tDialogues;
    for (const ChoixFichierScripte::Appel& a : p.fichiers.tAppels)
        tDialogues << Dialogue(a.bEnregistrement, a.demande.sTitre, a.demande.sFiltre, a.demande.nFlags,
                               a.demande.sNomInitial);
    if (tDialogues != attendu.tDialogues)
        Ecart(QStringLiteral("dialogues de fichier : [%1] au lieu de [%2]")
                  .arg(tDialogues.join(u' '), attendu.tDialogues.join(u' ')));
    // The sizes are compared first and the loop stops once bErreurs is false, which keeps at(i)
    // within both lists. Only the start of each text has to match.
    bool bErreurs = p.messages.tErreurs.size() == attendu.tErreurs.size();
    for (qsizetype i = 0; bErreurs && i < attendu.tErreurs.size(); ++i)
        bErreurs = p.messages.tErreurs.at(i).startsWith(attendu.tErreurs.at(i));
    if (!bErreurs)
        Ecart(QStringLiteral("erreurs : [%1] au lieu de [%2]")
                  .arg(p.messages.tErreurs.join(u' '), attendu.tErreurs.join(u' ')));
    // The expected list is the same prompt repeated nSaisies times, empty for 0. The message gives
    // counts alone, so two equal numbers there mean that a prompt's text differs.
    if (p.saisie.tInvites != QStringList(attendu.nSaisies, sInvite))
        Ecart(
            QStringLiteral("boîtes de saisie : %1 au lieu de %2").arg(p.saisie.tInvites.size()).arg(attendu.nSaisies));
    if (nForm2Ouverts != attendu.nForm2)
        Ecart(QStringLiteral("Form2 ouvert %1 fois au lieu de %2").arg(nForm2Ouverts).arg(attendu.nForm2));
    // The counter and the records start again from nothing for the next gesture. Replies left
    // unused go too, or they would answer a later box meant to get another reply.
    nForm2Ouverts = 0;
    p.messages.tQuestions.clear();
    p.messages.tErreurs.clear();
    p.messages.tReponses.clear();
    p.fichiers.tAppels.clear();
    p.fichiers.tReponses.clear();
    p.saisie.tInvites.clear();
    p.saisie.tReponses.clear();
}

void TestEndurance::VerifieDocument()
{
    const TableauOctets& t = form->doc.tOctets;
    // memcmp is reached only when the sizes are equal and above zero, so it neither reads past the
    // shorter buffer nor gets the pointer of an empty document.
    if (t.Taille() != m.Taille() || (m.Taille() > 0 && std::memcmp(t.Donnees(), m.octets.constData(), m.Taille()) != 0))
        Ecart(QStringLiteral("tOctets : %1 octets, autres que les %2 du modèle").arg(t.Taille()).arg(m.Taille()));
    // Equal sizes plus every model offset found means equal sets: with 5 and 9 in the model and 5
    // and 7 in the document, the sizes agree but 9 is missing.
    const bool bMemes = form->doc.dicModifs.size() == m.modifs.size()
        && std::all_of(m.modifs.cbegin(), m.modifs.cend(),
                       [this](std::int32_t o) { return form->doc.dicModifs.contains(o); });
    if (!bMemes)
        Ecart(QStringLiteral("dicModifs : %1 offsets au lieu de %2").arg(form->doc.dicModifs.size()).arg(m.modifs.size()));
    // The ranges are dereferenced only when both sides have an anchor; this relies on an anchor
    // always giving a range.
    const bool bMemeSelection = form->selection->Ancre().has_value() == m.ancre.has_value()
        && (!m.ancre
            || (form->PlageSelection()->debut == m.Plage()->first && form->PlageSelection()->n == m.Plage()->second));
    if (!bMemeSelection)
        Ecart(QStringLiteral("sélection %1 au lieu de %2")
                  .arg(form->selection->Ancre() ? QStringLiteral("%1+%2").arg(form->PlageSelection()->debut).arg(form->PlageSelection()->n) : QStringLiteral("aucune"),
                       m.ancre ? QStringLiteral("%1+%2").arg(m.Plage()->first).arg(m.Plage()->second) : QStringLiteral("aucune")));
    if (form->doc.bModifie() != m.bModifie)
        Ecart(QStringLiteral("bModifie %1").arg(form->doc.bModifie()));
    if (form->doc.sFichierEnreg != m.sFichierEnreg)
        Ecart(QStringLiteral("sFichierEnreg « %1 » au lieu de « %2 »").arg(form->doc.sFichierEnreg, m.sFichierEnreg));
    if (form->doc.sExtension != m.sExtension)
        Ecart(QStringLiteral("sExtension « %1 » au lieu de « %2 »").arg(form->doc.sExtension, m.sExtension));
    // Page 3 starts at 256 * 3 = 768, so its entry reads 00000300, twenty spaces, then 3. With no
    // page, the text must be empty and the list index equal the model's negative page.
    const QString sEntree =
        m.page < 0 ? QString() : Hexa(256 * m.page, 8) + QString(20, u' ') + QString::number(m.page);
    if (form->cbo->count() != m.nPages || form->cbo->ListIndex() != m.page || form->cbo->Text() != sEntree)
        Ecart(QStringLiteral("cbo : %1 entrées, %2 « %3 » au lieu de %4, %5")
                  .arg(form->cbo->count())
                  .arg(form->cbo->ListIndex())
                  .arg(form->cbo->Text())
                  .arg(m.nPages)
                  .arg(m.page));
}

void TestEndurance::VerifieGrille()
{
    const Grille* grd = form->grd;
    const int nLignes = m.Lignes();
    // The heading row counts in Rows(). With a wrong count the cell checks below would address the
    // wrong rows, so the method stops here.
    if (grd->Rows() != nLignes + 1) {
        Ecart(QStringLiteral("grd : %1 lignes au lieu de %2").arg(grd->Rows()).arg(nLignes + 1));
        return;
    }
    // The grid counts its heading as row 0 but the Qt model does not: grid row 1 is model row 0,
    // while columns are the same. Row 0 expects an invalid index, meaning no current cell in the
    // view.
    const QModelIndex courante = m.ligne > 0 ? grd->model()->index(m.ligne - 1, m.colonne) : QModelIndex();
    if (grd->Row() != m.ligne || grd->Col() != m.colonne || grd->currentIndex() != courante)
        Ecart(QStringLiteral("cellule courante %1,%2 (vue %3,%4) au lieu de %5,%6")
                  .arg(grd->Row())
                  .arg(grd->Col())
                  .arg(grd->currentIndex().row())
                  .arg(grd->currentIndex().column())
                  .arg(m.ligne)
                  .arg(m.colonne));
    const int nSelectionnees = int(grd->selectionModel()->selectedIndexes().size());
    if (nSelectionnees != m.CellulesSelectionnees())
        Ecart(QStringLiteral("%1 cellules sélectionnées au lieu de %2").arg(nSelectionnees).arg(m.CellulesSelectionnees()));
    if (courante.isValid()) {
        const QString sVue = courante.data().toString();
        // A byte with one digit typed shows that digit and an underscore, such as 7_ before the
        // second key. Otherwise the view must show the grid's own text, which the loop below
        // checks against the model.
        const QString sVoulue = m.nDemi >= 0 && m.OffsetCourant() == m.nDemi ? QString(m.cDemi) + u'_'
                                                                               : grd->TexteCellule(m.ligne, m.colonne);
        if (sVue != sVoulue)
            Ecart(QStringLiteral("la cellule courante montre « %1 » au lieu de « %2 »").arg(sVue, sVoulue));
    }
    const auto cellule = [&](int r, int c, const QString& sTexte, std::uint32_t couleur) {
        if (grd->TexteCellule(r, c) != sTexte || grd->CouleurCellule(r, c) != couleur)
            Ecart(QStringLiteral("grd %1,%2 : « %3 » %4 au lieu de « %5 » %6")
                      .arg(r)
                      .arg(c)
                      .arg(grd->TexteCellule(r, c))
                      .arg(grd->CouleurCellule(r, c), 6, 16, QChar(u'0'))
                      .arg(sTexte)
                      .arg(couleur, 6, 16, QChar(u'0')));
    };
    cellule(0, 0, QStringLiteral("Offset"), couleurs::Texte);
    for (int c = 1; c <= 16; ++c)
        cellule(0, c, Hexa(c - 1, 1), couleurs::Texte);
    cellule(0, 17, QStringLiteral("Contenu"), couleurs::Texte);
    for (int r = 1; r <= nLignes; ++r) {
        cellule(r, 0, Hexa(m.Offset(r, 1), 8), couleurs::Offset);
        QString sCaracteres;
        for (int c = 1; c <= 16; ++c) {
            const int o = m.Offset(r, c);
            // The last row may be partial: with 20 bytes, row 2 starts at offset 16, columns 1 to
            // 4 hold bytes and columns 5 to 16 must be blank in the plain text colour. The
            // characters column is shorter to match.
            if (o < m.Taille()) {
                cellule(r, c, HexaOctet(m.Octet(o)), m.Couleur(o));
                sCaracteres += DonneCar(m.Octet(o));
            } else {
                cellule(r, c, QString(), couleurs::Texte);
            }
        }
        cellule(r, 17, sCaracteres, couleurs::Texte);
    }
}

void TestEndurance::VerifieEtiquette(const Etiquette* l, const QString& sCaption, std::uint32_t couleur)
{
    if (l->Caption() != sCaption || l->ForeColor() != couleur)
        Ecart(QStringLiteral("%1 : « %2 » %3 au lieu de « %4 » %5")
                  .arg(l->objectName(), l->Caption())
                  .arg(l->ForeColor(), 6, 16, QChar(u'0'))
                  .arg(sCaption)
                  .arg(couleur, 6, 16, QChar(u'0')));
}

// After a save: every file holds what it should, and nothing else lies in the folder.
void TestEndurance::VerifieDisque()
{
    QStringList tAttendus;
    for (const auto& [sChemin, f] : disque) {
        // A file that should not exist is left out of the expected names, so finding it in the
        // folder counts as a difference.
        if (!f.bExiste)
            continue;
        tAttendus << QFileInfo(sChemin).fileName();
        if (LitTout(sChemin) != f.contenu)
            Ecart(QFileInfo(sChemin).fileName() + QStringLiteral(" ne contient pas ce qui a été enregistré"));
        struct stat etat = {};
        // The mode must be exactly the 0444 set by Prepare, special bits included; a failed stat
        // counts as a lost protection.
        if (f.bLectureSeule
            && (::stat(QFile::encodeName(sChemin).constData(), &etat) != 0 || (etat.st_mode & 07777) != 0444))
            Ecart(QFileInfo(sChemin).fileName() + QStringLiteral(" n'est plus en lecture seule"));
    }
    tAttendus.sort();
    // Hidden entries are listed because one fixture's name starts with a dot, and so that a stray
    // hidden file is noticed. Both lists are sorted since the map follows full paths and the
    // folder has its own order.
    QStringList tNoms =
        QDir(dossier.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    tNoms.sort();
    if (tNoms != tAttendus)
        Ecart(QStringLiteral("dossier : [%1] au lieu de [%2]").arg(tNoms.join(u' '), tAttendus.join(u' ')));
}
