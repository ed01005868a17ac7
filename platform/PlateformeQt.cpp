#include "platform/PlateformeQt.h"

#include "platform/DialogueFichier.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

std::optional<QString> MontreDialogue(QWidget* parent, const DemandeFichier& demande, bool bEnregistrement)
{
    IconesParLeNom icones; // outlives the dialog and the folder reader that asks it
    QFileDialog dialogue(parent);
    dialogue.setIconProvider(&icones);
    PrepareDialogueFichier(dialogue, demande, bEnregistrement);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return std::nullopt;
    return dialogue.selectedFiles().constFirst();
}

// A message box wraps its text at blanks, and could cut « 2 147 483 647 » between two
// lines: the blanks between digit groups become narrow no-break spaces. Names that the
// text quotes in « » are the user's own and stay as they are.
QString SansCoupureDansLesNombres(const QString& sTexte)
{
    const QRegularExpression blancEntreGroupes(QStringLiteral("(?<=\\d) (?=\\d{3}(?!\\d))"));
    QString sResultat;
    qsizetype i = 0;
    while (i < sTexte.size()) {
        const qsizetype nOuvre = sTexte.indexOf(u'«', i);
        const qsizetype nFin = nOuvre < 0 ? sTexte.size() : nOuvre;
        sResultat += sTexte.mid(i, nFin - i).replace(blancEntreGroupes, QStringLiteral("\u202F"));
        if (nOuvre < 0)
            break;
        const qsizetype nFerme = sTexte.indexOf(u'»', nOuvre);
        const qsizetype nApres = nFerme < 0 ? sTexte.size() : nFerme + 1;
        sResultat += sTexte.mid(nOuvre, nApres - nOuvre);
        i = nApres;
    }
    return sResultat;
}

} // namespace

std::optional<QString> ChoixFichierQt::ChoisitOuverture(QWidget* parent, const DemandeFichier& demande)
{
    return MontreDialogue(parent, demande, false);
}

std::optional<QString> ChoixFichierQt::ChoisitEnregistrement(QWidget* parent, const DemandeFichier& demande)
{
    return MontreDialogue(parent, demande, true);
}

Reponse BoiteMessageQt::DemandeOuiNonAnnuler(QWidget* parent, const QString& sTexte, const QString& sTitre)
{
    QMessageBox boite(QMessageBox::Question, sTitre, SansCoupureDansLesNombres(sTexte),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    boite.setDefaultButton(QMessageBox::Yes);
    boite.setEscapeButton(QMessageBox::Cancel);
    switch (boite.exec()) {
    case QMessageBox::Yes: return Reponse::Oui;
    case QMessageBox::No: return Reponse::Non;
    default: return Reponse::Annuler;
    }
}

Reponse BoiteMessageQt::DemandeOuiNon(QWidget* parent, const QString& sTexte, const QString& sTitre)
{
    QMessageBox boite(QMessageBox::Warning, sTitre, SansCoupureDansLesNombres(sTexte), QMessageBox::Yes | QMessageBox::No,
                      parent);
    boite.setDefaultButton(QMessageBox::No);
    boite.setEscapeButton(QMessageBox::No);
    return boite.exec() == QMessageBox::Yes ? Reponse::Oui : Reponse::Non;
}

void BoiteMessageQt::MontreErreur(QWidget* parent, const QString& sTexte, const QString& sTitre)
{
    QMessageBox::critical(parent, sTitre, SansCoupureDansLesNombres(sTexte));
}

QString BoiteSaisieQt::Saisit(QWidget* parent, const QString& sInvite, const QString& sTitre)
{
    bool bOk = false;
    const QString s = QInputDialog::getText(parent, sTitre, sInvite, QLineEdit::Normal, QString(), &bOk);
    return bOk ? s : QString();
}

QString LanceurQt::Cherche(const QString& sProgramme)
{
    return QStandardPaths::findExecutable(sProgramme);
}

bool LanceurQt::Lance(const QString& sChemin)
{
    QProcess processus;
    processus.setProgram(sChemin);
#ifdef Q_OS_WIN
    // Window style 2: the calculator opens minimised and active.
    processus.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#endif
    return processus.startDetached();
}
