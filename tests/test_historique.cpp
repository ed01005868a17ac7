#include "document/Document.h"
#include "edit/Historique.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

// Steps of many ranges in the edit history: each is undone and redone whole, told by
// the document once, and leaves the red marks as exact as steps of one range do.
class TestHistorique : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sessions_marquesExactes();
    void millionsDePlages_unSignal();
};

namespace {

QByteArray Contenu(const Document& doc)
{
    return QByteArray(reinterpret_cast<const char*>(doc.tOctets.Donnees()), doc.Taille());
}

void Ouvre(Document& doc, const QByteArray& a)
{
    TableauOctets t = TableauOctets::Alloue(static_cast<std::int32_t>(a.size()));
    std::copy(a.cbegin(), a.cend(), t.Donnees());
    doc.Charge(std::move(t), QStringLiteral("d.bin"));
}

// Apart ranges in increasing order, from one to four of them, and their new bytes.
std::vector<Plage> PlagesAuHasard(QRandomGenerator& hasard, int nTaille, QByteArray& nouveaux)
{
    std::vector<Plage> tPlages;
    const int nPlages = 1 + hasard.bounded(4);
    for (std::int32_t o = hasard.bounded(4); o < nTaille && int(tPlages.size()) < nPlages;) {
        const std::int32_t n = 1 + hasard.bounded(std::min(3, nTaille - o));
        tPlages.push_back({o, n});
        for (int i = 0; i < n; ++i)
            nouveaux.append(char(hasard.bounded(3)));
        o += n + 1 + hasard.bounded(5);
    }
    return tPlages;
}

} // namespace

// The plain rule against the history on seeded random sessions: a byte is marked when a
// step on the way between the current state and the saved one, in the tree of every
// state reached, changed its value.
void TestHistorique::sessions_marquesExactes()
{
    constexpr int nTaille = 24;
    for (quint32 graine = 1; graine <= 300; ++graine) {
        QRandomGenerator hasard(graine);
        Document doc;
        Ouvre(doc, QByteArray(nTaille, '\0'));
        Historique h(doc);
        struct Noeud { int parent; QByteArray contenu; std::set<int> tChanges; };
        std::vector<Noeud> tArbre{{-1, Contenu(doc), {}}};
        std::vector<int> tChemin{0};
        int nEtat = 0;
        int nSauve = 0;
        QSignalSpy espion(&doc, &Document::OctetsChanges);
        for (int pas = 0; pas < 40; ++pas) {
            const QString sOu = QStringLiteral("graine %1, pas %2").arg(graine).arg(pas);
            const QByteArray avant = Contenu(doc);
            espion.clear();
            const int nChoix = hasard.bounded(10);
            if (nChoix < 5) {
                QByteArray nouveaux;
                const std::vector<Plage> tPlages = PlagesAuHasard(hasard, nTaille, nouveaux);
                h.Ecrit(tPlages, {reinterpret_cast<const std::uint8_t*>(nouveaux.constData()), std::size_t(nouveaux.size())});
                Noeud n{tChemin[nEtat], Contenu(doc), {}};
                for (int i = 0; i < nTaille; ++i)
                    if (n.contenu[i] != avant[i])
                        n.tChanges.insert(i);
                if (!n.tChanges.empty()) {
                    tArbre.push_back(n);
                    tChemin.resize(++nEtat);
                    tChemin.push_back(int(tArbre.size()) - 1);
                }
            } else if (nChoix < 7) {
                QCOMPARE(h.Annule().has_value(), nEtat > 0);
                nEtat = std::max(0, nEtat - 1);
            } else if (nChoix < 9) {
                QCOMPARE(h.Retablit().has_value(), nEtat + 1 < int(tChemin.size()));
                nEtat = std::min(int(tChemin.size()) - 1, nEtat + 1);
            } else {
                doc.MarqueEnregistre();
                nSauve = tChemin[nEtat];
            }
            QVERIFY2(Contenu(doc) == tArbre[tChemin[nEtat]].contenu, qPrintable(sOu));
            QVERIFY2(espion.count() <= 1, qPrintable(sOu));
            std::set<int> tAttendues;
            std::vector<int> tAncetres;
            for (int a = nSauve; a >= 0; a = tArbre[a].parent)
                tAncetres.push_back(a);
            int x = tChemin[nEtat];
            for (; std::find(tAncetres.begin(), tAncetres.end(), x) == tAncetres.end(); x = tArbre[x].parent)
                tAttendues.insert(tArbre[x].tChanges.begin(), tArbre[x].tChanges.end());
            for (int a = nSauve; a != x; a = tArbre[a].parent)
                tAttendues.insert(tArbre[a].tChanges.begin(), tArbre[a].tChanges.end());
            const std::set<int> tMarques(doc.dicModifs.begin(), doc.dicModifs.end());
            QVERIFY2(tMarques == tAttendues, qPrintable(sOu));
        }
    }
}

// A replace-all's worth of ranges is one step, and each way one signal that spans them.
void TestHistorique::millionsDePlages_unSignal()
{
    constexpr std::int32_t nPlages = 1'000'000;
    Document doc;
    Ouvre(doc, QByteArray(4 * nPlages, 'a'));
    Historique h(doc);
    std::vector<Plage> tPlages;
    for (std::int32_t k = 0; k < nPlages; ++k)
        tPlages.push_back({4 * k + 1, 2});
    const std::vector<std::uint8_t> nouveaux(2 * std::size_t(nPlages), 'b');
    QSignalSpy espion(&doc, &Document::OctetsChanges);
    h.Ecrit(tPlages, nouveaux);
    QCOMPARE(h.Etapes(), 1);
    QCOMPARE(doc.dicModifs.size(), 2 * std::size_t(nPlages));
    QCOMPARE(Contenu(doc).mid(0, 8), QByteArray("abbaabba"));
    QCOMPARE(h.Annule(), std::optional<std::int32_t>(1));
    QVERIFY(doc.dicModifs.empty());
    QCOMPARE(Contenu(doc), QByteArray(4 * nPlages, 'a'));
    QCOMPARE(h.Retablit(), std::optional<std::int32_t>(1));
    QCOMPARE(espion.count(), 3);
    for (const QList<QVariant>& signal : espion)
        QCOMPARE(signal, (QList<QVariant>{1, 4 * nPlages - 2}));
}

QTEST_MAIN(TestHistorique)
#include "test_historique.moc"
