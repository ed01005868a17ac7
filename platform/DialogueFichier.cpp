#include "platform/DialogueFichier.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <utility>

namespace {

struct FiltreQt
{
    QString sNom;       // what the dialog's list of types shows
    QStringList tMotifs;
};

// "description|pattern;pattern|..." pairs as the dialog's types. Qt reads a name filter's
// last parentheses as space-separated wildcards: every type is named by its description
// followed by " (*)", which Qt hides, and lets every file through to the proxy below,
// which matches the patterns literally.
QList<FiltreQt> FiltresQt(const QString& sFiltre)
{
    const QStringList tMorceaux = sFiltre.split(u'|');
    QList<FiltreQt> tFiltres;
    for (qsizetype i = 0; i + 1 < tMorceaux.size(); i += 2)
        tFiltres.append({tMorceaux[i] + QStringLiteral(" (*)"), tMorceaux[i + 1].split(u';', Qt::SkipEmptyParts)});
    return tFiltres;
}

// A pattern read literally, as the open command builds it from a file's extension: a
// leading "*" stands for any start of the name, and "*.*" for every name, also one
// without a dot, as on Windows; no other character stands for anything but itself.
// Case is ignored, as by Qt's own name filters.
bool Correspond(const QString& sNom, const QString& sMotif)
{
    if (sMotif == u"*.*" || sMotif == u"*")
        return true;
    if (sMotif.startsWith(u'*'))
        return sNom.endsWith(QStringView(sMotif).mid(1), Qt::CaseInsensitive);
    return sNom.compare(sMotif, Qt::CaseInsensitive) == 0;
}

// Between the dialog's file system model and its views: folders, and the files that
// match one of the chosen type's patterns.
class FiltreLitteral : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void FixeMotifs(const QStringList& t)
    {
        tMotifs = t;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex& parent) const override
    {
        const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex i = sourceModel()->index(ligne, 0, parent);
        if (!fichiers || fichiers->isDir(i))
            return true;
        const QString sNom = fichiers->fileName(i);
        return std::any_of(tMotifs.cbegin(), tMotifs.cend(), [&](const QString& m) { return Correspond(sNom, m); });
    }

private:
    QStringList tMotifs;
};

void AppliqueFiltres(QFileDialog& dialogue, const QString& sFiltre)
{
    const QList<FiltreQt> tFiltres = FiltresQt(sFiltre);
    QStringList tNoms;
    for (const FiltreQt& f : tFiltres)
        tNoms << f.sNom;
    auto* filtre = new FiltreLitteral(&dialogue);
    dialogue.setProxyModel(filtre);
    dialogue.setNameFilters(tNoms);
    if (!tFiltres.isEmpty())
        filtre->FixeMotifs(tFiltres.constFirst().tMotifs);
    QObject::connect(&dialogue, &QFileDialog::filterSelected, filtre, [filtre, tFiltres, tNoms](const QString& sNom) {
        if (const qsizetype i = tNoms.indexOf(sNom); i >= 0)
            filtre->FixeMotifs(tFiltres[i].tMotifs);
    });
}

} // namespace

DialogueFichier::DialogueFichier(ChoixFichier& choix, QWidget* parent)
    : choix(choix), parent(parent), sDossier(QDir::homePath())
{
}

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
    if (cheminDonne)
        return Termine(std::exchange(cheminDonne, std::nullopt));
    return Termine(choix.ChoisitOuverture(parent, Demande()));
}

bool DialogueFichier::ShowSave()
{
    return Termine(choix.ChoisitEnregistrement(parent, Demande()));
}

bool DialogueFichier::Termine(const std::optional<QString>& chemin)
{
    FileName = chemin.value_or(QString());
    // The next dialog, open or save, starts in the folder of the file chosen last.
    if (!FileName.isEmpty()) {
        const QFileInfo dossier(QFileInfo(FileName).absolutePath());
        if (dossier.isDir())
            sDossier = dossier.absoluteFilePath();
    }
    return chemin.has_value() || !CancelError;
}

DemandeFichier DialogueFichier::Demande() const
{
    return DemandeFichier{DialogTitle, Filter, Flags, FileName, sDossier};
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
    AppliqueFiltres(dialogue, demande.sFiltre);
    dialogue.setDefaultSuffix(QString());
    dialogue.setDirectory(demande.sDossier);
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
