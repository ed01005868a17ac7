#include "strings/FenetreChaines.h"

#include "document/Hote.h"
#include "platform/Etiquette.h"
#include "platform/LigneEtat.h"
#include "platform/Nombres.h"
#include "strings/BalayageChaines.h"
#include "strings/FiltreChaines.h"
#include "strings/ModeleChaines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>

// How the window « Chaînes » follows the document and its own settings: its scans and
// filters on the worker, their progress and cancelling, and the row kept across them.

namespace {

// « 1 chaîne », « 12 345 chaînes », « 3 sur 12 345 chaînes »: French takes the singular
// below 2.
QString TexteNombre(std::int64_t nMontrees, std::int64_t nTotal, bool bFiltre)
{
    const QString sNom = nTotal < 2 ? QStringLiteral("chaîne") : QStringLiteral("chaînes");
    if (!bFiltre)
        return QStringLiteral("%1 %2").arg(GroupeChiffres(nTotal), sNom);
    return QStringLiteral("%1 sur %2 %3").arg(GroupeChiffres(nMontrees), GroupeChiffres(nTotal), sNom);
}

} // namespace

void FenetreChaines::RelieDocument()
{
    // Before any byte changes or an open replaces them, the scan or filter stops, at
    // once; the change starts the next scan after the pause, an open at once.
    connect(&hote.Doc(), &Document::VaChanger, this, &FenetreChaines::Interrompt);
    connect(&hote.Doc(), &Document::OctetsChanges, this, [this] { Attend(true); });
    connect(&hote.Doc(), &Document::Recharge, this, [this] {
        // The runs listed were of bytes that are gone.
        Oublie();
        if (isVisible())
            Balaye();
    });
}

void FenetreChaines::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Balaye();
}

void FenetreChaines::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    pause.stop();
    tache.Annule();
    phase = Phase::Aucune;
    bBalayageAttendu = false;
    Oublie();
}

void FenetreChaines::Interrompt()
{
    if (!tache.EnCours())
        return;
    tache.Annule();
    phase = Phase::Aucune;
    Attend(true);
}

void FenetreChaines::Attend(bool bBalayage)
{
    if (!isVisible())
        return;
    bBalayageAttendu = bBalayageAttendu || bBalayage;
    pause.start(nPause);
    ActiveBoutons();
}

void FenetreChaines::Reprend()
{
    if (!isVisible())
        return;
    if (bBalayageAttendu || (!tChaines && phase != Phase::Balayage))
        Balaye();
    // A scan going on filters its list with the filter's text as it ends.
    else if (phase != Phase::Balayage)
        Filtre(PlaceCourante());
}

void FenetreChaines::Balaye()
{
    pause.stop();
    bBalayageAttendu = false;
    const std::span<const std::uint8_t> octets = hote.Octets();
    const ReglesChaines regles{txtLongueur->value(), chkUtf16->isChecked()};
    auto resultat = std::make_shared<std::optional<std::vector<Chaine>>>();
    phase = Phase::Balayage;
    MontreAvance(0, 1);
    tache.Lance(
        static_cast<std::int64_t>(octets.size()),
        [octets, regles, resultat](const std::atomic<bool>& arret, std::atomic<std::int64_t>& faits) {
            *resultat = ListeChaines(octets, regles, {&arret, &faits});
        },
        [this, octets, resultat] {
            if (*resultat)
                MontreListe(octets, std::make_shared<const std::vector<Chaine>>(std::move(**resultat)));
        });
    ActiveBoutons();
}

void FenetreChaines::MontreListe(std::span<const std::uint8_t> octets, std::shared_ptr<const std::vector<Chaine>> t)
{
    const Place place = PlaceCourante();
    octetsListes = octets;
    tChaines = std::move(t);
    modele->Montre(octetsListes, tChaines);
    Filtre(place);
}

void FenetreChaines::Filtre(Place place)
{
    pause.stop();
    const QString sFiltre = txtFiltre->text();
    if (sFiltre.isEmpty() || !tChaines) {
        tache.Annule();
        modele->Filtre(nullptr);
        FinitListe(place);
        return;
    }
    auto resultat = std::make_shared<std::optional<std::vector<std::uint32_t>>>();
    phase = Phase::Filtrage;
    MontreAvance(0, 1);
    tache.Lance(
        static_cast<std::int64_t>(tChaines->size()),
        [octets = octetsListes, t = tChaines, sFiltre, resultat](const std::atomic<bool>& arret,
                                                               std::atomic<std::int64_t>& faits) {
            *resultat = FiltreChaines(octets, *t, sFiltre, {&arret, &faits});
        },
        [this, place, resultat] {
            if (!*resultat)
                return;
            modele->Filtre(std::make_shared<const std::vector<std::uint32_t>>(std::move(**resultat)));
            FinitListe(place);
        });
    ActiveBoutons();
}

void FenetreChaines::FinitListe(Place place)
{
    phase = Phase::Aucune;
    if (modele->rowCount() > 0) {
        const int nLigne = place.nOffset < 0 ? 0 : LigneDOffset(place.nOffset);
        const QModelIndex i = modele->index(nLigne, place.nColonne);
        tbl->setCurrentIndex(i);
        tbl->scrollTo(i);
    }
    barre->setValue(nPasAvance);
    lblEtat->setCaption(QString());
    MontreNombre();
    ActiveBoutons();
}

void FenetreChaines::Oublie()
{
    octetsListes = {};
    tChaines.reset();
    modele->Montre({}, nullptr);
    RenouvelleEnteteDeLignes();
}

void FenetreChaines::Annule()
{
    if (!Travaille())
        return;
    pause.stop();
    tache.Annule();
    phase = Phase::Aucune;
    bBalayageAttendu = false;
    barre->reset();
    lblEtat->setCaption(QStringLiteral("Recherche annulée."));
    MontreNombre();
    ActiveBoutons();
}

bool FenetreChaines::Travaille() const
{
    return tache.EnCours() || pause.isActive();
}

void FenetreChaines::VaALaChaine()
{
    const QModelIndex i = tbl->currentIndex();
    if (!i.isValid() || i.row() >= modele->rowCount())
        return;
    const Chaine& chaine = modele->ChaineDeLigne(i.row());
    if (chaine.Offset() + chaine.Longueur() > static_cast<std::int64_t>(hote.Octets().size()))
        return;
    hote.Selectionne(Plage{static_cast<std::int32_t>(chaine.Offset()), static_cast<std::int32_t>(chaine.Longueur())});
}

void FenetreChaines::MontreAvance(qint64 nFaits, qint64 nTotal)
{
    const int nPas = nTotal > 0 ? static_cast<int>(nFaits * nPasAvance / nTotal) : 0;
    barre->setValue(nPas);
    const QString sQuoi = phase == Phase::Filtrage ? QStringLiteral("Filtrage") : QStringLiteral("Recherche");
    lblEtat->setCaption(QStringLiteral("%1 en cours : %2\u202F%").arg(sQuoi).arg(nPas / 10));
}

void FenetreChaines::MontreNombre()
{
    const QString s = TexteNombre(modele->rowCount(), modele->NombreTotal(), !txtFiltre->text().isEmpty());
    // Heard where the focus is while this window is the active one, not over the grid's.
    if (isActiveWindow())
        lblNombre->Annonce(s);
    else
        lblNombre->setText(s);
}

void FenetreChaines::ActiveBoutons()
{
    cmdAller->setEnabled(tbl->currentIndex().isValid());
    cmdAnnuler->setEnabled(Travaille());
}

FenetreChaines::Place FenetreChaines::PlaceCourante() const
{
    const QModelIndex i = tbl->currentIndex();
    if (!i.isValid() || i.row() >= modele->rowCount())
        return {};
    return {modele->ChaineDeLigne(i.row()).Offset(), i.column()};
}

int FenetreChaines::LigneDOffset(std::int64_t nOffset) const
{
    const auto lignes = std::views::iota(0, modele->rowCount());
    const auto it = std::ranges::partition_point(
        lignes, [&](int l) { return modele->ChaineDeLigne(l).Offset() < nOffset; });
    return std::min(static_cast<int>(it - lignes.begin()), modele->rowCount() - 1);
}
