#pragma once

#include "platform/Plateforme.h"

#include <QFileIconProvider>
#include <QString>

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

    DialogueFichier(ChoixFichier& choix, QWidget* parent) : choix(choix), parent(parent) {}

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
    bool ShowSave();

private:
    bool Termine(const std::optional<QString>& chemin);
    DemandeFichier Demande() const;

    ChoixFichier& choix;
    QWidget* parent;
};

// "description|pattern" pairs as Qt name filters. A pattern is matched as on Windows,
// where "*.*" takes every name, also one without a dot; the description is shown as
// written.
QStringList FiltresQt(const QString& sFiltre);

// Sets up Qt's own file dialog (never a native one, so it looks and behaves alike
// everywhere) from the component's members.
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
