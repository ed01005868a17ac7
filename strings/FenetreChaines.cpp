#include "strings/FenetreChaines.h"

#include "document/Hote.h"
#include "platform/Apparence.h"
#include "platform/ApparenceGrille.h"
#include "platform/Etiquette.h"
#include "platform/LigneEtat.h"
#include "platform/Twips.h"
#include "strings/ModeleChaines.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {

constexpr int nLargeurClient = 10350;
constexpr int nHauteurClient = 7200;
// Rows as high as the grid's; 8 digits, « Longueur » and « UTF-16LE » in the program's
// 8-pixel characters, the text taking the rest.
constexpr int nHauteurLigne = 17;
constexpr int nLargeurColonne = 8 * 8 + 10;
// The longest run asked for: longer ones are rare enough to find without this window.
constexpr int nLongueurMax = 4096;
// As long a filter as a search's pattern.
constexpr int nFiltreMax = 256;

} // namespace

FenetreChaines::FenetreChaines(Hote& hote, QWidget* parent)
    : QDialog(parent), hote(hote), modele(new ModeleChaines(this))
{
    pause.setSingleShot(true);
    ConstruitFenetre();
    RelieEvenements();
    RelieDocument();
}

// The thread ends before the bytes it reads can go.
FenetreChaines::~FenetreChaines() { tache.Annule(); }

void FenetreChaines::ConstruitFenetre()
{
    setObjectName(QStringLiteral("FenetreChaines"));
    setWindowTitle(QStringLiteral("Chaînes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(IconeProgramme());
    setFixedSize(PixelsDeTwips(nLargeurClient), PixelsDeTwips(nHauteurClient));
    setFont(PoliceFixe());
    AppliqueFond(this);
    Frame1 = Nomme(new QGroupBox(this), "Frame1", RectDeTwips(60, 30, 10230, 7110));
    if (QStyle* style = NouveauStyleDeCadre(this))
        Frame1->setStyle(style);
    ConstruitReglages();
    ConstruitTableau();
    ConstruitBas();
    setTabOrder(txtLongueur, chkUtf16);
    setTabOrder(chkUtf16, txtFiltre);
    setTabOrder(txtFiltre, tbl);
    setTabOrder(tbl, cmdAller);
    setTabOrder(cmdAller, cmdAnnuler);
    tbl->setFocus();
}

void FenetreChaines::ConstruitReglages()
{
    lblLongueur = Nomme(new QLabel(QStringLiteral("Longueur minimale :"), Frame1), "lblLongueur",
                        RectDeTwips(120, 285, 2340, 255));
    txtLongueur = Nomme(new QSpinBox(Frame1), "txtLongueur", RectDeTwips(2520, 240, 1080, 345));
    txtLongueur->setRange(1, nLongueurMax);
    txtLongueur->setValue(ReglesChaines{}.nMin);
    txtLongueur->setAccessibleName(QStringLiteral("Longueur minimale"));
    AppliqueTexteDeChamp(txtLongueur);
    lblLongueur->setBuddy(txtLongueur);
    chkUtf16 = Nomme(new QCheckBox(QStringLiteral("UTF-16LE aussi"), Frame1), "chkUtf16",
                     RectDeTwips(3840, 270, 2700, 285));
    lblFiltre = Nomme(new QLabel(QStringLiteral("Filtre :"), Frame1), "lblFiltre", RectDeTwips(120, 735, 2340, 255));
    txtFiltre = Nomme(new QLineEdit(Frame1), "txtFiltre", RectDeTwips(2520, 690, 7590, 345));
    txtFiltre->setMaxLength(nFiltreMax);
    txtFiltre->setAccessibleName(QStringLiteral("Filtre"));
    AppliqueTexteDeChamp(txtFiltre);
    lblFiltre->setBuddy(txtFiltre);
}

void FenetreChaines::ConstruitTableau()
{
    tbl = Nomme(new QTableView(Frame1), "tbl", RectDeTwips(120, 1170, 9990, 5220));
    tbl->setAccessibleName(QStringLiteral("Chaînes trouvées"));
    tbl->setModel(modele);
    tbl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl->setSelectionMode(QAbstractItemView::SingleSelection);
    tbl->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbl->setTabKeyNavigation(false);
    tbl->setWordWrap(false);
    tbl->setCornerButtonEnabled(false);
    tbl->setTextElideMode(Qt::ElideRight);
    tbl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tbl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every row of one height, set once: nothing is measured row by row, which millions
    // of rows could not afford.
    FixeEntete(tbl->horizontalHeader(), nLargeurColonne);
    tbl->horizontalHeader()->setStretchLastSection(true);
    tbl->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tbl->horizontalHeader()->setFixedHeight(nHauteurLigne);
    HabilleCommeLaGrille(tbl);
    RenouvelleEnteteDeLignes();
}

void FenetreChaines::RenouvelleEnteteDeLignes()
{
    // A header holds 8 bytes for every row its model has had, and keeps them once the
    // rows go: a new one, hidden, lets them go with the list.
    auto* entete = new QHeaderView(Qt::Vertical, tbl);
    FixeEntete(entete, nHauteurLigne);
    entete->setStyle(tbl->horizontalHeader()->style());
    tbl->setVerticalHeader(entete);
    entete->hide();
}

void FenetreChaines::ConstruitBas()
{
    lblNombre = Nomme(new LigneEtat(Frame1), "lblNombre", RectDeTwips(120, 6540, 3300, 255));
    lblNombre->setWordWrap(false);
    lblEtat = new Etiquette(QString(), Frame1);
    lblEtat->setObjectName(QStringLiteral("lblEtat"));
    lblEtat->move(PixelsDeTwips(120), PixelsDeTwips(6810));
    barre = Nomme(new QProgressBar(Frame1), "barre", RectDeTwips(3480, 6510, 2160, 375));
    barre->setAccessibleName(QStringLiteral("Avancement de la recherche"));
    barre->setRange(0, nPasAvance);
    barre->setFormat(QStringLiteral("%p\u202F%"));
    cmdAnnuler = Nomme(new QPushButton(QStringLiteral("Annuler"), Frame1), "cmdAnnuler",
                       RectDeTwips(5760, 6510, 1500, 375));
    cmdAnnuler->setAutoDefault(false);
    cmdAller = Nomme(new QPushButton(QStringLiteral("Aller à la chaîne"), Frame1), "cmdAller",
                     RectDeTwips(7380, 6510, 2730, 375));
    // Enter in the table goes to the run of its current row.
    cmdAller->setDefault(true);
}

void FenetreChaines::RelieEvenements()
{
    connect(cmdAller, &QPushButton::clicked, this, &FenetreChaines::VaALaChaine);
    connect(tbl, &QAbstractItemView::doubleClicked, this, &FenetreChaines::VaALaChaine);
    connect(cmdAnnuler, &QPushButton::clicked, this, &FenetreChaines::Annule);
    connect(tbl->selectionModel(), &QItemSelectionModel::currentChanged, this, &FenetreChaines::ActiveBoutons);
    connect(txtLongueur, &QSpinBox::valueChanged, this, [this] { Attend(true); });
    connect(chkUtf16, &QCheckBox::toggled, this, [this] { Attend(true); });
    connect(txtFiltre, &QLineEdit::textChanged, this, [this] { Attend(false); });
    connect(&pause, &QTimer::timeout, this, &FenetreChaines::Reprend);
    connect(&tache, &TacheDeFond::Avance, this, &FenetreChaines::MontreAvance);
}
