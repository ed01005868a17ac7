#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// The progress of long work done block by block on the user-interface thread. Work that
// ends within nDelai milliseconds shows nothing; past that, a window-modal dialog over
// parent shows how far the work has come, with « Annuler », and after each block the
// events waiting are handled so that the dialog paints and answers.
class Progression
{
public:
    Progression(QWidget* parent, const QString& sTexte, int nDelai);
    ~Progression();
    Progression(const Progression&) = delete;
    Progression& operator=(const Progression&) = delete;

    // Reports nFaits of nTotal done; false once the user has cancelled.
    bool Avance(qint64 nFaits, qint64 nTotal);
    // Avance, as the block loops of files/ take it.
    std::function<bool(qint64, qint64)> Suivi();
    // From now on the work cannot be undone: « Annuler » goes, and a cancel asked for
    // before is no longer heard.
    void InterditAnnulation();
    // Takes the dialog away, so that a message can follow; Annulee still answers.
    void Termine();
    bool Annulee() const { return bAnnulee; }

private:
    void Montre();

    QWidget* parent;
    QString sTexte;
    int nDelai;
    QElapsedTimer chrono;
    std::unique_ptr<QProgressDialog> dialogue;
    bool bAnnulee = false;
    bool bAnnulable = true;
};
