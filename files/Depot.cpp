#include "files/Depot.h"

#include "files/Ouverture.h"
#include "platform/DialogueFichier.h"

#include <QDragEnterEvent>
#include <QWidget>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <optional>

namespace {

// What a drop may open: one local file. Several files, a folder, or anything that is not
// a file on this computer is refused at the drag, so the desktop shows no drop cursor.
std::optional<QString> CheminDepose(const QMimeData* donnees)
{
    if (!donnees || !donnees->hasUrls())
        return std::nullopt;
    const QList<QUrl> tUrls = donnees->urls();
    if (tUrls.size() != 1 || !tUrls.constFirst().isLocalFile())
        return std::nullopt;
    const QString sChemin = tUrls.constFirst().toLocalFile();
    if (sChemin.isEmpty() || QFileInfo(sChemin).isDir())
        return std::nullopt;
    return sChemin;
}

// The file is read, never taken: a drop offered only as a move (which the file manager
// would follow by deleting the file) is refused.
std::optional<Qt::DropAction> ActionDeDepot(Qt::DropActions possibles)
{
    if (possibles & Qt::CopyAction)
        return Qt::CopyAction;
    if (possibles & Qt::LinkAction)
        return Qt::LinkAction;
    return std::nullopt;
}

// Accepts the drag or the drop as a copy or a link of one local file, or ignores it; the
// file's path when accepted.
std::optional<QString> Accepte(QDropEvent* e)
{
    const std::optional<Qt::DropAction> action = ActionDeDepot(e->possibleActions());
    const std::optional<QString> sChemin = action ? CheminDepose(e->mimeData()) : std::nullopt;
    if (!sChemin) {
        e->ignore();
        return std::nullopt;
    }
    e->setDropAction(*action);
    e->accept();
    return sChemin;
}

} // namespace

void Depot::Entre(QDragEnterEvent* e)
{
    Accepte(e);
}

void Depot::Depose(QDropEvent* e)
{
    // Opened once the drop has ended: the prompt and the messages are modal, and the file
    // manager waits for the drop's answer.
    if (const std::optional<QString> sChemin = Accepte(e))
        QMetaObject::invokeMethod(fenetre, [this, sChemin] { OuvreFichierDepose(*sChemin); }, Qt::QueuedConnection);
}

void Depot::OuvreFichierDepose(const QString& sChemin)
{
    // The open command runs whole, its prompt first; its dialog answers with the file.
    cdg.DonneChoix(sChemin);
    ouverture.OuvreFichier();
    cdg.OublieChoix();
}
