/*
 * Checks the table model of text runs against a small byte buffer whose three runs have known
 * offsets, lengths and encodings. The buffer and its run index are built once with the test
 * object, and each test hands both to a fresh model before it reads cells or sets a filter.
 */
#include "strings/BalayageChaines.h"
#include "strings/FiltreChaines.h"
#include "strings/ModeleChaines.h"

#include <QTest>

#include <memory>

// The table of runs over its index: the cells of each column, long texts cut, the
// filter's rows, and no cell read outside the index.

namespace {

std::vector<std::uint8_t> Exemple()
{
    std::vector<std::uint8_t> o(0x20, 0);
    for (const char c : QByteArray("Bonjour"))
        o.push_back(std::uint8_t(c));
    // The buffer starts with 32 zeros, so Bonjour sits at 0x20 to 0x26. This byte at 0x27 parts
    // its r from the M that follows, and the UTF-16LE run starts at 0x28.
    o.push_back(1);
    for (const char c : QByteArray("Monde")) {
        o.push_back(std::uint8_t(c));
        o.push_back(0);
    }
    o.push_back(0xFF);
    o.insert(o.end(), 300, std::uint8_t('x'));
    return o;
}

} // namespace

class TestModeleChaines : public QObject
{
    Q_OBJECT

private slots:
    void Cellules_data();
    void Cellules();
    void Filtre();

private:
    std::vector<std::uint8_t> octets = Exemple();
    // Declared after octets because members are built in declaration order and this one reads the
    // bytes.
    std::shared_ptr<const std::vector<Chaine>> tChaines =
        std::make_shared<const std::vector<Chaine>>(*ListeChaines(octets, {4, true}));
};

void TestModeleChaines::Cellules_data()
{
    QTest::addColumn<int>("nLigne");
    QTest::addColumn<QStringList>("tCellules");
    QTest::newRow("octets") << 0 << QStringList{"00000020", "7", "ASCII", "Bonjour"};
    QTest::newRow("UTF-16LE") << 1 << QStringList{"00000028", "10", "UTF-16LE", "Monde"};
    // The 300 letters start at 0x33, after the 10 bytes from 0x28 and the 0xFF at 0x32. The length
    // cell still says 300 though the text is cut.
    QTest::newRow("longue") << 2
                            << QStringList{"00000033", "300", "ASCII",
                                           QString(ModeleChaines::nCarsAffiches, u'x') + QChar(0x2026)};
}

void TestModeleChaines::Cellules()
{
    QFETCH(int, nLigne);
    QFETCH(QStringList, tCellules);
    ModeleChaines modele;
    modele.Montre(octets, tChaines);
    QCOMPARE(modele.rowCount(), 3);
    QCOMPARE(modele.columnCount(), int(ModeleChaines::nColonnes));
    for (int c = 0; c < modele.columnCount(); ++c) {
        QCOMPARE(modele.index(nLigne, c).data().toString(), tCellules[c]);
        QCOMPARE(modele.index(nLigne, c).data(Qt::AccessibleTextRole).toString(), tCellules[c]);
    }
    QCOMPARE(modele.headerData(ModeleChaines::colOffset, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Offset"));
    QCOMPARE(modele.headerData(ModeleChaines::colTexte, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Texte"));
    QVERIFY(!modele.index(3, 0).data().isValid());
}

// The filtered rows are those of the index the filter kept; null shows them all again.
void TestModeleChaines::Filtre()
{
    ModeleChaines modele;
    modele.Montre(octets, tChaines);
    modele.Filtre(std::make_shared<const std::vector<std::uint32_t>>(*FiltreChaines(octets, *tChaines, "ON")));
    // ON finds Bonjour and Monde whatever the case, so two rows stay, while the total still counts
    // all three.
    QCOMPARE(modele.rowCount(), 2);
    QCOMPARE(modele.NombreTotal(), 3);
    QCOMPARE(modele.index(1, ModeleChaines::colTexte).data().toString(), QStringLiteral("Monde"));
    QCOMPARE(modele.ChaineDeLigne(1), (*tChaines)[1]);
    // Nothing matches, so the list is empty but not null: it still filters, and no row remains.
    modele.Filtre(std::make_shared<const std::vector<std::uint32_t>>(*FiltreChaines(octets, *tChaines, "zzz")));
    QCOMPARE(modele.rowCount(), 0);
    modele.Filtre(nullptr);
    QCOMPARE(modele.rowCount(), 3);
}

QTEST_GUILESS_MAIN(TestModeleChaines)
#include "test_modelechaines.moc"
