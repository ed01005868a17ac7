#include "tests/support/AnnulationProgression.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

bool AnnuleLaProgressionPendant(const std::function<void()>& action)
{
    bool bAnnule = false;
    QTimer pilote;
    QObject::connect(&pilote, &QTimer::timeout, [&] {
        auto* progression = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!progression || bAnnule)
            return;
        bAnnule = true;
        QTest::mouseClick(progression->findChild<QPushButton*>(), Qt::LeftButton);
    });
    pilote.start(5);
    action();
    return bAnnule;
}
