#include "platform/Progression.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressDialog>

namespace {

constexpr int nPas = 100;

// Keeps a dialog whose work can no longer be cancelled on screen: Échap and the close
// box would only hide it, and leave the window behind it open to input during the work.
class SansFermeture : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(objet, e);
    }
};

void InterditFermeture(QProgressDialog& dialogue)
{
    dialogue.setCancelButton(nullptr);
    dialogue.installEventFilter(new SansFermeture(&dialogue));
}

} // namespace

Progression::Progression(QWidget* parent, const QString& sTexte, int nDelai)
    : parent(parent), sTexte(sTexte), nDelai(nDelai)
{
    chrono.start();
}

Progression::~Progression() = default;

bool Progression::Avance(qint64 nFaits, qint64 nTotal)
{
    // Cancelled work may still report while it stops (each reading thread ends the block
    // it is in): the dialog that « Annuler » took away is not shown again, and the window,
    // no longer behind it, repaints but takes no input until the work has ended.
    if (bAnnulee) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return false;
    }
    if (!dialogue) {
        if (chrono.elapsed() < nDelai)
            return true;
        Montre();
    }
    // Whole percents: the bar repaints at most a hundred times, however many blocks.
    dialogue->setValue(nTotal > 0 ? static_cast<int>(nFaits * nPas / nTotal) : nPas);
    QCoreApplication::processEvents();
    bAnnulee = bAnnulable && (bAnnulee || dialogue->wasCanceled());
    return !bAnnulee;
}

std::function<bool(qint64, qint64)> Progression::Suivi()
{
    return [this](qint64 nFaits, qint64 nTotal) { return Avance(nFaits, nTotal); };
}

void Progression::InterditAnnulation()
{
    bAnnulable = false;
    bAnnulee = false;
    if (dialogue)
        InterditFermeture(*dialogue);
}

void Progression::Termine()
{
    dialogue.reset();
}

void Progression::Montre()
{
    dialogue = std::make_unique<QProgressDialog>(sTexte, QStringLiteral("Annuler"), 0, nPas, parent);
    if (!bAnnulable)
        InterditFermeture(*dialogue);
    dialogue->setWindowTitle(QStringLiteral("Byteloupe"));
    dialogue->setWindowModality(Qt::WindowModal);
    // Shown now and kept until the work ends, whatever the value says.
    dialogue->setMinimumDuration(0);
    dialogue->setAutoReset(false);
    dialogue->setAutoClose(false);
    dialogue->show();
}
