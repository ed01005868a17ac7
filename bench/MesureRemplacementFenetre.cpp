#include "bench/MesureRemplacement.h"

#include "app/Form1.h"
#include "bench/Systeme.h"
#include "find/CommandesRecherche.h"
#include "find/FormRecherche.h"
#include "platform/LigneEtat.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

constexpr int nRepetitions = 3;

bool EcritFichier(const QString& sChemin)
{
    const std::vector<std::uint8_t> t = TamponDeRemplacement();
    QFile fichier(sChemin);
    return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && fichier.write(reinterpret_cast<const char*>(t.data()), qint64(t.size())) == qint64(t.size());
}

} // namespace

void MesureRemplacementFenetre(const QString& sDossier, std::vector<Ligne>& tLignes)
{
    const QString sChemin = sDossier + QStringLiteral("/remplacement.bin");
    if (!EcritFichier(sChemin)) {
        Signale(QStringLiteral("remplacement : le fichier n'a pas pu être écrit"));
        return;
    }
    auto fenetre = std::make_unique<FenetreDeTest>();
    Form1& form = fenetre->form;
    OuvreParLeMenu(form, fenetre->plateforme, sChemin);
    form.recherche->Ouvre();
    auto* d = form.findChild<FormRecherche*>();
    d->optHexa->setChecked(true);
    d->txtMotif->setText(sMotifRemplace);
    d->txtRemplacement->setText(sRemplacementMesure);
    const QString sCompte = d->lblEtat->text();
    std::vector<double> tCompte, tRemplace, tAnnule, tRetablit;
    qint64 nMemoire = -1;
    for (int i = 0; i < nRepetitions; ++i) {
        tCompte.push_back(Chronometre([&] { QTest::mouseClick(d->cmdCompter, Qt::LeftButton); }));
        QCoreApplication::processEvents();
        RemetPicAZero();
        const qint64 nAvant = Pic();
        tRemplace.push_back(Chronometre([&] { QTest::mouseClick(d->cmdToutRemplacer, Qt::LeftButton); }));
        nMemoire = Pic() - nAvant;
        if (!d->lblEtat->text().endsWith(QStringLiteral(" occurrences remplacées.")))
            Signale(QStringLiteral("remplacement : ") + d->lblEtat->text());
        QCoreApplication::processEvents();
        tAnnule.push_back(Chronometre([&] { form.Annule(); }));
        QCoreApplication::processEvents();
        tRetablit.push_back(Chronometre([&] { form.Retablit(); }));
        QCoreApplication::processEvents();
        form.Annule();
        QCoreApplication::processEvents();
    }
    const double dCompte = Mediane(tCompte);
    const auto ligne = [&](const QString& sQuoi, const std::vector<double>& t) {
        const double dt = Mediane(t);
        tLignes.push_back({sQuoi, Duree(dt), QStringLiteral("« Compter » in the window: ") + Duree(dCompte),
                           Ratio(dt, dCompte), QString(), true});
    };
    ligne(QStringLiteral("« Tout remplacer » through the window, 4 M matches in 1 GiB: found, one step, shown"),
          tRemplace);
    ligne(QStringLiteral("its undo"), tAnnule);
    ligne(QStringLiteral("its redo"), tRetablit);
    tLignes.push_back({QStringLiteral("memory of that step and its marks (peak growth)"), Mio(nMemoire),
                       QStringLiteral("the matches' bytes: ") + Mio(qint64(4) * (qint64(1) << 30) / 256), -1,
                       QString(), true});
    fenetre.reset();
    QFile::remove(sChemin);
}
