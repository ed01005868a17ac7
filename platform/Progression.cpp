#include "platform/Progression.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

constexpr int nPas = 100;

} // namespace

Progression::Progression(QWidget* parent, const QString& sTexte, int nDelai)
    : parent(parent), sTexte(sTexte), nDelai(nDelai)
{
    chrono.start();
}

Progression::~Progression() = default;

bool Progression::Avance(qint64 nFaits, qint64 nTotal)
{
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
        dialogue->setCancelButton(nullptr);
}

void Progression::Termine()
{
    dialogue.reset();
}

void Progression::Montre()
{
    dialogue = std::make_unique<QProgressDialog>(sTexte, bAnnulable ? QStringLiteral("Annuler") : QString(), 0, nPas,
                                                 parent);
    dialogue->setWindowTitle(QStringLiteral("Byteloupe"));
    dialogue->setWindowModality(Qt::WindowModal);
    // Shown now and kept until the work ends, whatever the value says.
    dialogue->setMinimumDuration(0);
    dialogue->setAutoReset(false);
    dialogue->setAutoClose(false);
    dialogue->show();
}
