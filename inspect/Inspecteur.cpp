#include "inspect/Inspecteur.h"

#include "document/Hote.h"
#include "document/ValeursHexa.h"
#include "inspect/ApparenceTableau.h"
#include "inspect/Encodage.h"
#include "inspect/ModeleInspecteur.h"
#include "platform/Apparence.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Nombres.h"
#include "platform/Plateforme.h"
#include "platform/Twips.h"

#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int nLargeurClient = 10350;
constexpr int nHauteurClient = 6255;
// Rows as high as the grid's; the names of the readings and their longest texts
// (« 9999-12-31 23:59:59,9999999 ») in the program's 8-pixel characters.
constexpr int nHauteurLigne = 17;
constexpr int nLargeurNoms = 200;
constexpr int nLargeurValeurs = 232;

// More than one byte selected: how many, from where to where; the offsets with no zeros
// in front, so that the longest text fits the line beside the inspected offset.
QString TexteSelection(std::optional<Plage> plage)
{
    if (!plage || plage->n < 2)
        return {};
    return QStringLiteral("Sélection : %1 octets, de %2 à %3")
        .arg(GroupeChiffres(plage->n), HexaFixe(plage->debut, 1), HexaFixe(plage->Fin() - 1, 1));
}

} // namespace

Inspecteur::Inspecteur(Hote& hote, QWidget* parent) : QDialog(parent), hote(hote), modele(new ModeleInspecteur(this))
{
    ConstruitFenetre();
    RelieEvenements();
}

void Inspecteur::ConstruitFenetre()
{
    Frame1 = HabilleFenetreOutil(this, QStringLiteral("Inspecteur"), QStringLiteral("Inspecteur"),
                                 QSize(nLargeurClient, nHauteurClient), QRect(60, 30, 10230, 6165));
    Label1 = new Etiquette(QStringLiteral("Offset de la cellule"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(PixelsDeTwips(120), PixelsDeTwips(240));
    lblOffset = new Etiquette(QString(), Frame1);
    lblOffset->setObjectName(QStringLiteral("lblOffset"));
    lblOffset->move(PixelsDeTwips(2820), PixelsDeTwips(240));
    lblOffset->setForeColor(couleurs::Offset);
    lblOffset->setLegende(Label1);
    lblSelection = new Etiquette(QString(), Frame1);
    lblSelection->setObjectName(QStringLiteral("lblSelection"));
    lblSelection->move(PixelsDeTwips(4020), PixelsDeTwips(240));
    ConstruitTableau();
    cmdAller = new QPushButton(QStringLiteral("Aller à cette valeur"), Frame1);
    cmdAller->setObjectName(QStringLiteral("cmdAller"));
    cmdAller->setGeometry(RectDeTwips(7410, 5655, 2700, 375));
    // Enter in the table goes to the value of its current cell.
    cmdAller->setDefault(true);
    setTabOrder(tbl, cmdAller);
    tbl->setFocus();
}

void Inspecteur::ConstruitTableau()
{
    tbl = new QTableView(Frame1);
    tbl->setObjectName(QStringLiteral("tbl"));
    tbl->setAccessibleName(QStringLiteral("Valeurs des octets"));
    tbl->setModel(modele);
    tbl->setGeometry(RectDeTwips(120, 600, 9990, 4905));
    PrepareTableFixe(tbl, QAbstractItemView::SelectItems, nLargeurNoms, nLargeurValeurs, nHauteurLigne);
    // F2 or a typed character edits a number; Enter, with no field open, is « Aller à
    // cette valeur ».
    tbl->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    tbl->setItemDelegate(new DelegueValeur(tbl));
    for (int l = 0; l < modele->rowCount(); ++l) {
        if (!DependDuBoutisme(modele->InterpretationDeLigne(l)))
            tbl->setSpan(l, 0, 1, ModeleInspecteur::nColonnes);
    }
    tbl->setCurrentIndex(modele->index(0, 0));
}

void Inspecteur::RelieEvenements()
{
    connect(cmdAller, &QPushButton::clicked, this, &Inspecteur::VaAValeur);
    connect(tbl, &QAbstractItemView::doubleClicked, this, &Inspecteur::VaAValeur);
    connect(tbl->selectionModel(), &QItemSelectionModel::currentChanged, this, &Inspecteur::ActiveAller);
    // Once the field has closed: a refusal's message box would otherwise take the focus
    // from a field still open.
    connect(modele, &ModeleInspecteur::ValeurSaisie, this, &Inspecteur::EcritValeur, Qt::QueuedConnection);
    connect(&hote, &Hote::SelectionChangee, this, &Inspecteur::AfficheSelection);
    // The moves of the current cell, a page shown, bytes changed by an edit, an undo or
    // a paste, another file: each reads the at most 8 bytes again.
    connect(&hote, &Hote::CelluleChangee, this, &Inspecteur::Actualise);
    connect(&hote.Doc(), &Document::OctetsChanges, this, &Inspecteur::Actualise);
    connect(&hote.Doc(), &Document::Recharge, this, &Inspecteur::Actualise);
}

void Inspecteur::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Actualise();
}

void Inspecteur::Actualise()
{
    if (!isVisible())
        return;
    const std::span<const std::uint8_t> tDocument = hote.Octets();
    const std::optional<std::int32_t> offset = hote.OffsetCourant();
    if (offset && *offset >= 0 && static_cast<std::size_t>(*offset) < tDocument.size()) {
        const std::size_t nReste = tDocument.size() - static_cast<std::size_t>(*offset);
        modele->Montre(tDocument.subspan(static_cast<std::size_t>(*offset), std::min(nReste, nOctetsInspectes)));
        lblOffset->setCaption(HexaFixe(*offset, 8));
    } else {
        modele->Montre(std::nullopt);
        lblOffset->setCaption(QString());
    }
    ActiveAller();
    AfficheSelection();
    AnnonceCellule();
}

void Inspecteur::AfficheSelection()
{
    if (!isVisible())
        return;
    const QString sSelection = TexteSelection(hote.PlageSelection());
    lblSelection->setCaption(sSelection);
    // Heard with the table as it gets the focus.
    tbl->setAccessibleDescription(sSelection);
}

void Inspecteur::ActiveAller()
{
    cmdAller->setEnabled(modele->ValeurPositive(tbl->currentIndex()).has_value());
}

void Inspecteur::AnnonceCellule()
{
    // A screen reader on the table hears its current cell's new value, as it would on
    // moving to it: the cell is named by its text.
    if (!QAccessible::isActive() || !tbl->hasFocus() || !tbl->currentIndex().isValid())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(tbl);
    if (!table || !table->tableInterface())
        return;
    const QModelIndex i = tbl->currentIndex();
    if (QAccessibleInterface* cellule = table->tableInterface()->cellAt(i.row(), i.column())) {
        QAccessibleEvent evenement(cellule, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&evenement);
    }
}

void Inspecteur::VaAValeur()
{
    const std::optional<std::uint64_t> valeur = modele->ValeurPositive(tbl->currentIndex());
    if (!valeur)
        return;
    if (*valeur >= hote.Octets().size()) {
        hote.Messages().MontreErreur(this, QStringLiteral("Offset hors du fichier."), QStringLiteral("Inspecteur"));
        return;
    }
    hote.MontreOffset(static_cast<std::int32_t>(*valeur));
}

void Inspecteur::EcritValeur(int ligne, int colonne, const QString& sTexte)
{
    const std::span<const std::uint8_t> tDocument = hote.Octets();
    const std::optional<std::int32_t> offset = hote.OffsetCourant();
    if (!offset || *offset < 0 || static_cast<std::size_t>(*offset) >= tDocument.size())
        return;
    const std::size_t nDebut = static_cast<std::size_t>(*offset);
    const EncodageValeur valeur = EncodeValeur(modele->InterpretationDeLigne(ligne), sTexte,
                                               ModeleInspecteur::BoutismeDeColonne(colonne), tDocument.size() - nDebut);
    if (!valeur.Lu()) {
        hote.Messages().MontreErreur(this, valeur.sRaison, QStringLiteral("Inspecteur"));
        return;
    }
    // The same bytes again change nothing, and make no undo step.
    if (std::ranges::equal(valeur.tOctets, tDocument.subspan(nDebut, valeur.tOctets.size())))
        return;
    const Plage plage{*offset, static_cast<std::int32_t>(valeur.tOctets.size())};
    hote.Ecrit({&plage, 1}, valeur.tOctets);
}
