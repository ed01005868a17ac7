#pragma once

#include <QLabel>

// A window's status line: a label that screen readers take for a notification and are
// told of anew at each text it shows, so that they speak it where the focus is (Orca
// speaks a label's new name only when the label has the focus).
class LigneEtat : public QLabel
{
    Q_OBJECT

public:
    explicit LigneEtat(QWidget* parent = nullptr);

    void Annonce(const QString& s);
};
