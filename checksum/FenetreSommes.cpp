#include "checksum/FenetreSommes.h"

#include "checksum/CalculSommes.h"
#include "checksum/ModeleSommes.h"
#include "document/Hote.h"
#include "platform/Apparence.h"
#include "platform/ApparenceGrille.h"
#include "platform/Etiquette.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int nLargeurClient = 9870;
constexpr int nHauteurClient = 4575;
// Rows as high as the grid's, and the rows of two lines room for two of the program's
// 15-pixel lines and the cell's margins; the names of the algorithms (« BLAKE2b-512 ») and
// 64 digits in the program's 8-pixel characters.
constexpr int nHauteurLigne = 17;
constexpr int nHauteurDeuxLignes = 36;
constexpr int nLargeurNoms = 110;
constexpr int nLargeurSommes = 8 * ModeleSommes::nChiffresParLigne + 8;

} // namespace

FenetreSommes::FenetreSommes(Hote& hote, QWidget* parent)
    : QDialog(parent), hote(hote), modele(new ModeleSommes(this)), calcul(new CalculSommes(this))
{
    pause.setSingleShot(true);
    ConstruitFenetre();
    RelieEvenements();
}

// The threads end before the bytes they read can go.
FenetreSommes::~FenetreSommes() { calcul->Abandonne(); }

void FenetreSommes::ConstruitFenetre()
{
    Frame1 = HabilleFenetreOutil(this, QStringLiteral("FenetreSommes"), QStringLiteral("Sommes de contrôle"),
                                 QSize(nLargeurClient, nHauteurClient), QRect(60, 30, 9750, 4485));
    Label1 = new Etiquette(QStringLiteral("Plage"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(PixelsDeTwips(120), PixelsDeTwips(240));
    lblPlage = new Etiquette(QString(), Frame1);
    lblPlage->setObjectName(QStringLiteral("lblPlage"));
    lblPlage->move(PixelsDeTwips(1020), PixelsDeTwips(240));
    lblPlage->setLegende(Label1);
    ConstruitTableau();
    lblEtat = new Etiquette(QString(), Frame1);
    lblEtat->setObjectName(QStringLiteral("lblEtat"));
    lblEtat->move(PixelsDeTwips(120), PixelsDeTwips(3645));
    ConstruitBoutons();
    tbl->setFocus();
}

void FenetreSommes::ConstruitTableau()
{
    tbl = new QTableView(Frame1);
    tbl->setObjectName(QStringLiteral("tbl"));
    tbl->setAccessibleName(QStringLiteral("Sommes de contrôle"));
    tbl->setModel(modele);
    tbl->setGeometry(RectDeTwips(120, 600, 9510, 2925));
    PrepareTableFixe(tbl, QAbstractItemView::SelectRows, nLargeurNoms, nLargeurSommes, nHauteurLigne);
    // The results of 512 bits on two lines, broken where the model breaks them.
    tbl->setWordWrap(true);
    for (const Algorithme a : {Algorithme::Sha512, Algorithme::Blake2b512})
        tbl->verticalHeader()->resizeSection(static_cast<int>(a), nHauteurDeuxLignes);
    tbl->setContextMenuPolicy(Qt::CustomContextMenu);
    tbl->setCurrentIndex(modele->index(0, 0));
    // Ctrl+C copies the result whole, where the table would copy its two lines.
    tbl->installEventFilter(this);
    mnuLigne = new QMenu(tbl);
    mnuLigne->setObjectName(QStringLiteral("mnuLigne"));
    QAction* mnuCopier = mnuLigne->addAction(QStringLiteral("Copier la somme"));
    mnuCopier->setObjectName(QStringLiteral("mnuCopierSomme"));
    connect(mnuCopier, &QAction::triggered, this, &FenetreSommes::CopieSomme);
}

void FenetreSommes::ConstruitBoutons()
{
    barre = new QProgressBar(Frame1);
    barre->setObjectName(QStringLiteral("barre"));
    barre->setAccessibleName(QStringLiteral("Avancement du calcul"));
    barre->setGeometry(RectDeTwips(120, 3990, 4380, 375));
    barre->setRange(0, nPasAvance);
    barre->setFormat(QStringLiteral("%p\u202F%"));
    const auto bouton = [this](const char* nom, const QString& sTexte, int x) {
        auto* b = new QPushButton(sTexte, Frame1);
        b->setObjectName(QLatin1String(nom));
        b->setGeometry(RectDeTwips(x, 3990, 1590, 375));
        return b;
    };
    cmdCopier = bouton("cmdCopier", QStringLiteral("Copier"), 4620);
    cmdRecalculer = bouton("cmdRecalculer", QStringLiteral("Recalculer"), 6330);
    cmdAnnuler = bouton("cmdAnnuler", QStringLiteral("Annuler"), 8040);
    setTabOrder(tbl, cmdCopier);
    setTabOrder(cmdCopier, cmdRecalculer);
    setTabOrder(cmdRecalculer, cmdAnnuler);
}

void FenetreSommes::RelieEvenements()
{
    connect(cmdCopier, &QPushButton::clicked, this, &FenetreSommes::CopieSomme);
    connect(cmdRecalculer, &QPushButton::clicked, this, [this] { Actualise(true); });
    connect(cmdAnnuler, &QPushButton::clicked, this, &FenetreSommes::Annule);
    connect(tbl->selectionModel(), &QItemSelectionModel::currentChanged, this, &FenetreSommes::ActiveBoutons);
    connect(tbl, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (const QModelIndex i = tbl->indexAt(pos); i.isValid())
            tbl->setCurrentIndex(i);
        if (!modele->Somme(tbl->currentIndex().row()).isEmpty())
            mnuLigne->popup(tbl->viewport()->mapToGlobal(pos));
    });
    connect(calcul, &CalculSommes::Avance, this, &FenetreSommes::MontreAvance);
    connect(calcul, &CalculSommes::Termine, this, &FenetreSommes::MontreResultat);
    connect(&pause, &QTimer::timeout, this, [this] { Actualise(); });
    // Before any byte changes or an open replaces them, the run stops, at once; the
    // change itself, a move or a new file starts the next one after the pause.
    connect(&hote.Doc(), &Document::VaChanger, this, &FenetreSommes::Arrete);
    connect(&hote.Doc(), &Document::OctetsChanges, this, &FenetreSommes::Attend);
    connect(&hote.Doc(), &Document::Recharge, this, &FenetreSommes::Attend);
    connect(&hote, &Hote::CelluleChangee, this, &FenetreSommes::Attend);
    connect(&hote, &Hote::SelectionChangee, this, &FenetreSommes::Attend);
}
