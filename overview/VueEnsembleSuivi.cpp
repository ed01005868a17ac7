#include "overview/VueEnsemble.h"

#include "document/Hote.h"
#include "overview/CouleursBlocs.h"
#include "overview/ModeleBlocs.h"
#include "platform/Etiquette.h"
#include "platform/Nombres.h"
#include "platform/TacheDeFond.h"
#include "view/GeometriePage.h"

#include <QAccessible>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

// The frame over one block marks the whole page in sight: blocks hold whole pages.
static_assert(nOctetsMinParBloc % nOctetsParPage == 0);

namespace {

// The bytes of the blocks that the ranges touch: what their update reads.
std::int64_t OctetsDesBlocs(const GeometrieBlocs& g, const std::vector<Plage>& tPlages)
{
    std::int64_t n = 0;
    for (const Plage& p : tPlages)
        if (p.n > 0)
            n += (g.BlocDe(p.Fin() - 1) - g.BlocDe(p.debut) + 1) * g.nOctetsParBloc;
    return n;
}

} // namespace

void VueEnsemble::RelieEvenements()
{
    connect(&hote.Doc(), &Document::VaChanger, this, &VueEnsemble::AvantChangement);
    connect(&hote.Doc(), &Document::OctetsChanges, this, &VueEnsemble::ApresChangement);
    connect(&hote.Doc(), &Document::Recharge, this, &VueEnsemble::ApresOuverture);
    connect(&hote, &Hote::CelluleChangee, this, &VueEnsemble::Suit);
    connect(picCarte, &ImageBlocs::BlocChoisi, this, &VueEnsemble::Choisit);
    // A row of the table shows its block, once a block is framed: the row that the table
    // makes current as it takes the focus, while the current cell shows no byte, moves nothing.
    connect(tblBlocs->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && picCarte->BlocMarque() >= 0)
            Choisit(i.row());
    });
    connect(cmdAnnuler, &QPushButton::clicked, this, &VueEnsemble::Annule);
    connect(tache, &TacheDeFond::Avance, this, [this](qint64 nFaits, qint64 nTotal) {
        barProgression->setValue(nTotal > 0 ? int(std::min<qint64>(1000, nFaits * 1000 / nTotal)) : 1000);
    });
}

void VueEnsemble::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (bToutARefaire || !tPlages.empty())
        Lance();
}

void VueEnsemble::hideEvent(QHideEvent* e)
{
    // Hidden, it follows nothing: the work stops, and the map is made again as it shows.
    tache->Annule();
    bToutARefaire = true;
    tPlages.clear();
    cmdAnnuler->setEnabled(false);
    QDialog::hideEvent(e);
}

void VueEnsemble::Annule()
{
    if (!tache->EnCours())
        return;
    tache->Annule();
    cmdAnnuler->setEnabled(false);
    lblEtat->setCaption(QStringLiteral("Calcul annulé."));
}

bool VueEnsemble::Calcule() const
{
    return tache->EnCours();
}

void VueEnsemble::AvantChangement()
{
    if (!tache->EnCours())
        return;
    tache->Annule();
    // A change that changes no byte tells nothing after: the work owed starts again once
    // the change is over.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !tache->EnCours() && (bToutARefaire || !tPlages.empty()))
            Lance();
    });
}

void VueEnsemble::ApresChangement(std::int32_t debut, std::int32_t n)
{
    if (!isVisible())
        return;
    tPlages.push_back({debut, n});
    Lance();
}

void VueEnsemble::ApresOuverture()
{
    bToutARefaire = true;
    tPlages.clear();
    if (isVisible())
        Lance();
}

void VueEnsemble::Lance()
{
    const std::span<const std::uint8_t> octets = hote.Octets();
    const auto nTaille = std::int64_t(octets.size());
    const bool bTout = bToutARefaire || !carte || carte->Geometrie().nTaille != nTaille;
    const ImageCarte image = bTout ? ChoisitImage(nTaille, nPixelsImage) : ImageCarte{carte->Geometrie(), nCote};
    const auto resultat = bTout ? std::make_shared<CarteBlocs>(image.geometrie) : std::make_shared<CarteBlocs>(*carte);
    const std::vector<Plage> tFaites = tPlages;
    cmdAnnuler->setEnabled(true);
    barProgression->setValue(0);
    lblEtat->setCaption(QStringLiteral("Calcul en cours..."));
    tache->Lance(bTout ? nTaille : OctetsDesBlocs(image.geometrie, tFaites),
                 [=](const std::atomic<bool>& arret, std::atomic<std::int64_t>& faits) {
                     if (bTout)
                         resultat->Calcule(octets, {&arret, &faits});
                     else
                         resultat->MetAJour(octets, tFaites, {&arret, &faits});
                 },
                 [this, resultat, image] {
                     bToutARefaire = false;
                     tPlages.clear();
                     Affiche(resultat, image.nCote);
                 });
}

void VueEnsemble::Affiche(std::shared_ptr<const CarteBlocs> nouvelle, int nNouveauCote)
{
    carte = std::move(nouvelle);
    nCote = nNouveauCote;
    picCarte->Marque(-1);
    picCarte->Montre(carte, nCote);
    modele->Montre(carte);
    cmdAnnuler->setEnabled(false);
    const GeometrieBlocs& g = carte->Geometrie();
    lblEtat->setCaption(QStringLiteral("%1 blocs de %2 octets")
                            .arg(GroupeChiffres(g.nBlocs), GroupeChiffres(g.nOctetsParBloc)));
    Suit(hote.OffsetCourant().value_or(-1));
}

void VueEnsemble::Suit(std::int32_t offset)
{
    // Hidden, the window follows nothing: its table's moves would still reach a screen
    // reader as news of a window no one sees. Shown again, it computes and follows anew.
    if (!isVisible() || !carte || offset < 0 || offset >= carte->Geometrie().nTaille)
        return;
    const std::int64_t k = carte->Geometrie().BlocDe(offset);
    picCarte->Marque(k);
    DecritBlocMarque();
    if (tblBlocs->currentIndex().row() != k)
        tblBlocs->setCurrentIndex(modele->index(int(k), 0));
}

void VueEnsemble::Choisit(std::int64_t nBloc)
{
    if (!carte || nBloc < 0 || nBloc >= carte->Geometrie().nBlocs || nBloc == picCarte->BlocMarque())
        return;
    hote.MontreOffset(std::int32_t(carte->Geometrie().Debut(nBloc)));
    AnnonceLigne();
}

void VueEnsemble::AnnonceLigne()
{
    // The grid's new page tells its own cells' focus just after the table's row did: a
    // screen reader keeps the latest of such news and drops the row. The row is told again.
    if (!QAccessible::isActive() || !tblBlocs->hasFocus() || !tblBlocs->currentIndex().isValid())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(tblBlocs);
    if (!table || !table->tableInterface())
        return;
    if (QAccessibleInterface* cellule = table->tableInterface()->cellAt(tblBlocs->currentIndex().row(), 0)) {
        QAccessibleEvent evenement(cellule, QAccessible::Focus);
        QAccessible::updateAccessibility(&evenement);
    }
}

void VueEnsemble::DecritBlocMarque()
{
    const std::int64_t k = picCarte->BlocMarque();
    const QModelIndex i = modele->index(int(k), 0);
    picCarte->setAccessibleDescription(QStringLiteral("%1, %2, entropie %3")
                                           .arg(i.data().toString(), i.siblingAtColumn(ModeleBlocs::Genre).data().toString(),
                                                i.siblingAtColumn(ModeleBlocs::Entropie).data().toString()));
}
