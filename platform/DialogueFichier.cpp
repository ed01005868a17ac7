#include "platform/DialogueFichier.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>

QString DialogueFichier::FileTitle() const
{
    return QFileInfo(FileName).fileName();
}

void DialogueFichier::Prepare(const QString& sTitre, const QString& sFiltre)
{
    CancelError = true;
    Flags = cdlOFNExplorer | cdlOFNHideReadOnly | cdlOFNOverwritePrompt;
    Filter = sFiltre;
    DialogTitle = sTitre;
    FileName.clear();
}

bool DialogueFichier::ShowOpen()
{
    return Termine(choix.ChoisitOuverture(parent, Demande()));
}

bool DialogueFichier::ShowSave()
{
    return Termine(choix.ChoisitEnregistrement(parent, Demande()));
}

bool DialogueFichier::Termine(const std::optional<QString>& chemin)
{
    FileName = chemin.value_or(QString());
    return chemin.has_value() || !CancelError;
}

DemandeFichier DialogueFichier::Demande() const
{
    return DemandeFichier{DialogTitle, Filter, Flags, FileName};
}

QStringList FiltresQt(const QString& sFiltre)
{
    // Qt takes the patterns from the last parentheses of each filter and, with
    // HideNameFilterDetails, shows the text before them: the description stays as
    // written and the patterns are Qt's own.
    const QStringList tMorceaux = sFiltre.split(u'|');
    QStringList tFiltres;
    for (qsizetype i = 0; i + 1 < tMorceaux.size(); i += 2) {
        QStringList tMotifs = tMorceaux[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& motif : tMotifs) {
            if (motif == u"*.*")
                motif = QStringLiteral("*");
        }
        tFiltres << tMorceaux[i] + QStringLiteral(" (") + tMotifs.join(u' ') + u')';
    }
    return tFiltres;
}

void PrepareDialogueFichier(QFileDialog& dialogue, const DemandeFichier& demande, bool bEnregistrement)
{
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setOption(QFileDialog::HideNameFilterDetails);
    dialogue.setOption(QFileDialog::DontConfirmOverwrite,
                       !(demande.nFlags & DialogueFichier::cdlOFNOverwritePrompt));
    dialogue.setWindowTitle(demande.sTitre);
    dialogue.setAcceptMode(bEnregistrement ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening may name a file that does not exist: the open command reports it.
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters(FiltresQt(demande.sFiltre));
    dialogue.setDefaultSuffix(QString());
    dialogue.selectFile(demande.sNomInitial);
}

namespace {

// The type a name says, from its extension; the default type when it says none.
QMimeType TypeDuNom(const QFileInfo& info)
{
    const QMimeDatabase types;
    const QList<QMimeType> tTypes = types.mimeTypesForFileName(info.fileName());
    return tTypes.isEmpty() ? types.mimeTypeForName(QStringLiteral("application/octet-stream")) : tTypes.first();
}

} // namespace

QIcon IconesParLeNom::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (!info.isFile())
        return icon(info.isDir() ? Folder : File);
    const QMimeType type = TypeDuNom(info);
    const QIcon icone = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    return icone.isNull() ? icon(File) : icone;
}

QString IconesParLeNom::type(const QFileInfo& info) const
{
    // What is not a regular file is named from what the system says of it, never read.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType type = TypeDuNom(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}
