#include "find/FormRecherche.h"

#include "document/Hote.h"
#include "platform/Apparence.h"
#include "platform/Accessibilite.h"
#include "platform/FlechesOptions.h"
#include "platform/LigneEtat.h"
#include "platform/TravailDeFond.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace {

constexpr int nLargeurClient = 8400;
constexpr int nHauteurClient = 3600;
// Enough for any pattern a user types, and it keeps the automaton within four words.
constexpr int nLongueurMax = 256;
const QString sAnnulee = QStringLiteral("Recherche annulée.");

} // namespace

FormRecherche::FormRecherche(Hote& hote, QWidget* parent) : QDialog(parent), hote(hote)
{
    // Before any control: the status line reads as a notification (see LigneEtat).
    InstalleAccessibilite();
    ConstruitFenetre();
    RelieEvenements();
}

void FormRecherche::ConstruitFenetre()
{
    setObjectName(QStringLiteral("FormRecherche"));
    setWindowTitle(QStringLiteral("Rechercher"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(PixelsDeTwips(nLargeurClient), PixelsDeTwips(nHauteurClient));
    setFont(PoliceFixe());
    AppliqueFond(this);
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    ConstruitChamps();
    ConstruitBoutons();
    setTabOrder(txtMotif, txtRemplacement);
    setTabOrder(txtRemplacement, optHexa);
    setTabOrder(optHexa, optTexte);
    setTabOrder(optTexte, chkCasse);
    setTabOrder(chkCasse, cmdSuivant);
    setTabOrder(cmdSuivant, cmdPrecedent);
    setTabOrder(cmdPrecedent, cmdCompter);
    setTabOrder(cmdCompter, cmdRemplacer);
    setTabOrder(cmdRemplacer, cmdToutRemplacer);
    setTabOrder(cmdToutRemplacer, cmdFermer);
    txtMotif->setFocus();
}

void FormRecherche::ConstruitChamps()
{
    const auto champ = [this](QLabel*& lbl, const char* sNomEtiquette, const QString& sCaption, QLineEdit*& txt,
                              const char* sNomChamp, int y) {
        lbl = Nomme(new QLabel(sCaption + QStringLiteral(" :"), this), sNomEtiquette, RectDeTwips(120, y + 45, 1800, 255));
        txt = Nomme(new QLineEdit(this), sNomChamp, RectDeTwips(1980, y, 3900, 345));
        txt->setMaxLength(nLongueurMax);
        AppliqueTexteDeChamp(txt);
        lbl->setBuddy(txt);
        txt->setAccessibleName(sCaption);
    };
    champ(lblMotif, "lblMotif", QStringLiteral("Rechercher"), txtMotif, "txtMotif", 150);
    champ(lblRemplacement, "lblRemplacement", QStringLiteral("Remplacer par"), txtRemplacement, "txtRemplacement", 600);
    fraType = Nomme(new QGroupBox(QStringLiteral("Motif"), this), "fraType", RectDeTwips(120, 1110, 5760, 1200));
    if (QStyle* style = NouveauStyleDeCadre(this))
        fraType->setStyle(style);
    optHexa = Nomme(new QRadioButton(QStringLiteral("Hexadécimal"), fraType), "optHexa", RectDeTwips(180, 330, 2400, 285));
    optTexte = Nomme(new QRadioButton(QStringLiteral("Texte"), fraType), "optTexte", RectDeTwips(180, 750, 1500, 285));
    chkCasse = Nomme(new QCheckBox(QStringLiteral("Respecter la casse"), fraType), "chkCasse",
                     RectDeTwips(2520, 750, 3000, 285));
    optHexa->setChecked(true);
    chkCasse->setEnabled(false);
    new FlechesOptions({optHexa, optTexte}, this);
    // Two lines: the longest text, a wrap and a match, runs past one.
    lblEtat = Nomme(new LigneEtat(this), "lblEtat", RectDeTwips(120, 2910, 8160, 510));
}

void FormRecherche::ConstruitBoutons()
{
    const auto bouton = [this](const char* nom, const QString& sCaption, int y) {
        auto* b = Nomme(new QPushButton(sCaption, this), nom, RectDeTwips(6120, y, 2160, 375));
        b->setAutoDefault(false);
        return b;
    };
    cmdSuivant = bouton("cmdSuivant", QStringLiteral("Suivant"), 150);
    cmdPrecedent = bouton("cmdPrecedent", QStringLiteral("Précédent"), 600);
    cmdCompter = bouton("cmdCompter", QStringLiteral("Compter"), 1050);
    cmdRemplacer = bouton("cmdRemplacer", QStringLiteral("Remplacer"), 1500);
    cmdToutRemplacer = bouton("cmdToutRemplacer", QStringLiteral("Tout remplacer"), 1950);
    cmdFermer = bouton("cmdFermer", QStringLiteral("Fermer"), 2400);
    // Entrée in the field searches forward.
    cmdSuivant->setDefault(true);
}

void FormRecherche::RelieEvenements()
{
    connect(optTexte, &QRadioButton::toggled, chkCasse, &QCheckBox::setEnabled);
    connect(cmdSuivant, &QPushButton::clicked, this, [this] { Cherche(Sens::Suivant); });
    connect(cmdPrecedent, &QPushButton::clicked, this, [this] { Cherche(Sens::Precedent); });
    connect(cmdCompter, &QPushButton::clicked, this, &FormRecherche::Compte);
    connect(cmdRemplacer, &QPushButton::clicked, this, &FormRecherche::Remplace);
    connect(cmdToutRemplacer, &QPushButton::clicked, this, &FormRecherche::RemplaceTout);
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::close);
    // The main window's keys work here too.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { Cherche(Sens::Suivant); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { Cherche(Sens::Precedent); });
}

bool FormRecherche::AUnMotif() const
{
    return !txtMotif->text().trimmed().isEmpty();
}

LectureMotif FormRecherche::LectureDuMotif() const
{
    return optHexa->isChecked() ? LitMotifHexa(txtMotif->text()) : LitMotifTexte(txtMotif->text(), chkCasse->isChecked());
}

std::optional<Motif> FormRecherche::LitMotif()
{
    const LectureMotif lecture = LectureDuMotif();
    if (!lecture.Lu()) {
        AfficheEtat(lecture.sRaison);
        return std::nullopt;
    }
    return lecture.motif;
}

bool FormRecherche::Execute(const std::function<void(const ControleBalayage&)>& balayage)
{
    QWidget* parent = isVisible() ? static_cast<QWidget*>(this) : parentWidget();
    const auto nTaille = std::int64_t(hote.Octets().size());
    return ExecuteEnFond(parent, QStringLiteral("Recherche…"), nDelaiProgression, nTaille,
                         [&](const std::atomic<bool>& arret, std::atomic<std::int64_t>& faits) {
                             balayage(ControleBalayage{&arret, &faits, ralenti});
                         });
}

FormRecherche::Issue FormRecherche::Cherche(Sens sens)
{
    const std::optional<Motif> motif = LitMotif();
    if (!motif)
        return Issue::MotifRefuse;
    return ChercheDepuis(*motif, hote.OffsetCourant(), sens);
}

FormRecherche::Issue FormRecherche::ChercheDepuis(const Motif& motif, std::optional<std::int32_t> nCourant, Sens sens,
                                                  const QString& sAvant)
{
    const std::span<const std::uint8_t> octets = hote.Octets();
    Occurrence occurrence;
    const bool bFini = Execute([&](const ControleBalayage& controle) {
        const Chercheur chercheur(motif, octets);
        occurrence = CherchePuisReprend(chercheur, std::int64_t(octets.size()), nCourant, sens, controle);
    });
    // A cancelled search moves nothing, and says so rather than leave the last outcome.
    if (!bFini || occurrence.fin == Chercheur::Fin::Arrete) {
        AfficheEtat(sAvant + sAnnulee);
        return Issue::ADire;
    }
    if (occurrence.fin == Chercheur::Fin::Trouve)
        hote.Selectionne({std::int32_t(occurrence.nOffset), std::int32_t(motif.size())});
    AfficheEtat(sAvant + MessageOccurrence(occurrence, sens));
    return occurrence.fin == Chercheur::Fin::Trouve && !occurrence.bReprise ? Issue::Trouve : Issue::ADire;
}

void FormRecherche::Compte()
{
    const std::optional<Motif> motif = LitMotif();
    if (!motif)
        return;
    const std::span<const std::uint8_t> octets = hote.Octets();
    std::optional<std::int64_t> nCompte;
    const bool bFini = Execute([&](const ControleBalayage& controle) {
        nCompte = Chercheur(*motif, octets).Compte(controle);
    });
    AfficheEtat(bFini && nCompte ? MessageCompte(*nCompte) : sAnnulee);
}

void FormRecherche::AfficheEtat(const QString& s)
{
    lblEtat->Annonce(s);
}
