#include "inspect/Inspecteur.h"

#include "document/Hote.h"
#include "document/ValeursHexa.h"
#include "platform/Apparence.h"
#include "inspect/ModeleInspecteur.h"
#include "platform/ApparenceGrille.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Plateforme.h"
#include "platform/Twips.h"

#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int nLargeurClient = 10350;
constexpr int nHauteurClient = 6000;
// Rows as high as the grid's; the names of the readings and their longest texts
// (« 9999-12-31 23:59:59,9999999 ») in the program's 8-pixel characters.
constexpr int nHauteurLigne = 17;
constexpr int nLargeurNoms = 200;
constexpr int nLargeurValeurs = 232;

} // namespace

Inspecteur::Inspecteur(Hote& hote, QWidget* parent) : QDialog(parent), hote(hote), modele(new ModeleInspecteur(this))
{
    ConstruitFenetre();
    RelieEvenements();
}

void Inspecteur::ConstruitFenetre()
{
    setObjectName(QStringLiteral("Inspecteur"));
    setWindowTitle(QStringLiteral("Inspecteur"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(IconeProgramme());
    setFixedSize(PixelsDeTwips(nLargeurClient), PixelsDeTwips(nHauteurClient));
    setFont(PoliceFixe());
    AppliqueFond(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(RectDeTwips(60, 30, 10230, 5910));
    if (QStyle* style = NouveauStyleDeCadre(this))
        Frame1->setStyle(style);
    Label1 = new Etiquette(QStringLiteral("Offset de la cellule"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(PixelsDeTwips(120), PixelsDeTwips(240));
    lblOffset = new Etiquette(QString(), Frame1);
    lblOffset->setObjectName(QStringLiteral("lblOffset"));
    lblOffset->move(PixelsDeTwips(2820), PixelsDeTwips(240));
    lblOffset->setForeColor(couleurs::Offset);
    lblOffset->setLegende(Label1);
    ConstruitTableau();
    cmdAller = new QPushButton(QStringLiteral("Aller à cette valeur"), Frame1);
    cmdAller->setObjectName(QStringLiteral("cmdAller"));
    cmdAller->setGeometry(RectDeTwips(7410, 5400, 2700, 375));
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
    tbl->setGeometry(RectDeTwips(120, 600, 9990, 4650));
    tbl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl->setSelectionMode(QAbstractItemView::SingleSelection);
    tbl->setSelectionBehavior(QAbstractItemView::SelectItems);
    tbl->setTabKeyNavigation(false);
    tbl->setWordWrap(false);
    tbl->setCornerButtonEnabled(false);
    tbl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tbl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FixeEntete(tbl->horizontalHeader(), nLargeurValeurs);
    FixeEntete(tbl->verticalHeader(), nHauteurLigne);
    tbl->horizontalHeader()->setFixedHeight(nHauteurLigne);
    tbl->verticalHeader()->setFixedWidth(nLargeurNoms);
    HabilleCommeLaGrille(tbl);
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
    AnnonceCellule();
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
