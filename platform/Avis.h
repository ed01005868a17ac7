#pragma once

#include "platform/LigneEtat.h"

#include <QTimer>

class QAbstractItemView;

// A short notice beside a list's current cell, over the window, gone after a few seconds
// or at the next notice: what a command did where the user looks. A notification for
// screen readers (as LigneEtat), spoken as it shows.
class Avis : public LigneEtat
{
    Q_OBJECT

public:
    explicit Avis(QWidget* fenetre);

    // Shows s right of the current cell of vue, or left of it where the right has no room.
    void MontreACote(QAbstractItemView& vue, const QString& s);

    // How long a notice stays, in milliseconds.
    static constexpr int nDuree = 4000;

private:
    QTimer minuterie;
};
