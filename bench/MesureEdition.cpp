#include "bench/MesureEdition.h"

#include "app/Form1.h"
#include "edit/FormatsPressePapiers.h"
#include "edit/Historique.h"
#include "platform/Grille.h"
#include "tests/support/Edition.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <malloc.h>

#include <memory>

namespace {

constexpr int nRepetitions = 101;
constexpr int nRepetitionsCollage = 11;
constexpr std::int32_t nMio = 1024 * 1024;

// The medians of a typed byte, then of its undo and of its redo, on the last page.
struct Frappes
{
    double dTape;
    double dAnnule;
    double dRetablit;
};

Frappes MesureFrappes(Form1& form)
{
    std::vector<double> tTape, tAnnule, tRetablit;
    const std::int32_t o = form.doc.Taille() - 16;
    for (int i = 0; i < nRepetitions; ++i) {
        form.MontreOffset(o);
        form.InterromptFrappe();
        QTest::keyClick(form.grd, '4');
        QCoreApplication::processEvents();
        // The second digit writes the byte: 41 or 42 in turn, so that each is a change.
        tTape.push_back(Chronometre([&] { QTest::keyClick(form.grd, i % 2 ? '1' : '2'); }));
        QCoreApplication::processEvents();
        tAnnule.push_back(Chronometre([&] { form.Annule(); }));
        QCoreApplication::processEvents();
        tRetablit.push_back(Chronometre([&] { form.Retablit(); }));
        QCoreApplication::processEvents();
    }
    return {Mediane(tTape), Mediane(tAnnule), Mediane(tRetablit)};
}

// The plainest hexadecimal of the bytes: a table, a loop, a buffer of its own.
double HexaNu(const std::uint8_t* p, std::int32_t n)
{
    static constexpr char tChiffres[] = "0123456789ABCDEF";
    std::unique_ptr<char[]> tTampon;
    return Chronometre([&] {
        tTampon.reset(new char[3 * static_cast<std::size_t>(n) - 1]);
        char* q = tTampon.get();
        for (std::int32_t i = 0; i < n; ++i) {
            *q++ = tChiffres[p[i] >> 4];
            *q++ = tChiffres[p[i] & 0xF];
            if (i + 1 < n)
                *q++ = ' ';
        }
    });
}

void LignesFrappes(Form1& petit, Form1& grand, std::vector<Ligne>& tLignes)
{
    const Frappes p = MesureFrappes(petit);
    const Frappes g = MesureFrappes(grand);
    const std::pair<QString, std::pair<double, double>> tMesures[] = {
        {QStringLiteral("a typed byte (its second digit)"), {g.dTape, p.dTape}},
        {QStringLiteral("undo of a typed byte"), {g.dAnnule, p.dAnnule}},
        {QStringLiteral("redo of a typed byte"), {g.dRetablit, p.dRetablit}}};
    for (const auto& [sNom, d] : tMesures) {
        const double r = Ratio(d.first, d.second);
        tLignes.push_back({sNom + QStringLiteral(", 1 GiB: program's work, no painting"), Duree(d.first),
                           QStringLiteral("the same on 1 MiB: ") + Duree(d.second), r, QStringLiteral("≤ 0.5 ms and ≤ 1.5×"),
                           d.first <= 0.5 && r <= 1.5});
    }
}

void LigneCopie(Form1& seize, std::vector<Ligne>& tLignes)
{
    std::vector<double> tCopie, tNue;
    for (int i = 0; i < 11; ++i) {
        tCopie.push_back(Chronometre([&] {
            seize.ToutSelectionne();
            seize.Copie(Form1::FormeCopie::Hexa);
        }));
        QGuiApplication::clipboard()->clear();
        QCoreApplication::processEvents();
        tNue.push_back(HexaNu(seize.doc.tOctets.Donnees(), seize.doc.Taille()));
    }
    const double d = Mediane(tCopie);
    const double dNue = Mediane(tNue);
    tLignes.push_back({QStringLiteral("select all and copy as hex, 16 MiB"), Duree(d),
                       QStringLiteral("bare loop writing the same hex pairs: ") + Duree(dNue), Ratio(d, dNue),
                       QStringLiteral("≤ 1.5×"), Ratio(d, dNue) <= 1.5});
}

void LigneCollage(Form1& grand, std::vector<Ligne>& tLignes)
{
    std::vector<std::uint8_t> tOctets(nMio);
    std::vector<double> tDurees;
    QRandomGenerator hasard(21);
    for (int i = 0; i < nRepetitionsCollage; ++i) {
        for (std::uint8_t& b : tOctets)
            b = static_cast<std::uint8_t>(hasard.bounded(256));
        QGuiApplication::clipboard()->setText(QString::fromLatin1(EnPairesHexa(tOctets)));
        grand.MontreOffset(grand.doc.Taille() / 2);
        QCoreApplication::processEvents();
        tDurees.push_back(Chronometre([&] { grand.Colle(); }));
        QCoreApplication::processEvents();
    }
    const double d = Mediane(tDurees);
    tLignes.push_back({QStringLiteral("paste of 1 MiB (3 MiB of hex text) into the 1 GiB document, one step"), Duree(d),
                       QStringLiteral("—"), -1, QStringLiteral("≤ 50 ms"), d <= 50});
}

void LigneMemoire(Form1& petit, std::vector<Ligne>& tLignes)
{
    // The bytes are marked beforehand, so that the document's marks do not grow: what
    // grows is the history alone.
    constexpr int nEtapes = 10000;
    for (int i = 0; i < nEtapes; ++i)
        MarqueOctets(petit, {2 * i}, Document::Marque::Modifie);
    const std::size_t nAvant = mallinfo2().uordblks;
    for (int i = 0; i < nEtapes; ++i) {
        const std::uint8_t b = static_cast<std::uint8_t>(petit.doc.tOctets[2 * i] ^ 0x5A);
        petit.historique->Ecrit(2 * i, {&b, 1});
    }
    const auto nOctets = static_cast<qint64>(mallinfo2().uordblks - nAvant);
    tLignes.push_back({QStringLiteral("history of 10,000 one-byte steps (heap in use)"), Mio(nOctets),
                       QStringLiteral("%1 bytes a step").arg(nOctets / nEtapes), -1, QStringLiteral("≤ 2 MiB"),
                       nOctets <= 2 * nMio});
}

} // namespace

void MesureEdition(Form1& petit, Form1& grand, Form1& seize, std::vector<Ligne>& tLignes)
{
    LignesFrappes(petit, grand, tLignes);
    LigneCopie(seize, tLignes);
    LigneCollage(grand, tLignes);
    LigneMemoire(petit, tLignes);
}
