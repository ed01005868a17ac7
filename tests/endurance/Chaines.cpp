#include "tests/endurance/Session.h"

#include "platform/Grille.h"
#include "platform/LigneEtat.h"
#include "strings/FenetreChaines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <tuple>

// The window « Chaînes » opened by its key, closed, its settings and filter changed, or
// a run of its list selected in the grid; while it shows, its list is the one worked out
// here, byte by byte, from the model's bytes.

namespace {

struct Course
{
    int o;
    int n; // bytes
    bool bUtf16;
};

bool EstCar(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 32 && b <= 126) || b == '\t';
}

// Every maximal run of at least nMin characters, one at every byte for the first kind,
// one every other byte (the character, then a zero) from either parity for UTF-16LE.
std::vector<Course> CoursesNaives(const QByteArray& o, int nMin, bool bUtf16)
{
    std::vector<Course> t;
    const int n = static_cast<int>(o.size());
    for (int i = 0; i < n;) {
        int j = i;
        while (j < n && EstCar(o[j]))
            ++j;
        if (j - i >= nMin)
            t.push_back({i, j - i, false});
        i = j > i ? j : i + 1;
    }
    const auto car16 = [&](int i) { return i + 1 < n && EstCar(o[i]) && o[i + 1] == '\0'; };
    for (int p = 0; bUtf16 && p < 2; ++p) {
        for (int i = p; i + 1 < n;) {
            int j = i;
            while (car16(j))
                j += 2;
            if ((j - i) / 2 >= nMin)
                t.push_back({i, j - i, true});
            i = j > i ? j : i + 2;
        }
    }
    std::sort(t.begin(), t.end(), [](const Course& a, const Course& b) {
        return std::tie(a.o, a.bUtf16) < std::tie(b.o, b.bUtf16);
    });
    return t;
}

QString TexteDe(const QByteArray& o, const Course& c)
{
    QString s;
    for (int i = c.o; i < c.o + c.n; i += c.bUtf16 ? 2 : 1)
        s += QChar(static_cast<unsigned char>(o[i]));
    return s;
}

// The runs of the window's settings that its filter keeps.
std::vector<Course> CoursesMontrees(const QByteArray& o, const FenetreChaines& f, int& nTotal)
{
    const std::vector<Course> t = CoursesNaives(o, f.txtLongueur->value(), f.chkUtf16->isChecked());
    nTotal = static_cast<int>(t.size());
    std::vector<Course> tGardees;
    for (const Course& c : t)
        if (TexteDe(o, c).contains(f.txtFiltre->text(), Qt::CaseInsensitive))
            tGardees.push_back(c);
    return tGardees;
}

QString Groupes(int n)
{
    return QLocale(QLocale::French).toString(n).replace(QChar(0x00A0), QChar(0x202F)).replace(u' ', QChar(0x202F));
}

bool AttendChaines(FenetreChaines* f)
{
    return QTest::qWaitFor([f] { return !f->Travaille(); }, 60000);
}

} // namespace

void TestEndurance::GesteChaines()
{
    ++nComptes[QStringLiteral("chaînes")];
    FenetreChaines* f = form->findChild<FenetreChaines*>();
    if (!f || !f->isVisible() || hasard->Pourcent(10)) {
        sGeste = QStringLiteral("Ctrl+T");
        ActiveFenetre();
        QTest::keyClick(form->grd, Qt::Key_T, Qt::ControlModifier);
        f = form->findChild<FenetreChaines*>();
        if (!f || !f->isVisible())
            Ecart(QStringLiteral("Ctrl+T n'a pas montré « Chaînes »"));
        else
            // Every gesture waits for the list: no pause for bursts, which the window's
            // own test covers.
            f->nPause = 0;
        return;
    }
    if (!AttendChaines(f))
        Ecart(QStringLiteral("« Chaînes » ne finit pas"));
    const int nChoix = hasard->Entre(0, 99);
    if (nChoix < 15) {
        sGeste = QStringLiteral("ferme « Chaînes »");
        f->close();
    } else if (nChoix < 35) {
        const int n = hasard->Entre(1, 8);
        sGeste = QStringLiteral("longueur minimale %1").arg(n);
        f->txtLongueur->setValue(n);
    } else if (nChoix < 45) {
        sGeste = QStringLiteral("« UTF-16LE aussi »");
        QTest::mouseClick(f->chkUtf16, Qt::LeftButton, {}, QPoint(4, f->chkUtf16->height() / 2));
    } else if (nChoix < 60) {
        // A character of the document half the time, which some run is likely to hold.
        QString s;
        if (hasard->Pourcent(70))
            s = m.Taille() > 0 && hasard->Pourcent(50) ? QString(QChar(m.Octet(hasard->Entre(0, m.Taille() - 1))))
                                                       : QString(QChar(static_cast<char16_t>(u'a' + hasard->Entre(0, 25))));
        if (!s.isEmpty() && !EstCar(s.at(0).toLatin1()))
            s.clear();
        sGeste = QStringLiteral("filtre « %1 »").arg(s);
        f->txtFiltre->setText(s);
    } else {
        int nTotal = 0;
        const std::vector<Course> t = CoursesMontrees(m.octets, *f, nTotal);
        if (t.empty()) {
            sGeste = QStringLiteral("« Aller à la chaîne » sans chaîne");
            ++nComptes[QStringLiteral("chaînes : listes vides")];
            return;
        }
        const int nLigne = hasard->Entre(0, static_cast<int>(t.size()) - 1);
        const bool bEntree = hasard->Pourcent(50);
        sGeste = QStringLiteral("« Aller à la chaîne » %1 par %2")
                     .arg(Hexa(t[nLigne].o, 8), bEntree ? QStringLiteral("Entrée") : QStringLiteral("bouton"));
        f->tbl->setCurrentIndex(f->tbl->model()->index(nLigne, 0));
        if (bEntree) {
            f->tbl->setFocus();
            QTest::keyClick(f->tbl, Qt::Key_Return);
        } else {
            QTest::mouseClick(f->cmdAller, Qt::LeftButton);
        }
        ++nComptes[QStringLiteral("chaînes atteintes")];
        m.ancre = t[nLigne].o + t[nLigne].n - 1;
        m.EtendSelection(t[nLigne].o);
    }
}

// While it shows, once its work is done, the window lists the runs of the model's bytes
// with its settings and filter, and counts them.
void TestEndurance::VerifieChaines()
{
    FenetreChaines* f = form->findChild<FenetreChaines*>();
    if (!f || !f->isVisible())
        return;
    if (!AttendChaines(f)) {
        Ecart(QStringLiteral("« Chaînes » ne finit pas"));
        return;
    }
    int nTotal = 0;
    const std::vector<Course> t = CoursesMontrees(m.octets, *f, nTotal);
    const QAbstractItemModel* modele = f->tbl->model();
    bool bPareil = modele->rowCount() == static_cast<int>(t.size());
    for (int l = 0; bPareil && l < modele->rowCount(); ++l) {
        const QString sLu = QStringLiteral("%1|%2|%3").arg(modele->index(l, 0).data().toString(),
                                                          modele->index(l, 1).data().toString(),
                                                          modele->index(l, 2).data().toString());
        const QString sVoulu = QStringLiteral("%1|%2|%3").arg(Hexa(t[l].o, 8)).arg(t[l].n).arg(
            t[l].bUtf16 ? QStringLiteral("UTF-16LE") : QStringLiteral("ASCII"));
        bPareil = sLu == sVoulu;
    }
    if (!bPareil)
        Ecart(QStringLiteral("« Chaînes » : %1 lignes au lieu de %2").arg(modele->rowCount()).arg(t.size()));
    const QString sNom = nTotal < 2 ? QStringLiteral("chaîne") : QStringLiteral("chaînes");
    const QString sNombre = f->txtFiltre->text().isEmpty()
        ? QStringLiteral("%1 %2").arg(Groupes(nTotal), sNom)
        : QStringLiteral("%1 sur %2 %3").arg(Groupes(static_cast<int>(t.size())), Groupes(nTotal), sNom);
    if (f->lblNombre->text() != sNombre)
        Ecart(QStringLiteral("« Chaînes » : « %1 » au lieu de « %2 »").arg(f->lblNombre->text(), sNombre));
}
