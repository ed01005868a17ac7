#pragma once

#include "platform/Plateforme.h"

#include <QFileIconProvider>
#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

// The file dialog component: set its members, then ShowOpen or ShowSave. With
// CancelError on, a cancel is reported as failure (false); otherwise as success with
// an empty FileName.
class DialogueFichier
{
public:
    static constexpr int cdlOFNOverwritePrompt = 0x2;
    static constexpr int cdlOFNHideReadOnly = 0x4;
    static constexpr int cdlOFNExplorer = 0x80000;

    // The first dialog starts in the user's home folder.
    DialogueFichier(ChoixFichier& choix, QWidget* parent);

    bool CancelError = false;
    int Flags = 0;
    QString Filter;
    QString DialogTitle;
    QString FileName;
    // The chosen file's name without its folder.
    QString FileTitle() const;

    // Both file commands set the dialog up alike: a cancel reported as failure, the
    // explorer dialog without its read-only box, a confirmation before replacing a file
    // (a save dialog's concern only), and an empty name field.
    void Prepare(const QString& sTitre, const QString& sFiltre);
    bool ShowOpen();
    // A file given to the open command otherwise than through its dialog (dropped on the
    // window): until forgotten, the next ShowOpen answers with it at once, without a
    // dialog, as if the user had chosen it.
    void DonneChoix(const QString& sChemin) { cheminDonne = sChemin; }
    void OublieChoix() { cheminDonne.reset(); }
    bool ShowSave();

private:
    bool Termine(const std::optional<QString>& chemin);
    DemandeFichier Demande() const;

    ChoixFichier& choix;
    QWidget* parent;
    QString sDossier;
    std::optional<QString> cheminDonne;
};

// Sets up Qt's own file dialog (never a native one, so it looks and behaves alike
// everywhere) from the component's members. Each type shows its description as written
// and lists the files that its patterns match literally, whatever their characters.
void PrepareDialogueFichier(QFileDialog& dialogue, const DemandeFichier& demande, bool bEnregistrement);

// Icons and type names of the dialogs' files, told by the name alone. Qt's own provider
// reads a file's first bytes to guess its type, in the user-interface thread: a file that
// never answers (/proc/kmsg), or a slow network folder, would freeze the dialog, and with
// it every later "Ouvrir" once the dialog remembers that folder.
class IconesParLeNom : public QFileIconProvider
{
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};
