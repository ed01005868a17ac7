#include "bench/References.h"

#include "bench/Tableau.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int nLignes = 16;
constexpr int nColonnes = 18;

// Notes the window's first paint; the paint of its children follows in the same pass.
class GuetPeinture : public QObject
{
public:
    bool bPeint = false;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        bPeint = bPeint || e->type() == QEvent::Paint;
        return QObject::eventFilter(objet, e);
    }
};

QString Hexa(std::uint32_t valeur, int nLargeur)
{
    return QString::number(valeur, 16).rightJustified(nLargeur, u'0').toUpper();
}

} // namespace

double LectureNue(const QString& sChemin, qint64 nTaille, std::unique_ptr<char[]>& pTampon)
{
    const QByteArray sNom = QFile::encodeName(sChemin);
    qint64 nLus = 0;
    const double d = Chronometre([&] {
        const int fd = ::open(sNom.constData(), O_RDONLY | O_CLOEXEC);
        pTampon = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(nTaille));
        for (ssize_t n = 1; fd >= 0 && n > 0 && nLus < nTaille; nLus += n)
            n = ::read(fd, pTampon.get() + nLus, static_cast<std::size_t>(nTaille - nLus));
        ::close(fd);
    });
    if (nLus != nTaille)
        std::fprintf(stderr, "lecture nue incomplète : %lld octets sur %lld\n", nLus, nTaille);
    return d;
}

double EcritureNue(const QString& sCible, const std::uint8_t* pOctets, qint64 nTaille, bool bDossier)
{
    const QByteArray sNom = QFile::encodeName(sCible);
    const QByteArray sDossier = QFile::encodeName(QFileInfo(sCible).path());
    const QByteArray sTemporaire = QFile::encodeName(QFileInfo(sCible).dir().filePath(QStringLiteral(".nue.tmp")));
    bool bReussie = false;
    const double d = Chronometre([&] {
        const int fd = ::open(sTemporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        qint64 nEcrits = 0;
        for (ssize_t n = 1; fd >= 0 && n > 0 && nEcrits < nTaille; nEcrits += n)
            n = ::write(fd, pOctets + nEcrits, static_cast<std::size_t>(nTaille - nEcrits));
        bReussie = nEcrits == nTaille && ::fsync(fd) == 0 && ::close(fd) == 0
            && ::rename(sTemporaire.constData(), sNom.constData()) == 0;
        if (bDossier) {
            const int fdDossier = ::open(sDossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            bReussie = bReussie && ::fsync(fdDossier) == 0;
            ::close(fdDossier);
        }
    });
    if (!bReussie)
        std::fprintf(stderr, "écriture nue échouée\n");
    return d;
}

TableNue::TableNue(const QTableView& modele) : QTableWidget(nLignes, nColonnes)
{
    setFont(modele.font());
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(modele.verticalHeader()->defaultSectionSize());
    horizontalHeader()->setFixedHeight(modele.horizontalHeader()->height());
    QStringList tEntetes{QStringLiteral("Offset")};
    for (int c = 0; c < 16; ++c)
        tEntetes << Hexa(c, 1);
    tEntetes << QStringLiteral("Contenu");
    setHorizontalHeaderLabels(tEntetes);
    for (int c = 0; c < nColonnes; ++c)
        setColumnWidth(c, modele.columnWidth(c));
    for (int r = 0; r < nLignes; ++r) {
        for (int c = 0; c < nColonnes; ++c)
            setItem(r, c, new QTableWidgetItem);
    }
    resize(modele.size());
}

void TableNue::Remplit(const std::uint8_t* pPage, std::int32_t nDebut)
{
    for (int r = 0; r < nLignes; ++r) {
        const std::uint8_t* pLigne = pPage + 16 * r;
        item(r, 0)->setText(Hexa(static_cast<std::uint32_t>(nDebut + 16 * r), 8));
        QString sCaracteres;
        for (int c = 0; c < 16; ++c) {
            item(r, c + 1)->setText(Hexa(pLigne[c], 2));
            sCaracteres += pLigne[c] >= 32 && pLigne[c] < 127 ? QChar(pLigne[c]) : QChar(u'.');
        }
        item(r, 17)->setText(sCaracteres);
    }
}

std::unique_ptr<QMainWindow> FenetreNue(QSize taille)
{
    auto fenetre = std::make_unique<QMainWindow>();
    QMenu* fichier = fenetre->menuBar()->addMenu(QStringLiteral("Fichier"));
    fichier->addAction(QStringLiteral("Ouvrir..."));
    fichier->addAction(QStringLiteral("Enregistrer"));
    fichier->addSeparator();
    fichier->addAction(QStringLiteral("Quitter"));
    QMenu* outils = fenetre->menuBar()->addMenu(QStringLiteral("Outils"));
    outils->addAction(QStringLiteral("Modifier la valeur"));
    outils->addAction(QStringLiteral("Aller à..."));
    outils->addSeparator();
    outils->addAction(QStringLiteral("Calculatrice"));
    fenetre->setCentralWidget(new QTableWidget(1, nColonnes));
    fenetre->resize(taille);
    fenetre->show();
    AttendPeinture(*fenetre);
    return fenetre;
}

void AttendPeinture(QWidget& fenetre)
{
    GuetPeinture guet;
    fenetre.installEventFilter(&guet);
    QElapsedTimer chrono;
    chrono.start();
    while (!guet.bPeint && !chrono.hasExpired(10000))
        QCoreApplication::processEvents();
    fenetre.removeEventFilter(&guet);
}
