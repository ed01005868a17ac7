#include "tests/support/Fenetre.h"

#include "app/Form1.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "platform/ModeleGrille.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

bool FenetreDeTest::Prete()
{
    return dossier.isValid() && QTest::qWaitForWindowExposed(&form);
}

bool FenetreDeTest::Ouvre(const QByteArray& octets)
{
    const QString sChemin = dossier.filePath(QStringLiteral("f.bin"));
    if (!EcritFichier(sChemin, octets))
        return false;
    OuvreParLeMenu(form, plateforme, sChemin);
    return true;
}

QStringList EtatDuDocument(const Form1& form)
{
    const TableauOctets& t = form.doc.tOctets;
    const QByteArray octets = Octets(t);
    QStringList tLignes{
        QStringLiteral("tOctets %1 %2 %3")
            .arg(reinterpret_cast<quintptr>(t.Donnees()))
            .arg(t.Taille())
            .arg(QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha1).toHex()))};
    std::vector<std::int32_t> tModifs(form.doc.dicModifs.begin(), form.doc.dicModifs.end());
    std::sort(tModifs.begin(), tModifs.end());
    QStringList tOffsets;
    for (const std::int32_t o : tModifs)
        tOffsets << QString::number(o);
    tLignes << QStringLiteral("dicModifs ") + tOffsets.join(u' ')
            << QStringLiteral("bModifie %1").arg(form.doc.bModifie())
            << QStringLiteral("sFichierEnreg ") + form.doc.sFichierEnreg
            << QStringLiteral("sExtension ") + form.doc.sExtension
            << QStringLiteral("cbo %1 %2 %3").arg(form.cbo->count()).arg(form.cbo->ListIndex()).arg(form.cbo->Text())
            << QStringLiteral("grd %1 %2 %3").arg(form.grd->Rows()).arg(form.grd->Row()).arg(form.grd->Col());
    for (int r = 0; r < form.grd->Rows(); ++r) {
        for (int c = 0; c < ModeleGrille::nColonnes; ++c)
            tLignes << QStringLiteral("grd %1,%2 %3 %4")
                           .arg(r)
                           .arg(c)
                           .arg(form.grd->TexteCellule(r, c))
                           .arg(form.grd->CouleurCellule(r, c), 6, 16, QChar(u'0'));
    }
    for (const Etiquette* l : {form.lblOffset, form.lblAsc, form.lblCar, form.lblFichier, form.lblTaille})
        tLignes << QStringLiteral("%1 %2 %3").arg(l->objectName(), l->Caption()).arg(l->ForeColor(), 6, 16, QChar(u'0'));
    return tLignes;
}

int DescripteursOuverts(const QString& sChemin)
{
    const QString sCible = QFileInfo(sChemin).absoluteFilePath();
    const QFileInfoList tDescripteurs = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files);
    return static_cast<int>(std::count_if(tDescripteurs.begin(), tDescripteurs.end(),
                                          [&](const QFileInfo& d) { return d.symLinkTarget() == sCible; }));
}

int DansLaBoucle(const std::function<void()>& demande)
{
    QTimer::singleShot(0, [&demande] {
        demande();
        // After QCoreApplication::exit, a new event loop returns at once with -1.
        QEventLoop sonde;
        QTimer::singleShot(0, &sonde, [&sonde] { sonde.exit(1); });
        if (sonde.exec() == 1)
            QCoreApplication::exit(2);
    });
    return QCoreApplication::exec();
}
