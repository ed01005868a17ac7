#include "bench/MesureAnnulation.h"

#include "find/FormRecherche.h"
#include "tests/support/HoteDeTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <thread>

namespace {

constexpr int nRepetitions = 5;

// From the click on « Annuler » until the search has stopped and the dialog answers
// again. The scan is held to a millisecond a block, so that it lasts seconds; the
// progress dialog shows at once.
double Annulation(FormRecherche& form)
{
    QElapsedTimer chrono;
    QTimer pilote;
    QObject::connect(&pilote, &QTimer::timeout, [&] {
        auto* dialogue = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!dialogue || chrono.isValid() || dialogue->value() < 5)
            return;
        chrono.start();
        QTest::mouseClick(dialogue->findChild<QPushButton*>(), Qt::LeftButton);
    });
    pilote.start(5);
    form.Cherche(Sens::Suivant);
    const double d = chrono.isValid() ? double(chrono.nsecsElapsed()) / 1e6 : -1;
    if (!chrono.isValid())
        Signale(QStringLiteral("annulation manquée"));
    return d;
}

} // namespace

void MesureAnnulation(std::span<const std::uint8_t> octets, std::vector<Ligne>& tLignes)
{
    QWidget fenetre;
    HoteDeTest cible;
    cible.vue = octets;
    cible.nCourant = 0;
    FormRecherche form(cible, &fenetre);
    fenetre.show();
    form.show();
    form.txtMotif->setText(QStringLiteral("01"));
    form.nDelaiProgression = 0;
    form.ralenti = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    std::vector<double> t;
    for (int i = 0; i < nRepetitions; ++i)
        t.push_back(Annulation(form));
    const double d = Mediane(t);
    tLignes.push_back({QStringLiteral("« Annuler » during a search of 2 GiB - 1 until the search has stopped"),
                       DureeEtEtendue(t), QStringLiteral("—"), -1, QStringLiteral("≤ 100 ms"), d >= 0 && d <= 100});
}

