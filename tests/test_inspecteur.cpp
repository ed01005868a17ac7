/*
 * Checks a window that decodes the bytes at one offset into a table, one row per type of value and
 * one column per byte order. The tests put bytes, an offset or a selection straight into a host
 * object, let the window pull them, and compare its cells and labels. Moves, writes and error
 * messages are then looked up in what the host recorded. Setting the host's fields tells the
 * window nothing, so a test has to show the window, call Actualise or emit SelectionChangee before
 * it looks. A window that is not shown is expected to read nothing.
 */
#include "inspect/Inspecteur.h"
#include "platform/Etiquette.h"
#include "tests/support/HoteDeTest.h"
#include "tests/support/MemoireGardee.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <vector>

// The inspector's window on a document of its own, through its small interface: what it
// shows, where « Aller à cette valeur » goes, and what it reads.

namespace {

// The rows as the window lists them.
constexpr int i8 = 0, u8 = 1, binaire = 2, i16 = 3, u16 = 4, i32 = 5, u32 = 6, i64 = 7, u64 = 8, f32 = 9,
              f64 = 10, unix32 = 11, dos = 14, cp1252 = 15, utf8 = 16, utf16 = 17;

// Bench for one test: a host, short names for its parts, and the window under test. The references
// alias the host's own fields, so writing b.offset is writing what the window will ask for.
struct Banc
{
    // Declared first because the references below bind into it and the window is built on it;
    // members are destroyed in reverse order, so the window goes before its host.
    HoteDeTest hote;
    std::vector<std::uint8_t>& tDocument = hote.t;
    std::optional<std::int32_t>& offset = hote.nCourant;
    std::vector<std::int32_t>& tAllers = hote.tMontres;
    int& nLectures = hote.nLectures;
    BoiteMessageScriptee& messages = hote.messages;
    Inspecteur fenetre{hote, nullptr};

    // Reads the text from the model, not from the painted view, so a cell hidden under a span can
    // be checked as well.
    QString Cellule(int ligne, int colonne) const
    {
        return fenetre.tbl->model()->index(ligne, colonne).data().toString();
    }
    void Choisit(int ligne, int colonne)
    {
        fenetre.tbl->setCurrentIndex(fenetre.tbl->model()->index(ligne, colonne));
    }
    // Moves the inspected offset and asks for a refresh, as two steps because the assignment alone
    // is silent. On a closed window the refresh is expected to read nothing.
    void Montre(std::int32_t o)
    {
        offset = o;
        fenetre.Actualise();
    }
};

} // namespace

// Qt Test runs each private slot as a test; one with a _data twin runs once for each row the twin
// adds. Every test builds its own host and window, so no selection, count or recorded move carries
// over.
class TestInspecteur : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fenetre();
    void suitOffset();
    void tirets();
    void fermeRienNeLit();
    void grandDocument_huitOctetsLus_data();
    void grandDocument_huitOctetsLus();
    void allerACetteValeur_data();
    void allerACetteValeur();
    void doubleClicEtEntree();
    void ecritValeur_data();
    void ecritValeur();
    void ecritValeur_seulementLesNombres();
    void enteteSelection_data();
    void enteteSelection();
};

// Pins down the fixed parts of the window: titles, headers, spans and sizes. The size checks
// depend on the fonts of the platform that runs the test.
void TestInspecteur::fenetre()
{
    Banc b;
    b.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.fenetre));
    QCOMPARE(b.fenetre.windowTitle(), QStringLiteral("Inspecteur"));
    QVERIFY(!b.fenetre.isModal());
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so everything
    // has to fit as it opens.
    QCOMPARE(b.fenetre.minimumSize(), b.fenetre.maximumSize());
    QAbstractItemModel* m = b.fenetre.tbl->model();
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Petit-boutiste"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Gros-boutiste"));
    const QStringList tNoms = {"Entier 8 bits signé", "Entier 8 bits non signé", "Binaire", "Entier 16 bits signé",
                               "Entier 16 bits non signé", "Entier 32 bits signé", "Entier 32 bits non signé",
                               "Entier 64 bits signé", "Entier 64 bits non signé", "Flottant 32 bits",
                               "Flottant 64 bits", "Date Unix 32 bits", "Date Unix 64 bits", "Date FILETIME",
                               "Date et heure DOS", "Caractère Windows-1252", "Caractère UTF-8", "Caractère UTF-16"};
    // Ties the row constants to the window: 18 names for rows 0 to 17. Rows 12 and 13, the 64-bit
    // Unix date and the FILETIME date, have no constant. A row inserted or moved must be changed
    // in both places.
    QCOMPARE(m->rowCount(), tNoms.size());
    for (int l = 0; l < tNoms.size(); ++l)
        QCOMPARE(m->headerData(l, Qt::Vertical).toString(), tNoms[l]);
    // One cell across both columns where the order changes nothing.
    for (const int l : {i8, u8, binaire, cp1252, utf8})
        QCOMPARE(b.fenetre.tbl->columnSpan(l, 0), 2);
    // A sample of the rows whose two byte orders can differ, which need two separate cells.
    for (const int l : {i16, f32, unix32, dos, utf16})
        QCOMPARE(b.fenetre.tbl->columnSpan(l, 0), 1);
    // Every text shows whole: the rows and the longest texts fit their cells.
    const QTableView* tbl = b.fenetre.tbl;
    // The total length of the rows against the visible height, then of the columns against the
    // visible width: neither direction may need scrolling.
    QVERIFY(tbl->verticalHeader()->length() <= tbl->viewport()->height());
    QVERIFY(tbl->horizontalHeader()->length() <= tbl->viewport()->width());
    // Measured with the table's own font, as another one would give other widths. The 6 pixels
    // added to each text below are room that the cell must leave beside it.
    const QFontMetrics mesure(tbl->font());
    for (const char* s : {"9999-12-31 23:59:59,9999999", "-1,5423487136675799e-180", "substitut isolé (U+D83D)"})
        QVERIFY(mesure.horizontalAdvance(QString::fromUtf8(s)) + 6 <= tbl->columnWidth(0));
    for (const QString& s : tNoms)
        QVERIFY(mesure.horizontalAdvance(s) + 6 <= tbl->verticalHeader()->width());
}

// Follows the window through two offsets, then through a change of the bytes under an offset that
// stays.
void TestInspecteur::suitOffset()
{
    Banc b;
    // At offset 2, FF FF FF 7F reads 0x7FFFFFFF = 2147483647 in little-endian and 0xFFFFFF7F =
    // -129 in big-endian. At offset 6, C3 A9 is the UTF-8 form of é, and also 0xA9C3 = 43459 or
    // 0xC3A9 = 50089.
    b.tDocument = {0x00, 0x01, 0xFF, 0xFF, 0xFF, 0x7F, 0xC3, 0xA9, 0x41, 0x00};
    b.offset = 2;
    b.fenetre.show();
    QCOMPARE(b.fenetre.lblOffset->Caption(), QStringLiteral("00000002"));
    QCOMPARE(b.Cellule(i8, 0), QStringLiteral("-1"));
    QCOMPARE(b.Cellule(binaire, 0), QStringLiteral("11111111"));
    QCOMPARE(b.Cellule(i32, 0), QStringLiteral("2147483647"));
    QCOMPARE(b.Cellule(i32, 1), QStringLiteral("-129"));
    // The same 0x7FFFFFFF taken as seconds since 1970, the last date a signed 32-bit count can
    // hold, in UTC.
    QCOMPARE(b.Cellule(unix32, 0), QStringLiteral("2038-01-19 03:14:07"));
    b.Montre(6);
    QCOMPARE(b.fenetre.lblOffset->Caption(), QStringLiteral("00000006"));
    QCOMPARE(b.Cellule(utf8, 0), QStringLiteral("é (U+00E9, 2 octets)"));
    // The model gives both columns the same text for a row shown as one wide cell.
    QCOMPARE(b.Cellule(utf8, 1), b.Cellule(utf8, 0));
    QCOMPARE(b.Cellule(u16, 0), QStringLiteral("43459"));
    QCOMPARE(b.Cellule(u16, 1), QStringLiteral("50089"));
    // The rows that need more than the 4 bytes left.
    QCOMPARE(b.Cellule(i64, 0), QStringLiteral("—"));
    // Exactly 4 bytes are left, C3 A9 41 00, so a 32-bit row still has its value: 0xC3A94100 is
    // negative when signed.
    QCOMPARE(b.Cellule(i32, 1), QStringLiteral("-1012317952"));
    // The bytes changed under the same offset: the window reads them again.
    b.tDocument[6] = 0x41;
    // The byte was changed directly in the vector, so the window has to be told even though its
    // offset is the same.
    b.fenetre.Actualise();
    QCOMPARE(b.Cellule(cp1252, 0), QStringLiteral("A (U+0041)"));
    QCOMPARE(b.Cellule(binaire, 1), QStringLiteral("01000001"));
    // Readers take the same texts.
    QCOMPARE(b.fenetre.tbl->model()->index(cp1252, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("A (U+0041)"));
}

// A dash stands for a value that cannot be read, and each row decides for itself: near the end of
// the document the short types still show while the longer ones do not.
void TestInspecteur::tirets()
{
    // No file, no byte in the current cell, and the last byte of the document.
    Banc b;
    b.fenetre.show();
    for (int l = 0; l < b.fenetre.tbl->model()->rowCount(); ++l) {
        QCOMPARE(b.Cellule(l, 0), QStringLiteral("—"));
        QCOMPARE(b.Cellule(l, 1), QStringLiteral("—"));
    }
    QCOMPARE(b.fenetre.lblOffset->Caption(), QString());
    QVERIFY(!b.fenetre.cmdAller->isEnabled());
    b.tDocument = {1, 2, 3};
    // Offset 2 of 3 leaves one byte: enough for the 8-bit row, one short for the 16-bit row.
    b.Montre(2);
    QCOMPARE(b.Cellule(u8, 0), QStringLiteral("3"));
    QCOMPARE(b.Cellule(u16, 0), QStringLiteral("—"));
    // The document still has its bytes here; the missing offset alone must bring back the dashes
    // and empty the label.
    b.offset.reset();
    b.fenetre.Actualise();
    QCOMPARE(b.Cellule(u8, 0), QStringLiteral("—"));
    QCOMPARE(b.fenetre.lblOffset->Caption(), QString());
}

// Counts the host's reads to prove that a window nobody sees costs nothing, before its first show
// and after it is closed.
void TestInspecteur::fermeRienNeLit()
{
    Banc b;
    b.tDocument = {1, 2, 3};
    b.offset = 0;
    b.fenetre.Actualise();
    QCOMPARE(b.nLectures, 0);
    b.fenetre.show();
    // One show makes one read. A refresh added to the opening path would be caught here as a
    // second one.
    QCOMPARE(b.nLectures, 1);
    QCOMPARE(b.Cellule(u8, 0), QStringLiteral("1"));
    b.fenetre.close();
    b.Montre(1);
    QCOMPARE(b.nLectures, 1);
    // Shown again, it reads the offset of now.
    b.fenetre.show();
    QCOMPARE(b.Cellule(u8, 0), QStringLiteral("2"));
}

// Each row places the 8 bytes against an edge, of a page or of the document, so that a read one
// byte too far leaves the readable page or the document.
void TestInspecteur::grandDocument_huitOctetsLus_data()
{
    QTest::addColumn<qint64>("offset");
    // The bytes before and after the 8 read are on pages that cannot be read.
    QTest::newRow("début d'une page") << qint64(0x40000000);
    // The value ends with the last byte of its page; reading a ninth byte would touch the next
    // page.
    QTest::newRow("fin d'une page") << qint64(0x40000000 - 8);
    QTest::newRow("8 derniers octets") << qint64(0x7FFFFFFF - 8);
    // Offset 0x7FFFFFFE in a document of 0x7FFFFFFF bytes: one byte is left, and a length worked
    // out as offset + 8 would not fit in 32 signed bits.
    QTest::newRow("dernier octet") << qint64(0x7FFFFFFF - 1);
}

void TestInspecteur::grandDocument_huitOctetsLus()
{
    // The largest document, of which only the page of the inspected offset can be read:
    // any other byte read would end the test.
    QFETCH(qint64, offset);
    // Has to outlive the host and the window below, which work on its bytes through a span; being
    // declared first, it is destroyed last.
    const MemoireGardee memoire(0x7FFFFFFF, offset);
    const std::span<std::uint8_t> tDocument = memoire.Octets();
    QVERIFY(!tDocument.empty());
    // Number of bytes that exist from the offset on, 8 at most: 0x7FFFFFFF - 0x7FFFFFFE = 1 in the
    // last row. Only these are filled, as the loop too must stay within the readable page.
    const std::size_t nReste = std::min<std::size_t>(8, tDocument.size() - offset);
    for (std::size_t i = 0; i < nReste; ++i)
        tDocument[offset + i] = static_cast<std::uint8_t>(i + 1);
    HoteDeTest hote;
    // The host gets a view of the guarded memory in place of its own vector, which would have to
    // hold 2 GiB of ordinary, readable bytes.
    hote.vue = tDocument;
    hote.nCourant = offset;
    BoiteMessageScriptee& messages = hote.messages;
    Inspecteur fenetre(hote, nullptr);
    fenetre.show();
    const auto cellule = [&](int ligne, int colonne) {
        return fenetre.tbl->model()->index(ligne, colonne).data().toString();
    };
    // The label is the offset in upper-case hexadecimal, padded to 8 digits: the last row gives
    // 7FFFFFFE.
    QCOMPARE(fenetre.lblOffset->Caption(), QString::number(offset, 16).toUpper().rightJustified(8, u'0'));
    QCOMPARE(cellule(u8, 0), QStringLiteral("1"));
    if (nReste == 8) {
        // The bytes 01 to 08 are all different, so a byte skipped, repeated or out of order
        // changes the number in one column or the other.
        QCOMPARE(cellule(u64, 0), QString::number(0x0807060504030201ULL));
        QCOMPARE(cellule(u64, 1), QString::number(0x0102030405060708ULL));
    } else {
        QCOMPARE(cellule(u16, 0), QStringLiteral("—"));
    }
    // « Aller à cette valeur » compares with the size without reading.
    fenetre.tbl->setCurrentIndex(fenetre.tbl->model()->index(u8, 0));
    // The cell holds 1, a valid offset but on a page that cannot be read: looking at the target
    // byte, and not only at the size, would end the test.
    fenetre.VaAValeur();
    QVERIFY(messages.tErreurs.isEmpty());
}

// Rows around the one rule that a target must be at least 0 and below the size. For a row whose
// button is disabled, attendu is not used.
void TestInspecteur::allerACetteValeur_data()
{
    // The document: at offset 0 the bytes 2C 01 00 00 FF FF FF FF, then zeros.
    QTest::addColumn<int>("nTaille");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<bool>("bActif");
    QTest::addColumn<int>("attendu"); // -1: refused with the message
    QTest::newRow("8 bits") << 301 << u8 << 0 << true << 0x2C;
    // 2C 01 is 0x012C = 300, the last offset of a 301-byte document; the next row takes one byte
    // off the document and the same value becomes its size, which is refused.
    QTest::newRow("16 bits petit, le dernier octet") << 301 << u16 << 0 << true << 0x012C;
    QTest::newRow("16 bits petit, la taille") << 300 << u16 << 0 << true << -1;
    // Read the other way, 2C 01 is 0x2C01 = 11265, far past the 301 bytes.
    QTest::newRow("16 bits gros, au-dela de la fin") << 301 << u16 << 1 << true << -1;
    QTest::newRow("32 bits signe petit") << 301 << i32 << 0 << true << 0x012C;
    QTest::newRow("32 bits signe gros, au-dela de la fin") << 301 << i32 << 1 << true << -1;
    // The high four bytes are FF, so the signed value is negative: it can never be an offset, and
    // the button is disabled instead of giving a message.
    QTest::newRow("64 bits negatif") << 301 << i64 << 0 << false << 0;
    // The same bytes unsigned make a huge number whose low 32 bits are 300, a valid offset here.
    // Cutting the value to 32 bits before comparing it would go there instead of refusing.
    QTest::newRow("64 bits non signe, au-dela") << 301 << u64 << 0 << true << -1;
    QTest::newRow("flottant") << 301 << f32 << 0 << false << 0;
    QTest::newRow("date") << 301 << unix32 << 0 << false << 0;
    QTest::newRow("binaire") << 301 << binaire << 0 << false << 0;
}

void TestInspecteur::allerACetteValeur()
{
    QFETCH(int, nTaille);
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    QFETCH(bool, bActif);
    QFETCH(int, attendu);
    Banc b;
    b.tDocument.assign(nTaille, 0);
    const std::uint8_t tDebut[] = {0x2C, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    std::copy(std::begin(tDebut), std::end(tDebut), b.tDocument.begin());
    b.offset = 0;
    b.fenetre.show();
    b.Choisit(ligne, colonne);
    QCOMPARE(b.fenetre.cmdAller->isEnabled(), bActif);
    // Called directly, since a disabled button would swallow a click: the method itself must do
    // nothing for a cell that holds no offset.
    b.fenetre.VaAValeur();
    if (!bActif) {
        QVERIFY(b.tAllers.empty());
        QVERIFY(b.messages.tErreurs.isEmpty());
    } else if (attendu < 0) {
        QVERIFY(b.tAllers.empty());
        QCOMPARE(b.messages.tErreurs, QStringList{QStringLiteral("Offset hors du fichier.")});
    } else {
        QCOMPARE(b.tAllers, std::vector<std::int32_t>{attendu});
        QVERIFY(b.messages.tErreurs.isEmpty());
    }
}

// The three ways to go to a value, by mouse, keyboard and button, each adding one entry to the
// same list. The value 5 is inside the 9 bytes, so none is refused.
void TestInspecteur::doubleClicEtEntree()
{
    Banc b;
    b.tDocument = {5, 0, 0, 0, 0, 0, 0, 0, 0};
    b.offset = 0;
    b.fenetre.show();
    // The clicks below aim at a cell's place on screen, which needs a window that is really shown
    // and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&b.fenetre));
    QTableView* tbl = b.fenetre.tbl;
    // visualRect answers in the viewport's coordinates, which is why the mouse events go to the
    // viewport and not to the table.
    const QPoint point = tbl->visualRect(tbl->model()->index(u32, 0)).center();
    // Item views ignore a double-click with no press before it.
    QTest::mouseClick(tbl->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(tbl->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(b.tAllers, std::vector<std::int32_t>{5});
    b.Choisit(u16, 0);
    tbl->setFocus();
    QTest::keyClick(tbl, Qt::Key_Return);
    QCOMPARE(b.tAllers, (std::vector<std::int32_t>{5, 5}));
    QTest::mouseClick(b.fenetre.cmdAller, Qt::LeftButton);
    QCOMPARE(b.tAllers, (std::vector<std::int32_t>{5, 5, 5}));
}

// Hexadecimal pairs as bytes.
std::vector<std::uint8_t> Paires(const QString& s)
{
    // "12 34" gives 0x12, 0x34, and an empty string gives no bytes. A pair that is not hexadecimal
    // would silently become 0, so the rows must be spelled with care.
    std::vector<std::uint8_t> t;
    for (const QString& paire : s.split(u' ', Qt::SkipEmptyParts))
        t.push_back(static_cast<std::uint8_t>(paire.toUInt(nullptr, 16)));
    return t;
}

void TestInspecteur::ecritValeur_data()
{
    // A document of nTaille zero bytes inspected at offset; what is typed in a cell
    // (after F2 when bF2, else the first character opens the field), then Enter.
    QTest::addColumn<int>("nTaille");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<bool>("bF2");
    QTest::addColumn<QString>("sFrappe");
    QTest::addColumn<QString>("sEcrits"); // the bytes written at offset, as pairs
    QTest::addColumn<QString>("sErreur");
    // 4660 is 0x1234, so the byte order shows at once: 12 34 in the big-endian column, 34 12 in
    // the little-endian one.
    QTest::newRow("16 bits gros") << 16 << 3 << u16 << 1 << false << "4660" << "12 34" << "";
    QTest::newRow("16 bits petit, par F2") << 16 << 3 << u16 << 0 << true << "4660" << "34 12" << "";
    QTest::newRow("32 bits signé, négatif") << 16 << 0 << i32 << 0 << false << "-2" << "FE FF FF FF" << "";
    QTest::newRow("8 bits, tout le champ") << 16 << 15 << u8 << 0 << false << "255" << "FF" << "";
    // 1.5 is 0x3FC00000 as a 32-bit float, stored low byte first. This row types a comma and the
    // next one a point: both must be taken.
    QTest::newRow("flottant, virgule") << 16 << 0 << f32 << 0 << false << "1,5" << "00 00 C0 3F" << "";
    QTest::newRow("flottant 64, point, gros") << 16 << 8 << f64 << 1 << false << "0.5" << "3F E0 00 00 00 00 00 00"
                                             << "";
    // An unsigned 16-bit value stops at 65535. A refused value leaves sEcrits empty: nothing may
    // be written, not even a truncated number.
    QTest::newRow("hors de l'intervalle") << 16 << 0 << u16 << 0 << false << "70000" << ""
                                          << "70000 : hors de l'intervalle de l'entier 16 bits non signé";
    QTest::newRow("pas un nombre") << 16 << 0 << i16 << 0 << false << "douze" << ""
                                   << "douze : pas un nombre entier";
    // Offset 14 of 16 leaves 2 bytes for a type of 4. The cell shows a dash but still opens for
    // typing, and the refusal comes with Enter.
    QTest::newRow("trop près de la fin") << 16 << 14 << u32 << 1 << false << "1" << ""
                                         << "Entier 32 bits non signé : 4 octets nécessaires, 2 seulement avant la fin du fichier.";
    // Typing 0 over zero bytes changes nothing, so neither a write nor a message is expected.
    QTest::newRow("les mêmes octets") << 16 << 0 << u64 << 0 << false << "0" << "" << "";
}

// Types into a cell as a user would, by real key events, then checks the message, the recorded
// write and that no move took place.
void TestInspecteur::ecritValeur()
{
    QFETCH(int, nTaille);
    QFETCH(int, offset);
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    QFETCH(bool, bF2);
    QFETCH(QString, sFrappe);
    QFETCH(QString, sEcrits);
    QFETCH(QString, sErreur);
    Banc b;
    b.tDocument.assign(nTaille, 0);
    b.offset = offset;
    b.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.fenetre));
    QTableView* tbl = b.fenetre.tbl;
    b.Choisit(ligne, colonne);
    tbl->setFocus();
    if (bF2) {
        QTest::keyClick(tbl, Qt::Key_F2);
        auto* champ = tbl->findChild<QLineEdit*>(QStringLiteral("txtValeur"));
        QVERIFY(champ);
        // F2 opens the field on the text already shown; it is then selected whole, so that the
        // typed value replaces it instead of being added to it.
        QCOMPARE(champ->text(), b.Cellule(ligne, colonne));
        champ->selectAll();
    }
    // Each key to the widget with the focus: the first opens the field, which takes the others.
    for (const QChar c : sFrappe)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    // A guarded pointer, because the table deletes the field after Enter: it turns null at that
    // moment, and the wait below depends on it.
    QPointer<QLineEdit> champ = tbl->findChild<QLineEdit*>(QStringLiteral("txtValeur"));
    QVERIFY(champ && champ->hasFocus());
    QCOMPARE(champ->text(), sFrappe);
    // Named for screen readers by its row and its column.
    QCOMPARE(champ->accessibleName(), tbl->model()->headerData(ligne, Qt::Vertical).toString() + QStringLiteral(", ")
                                          + tbl->model()->headerData(colonne, Qt::Horizontal).toString());
    QTest::keyClick(champ, Qt::Key_Return);
    // The field goes once its value is handed on, which the window then writes.
    QTRY_VERIFY(champ.isNull());
    // Runs what is still queued once the field is gone; checking the host before this could miss
    // the write or its message.
    QCoreApplication::processEvents();
    QCOMPARE(b.messages.tErreurs, sErreur.isEmpty() ? QStringList() : QStringList{sErreur});
    // Enter wrote, and did not go to the value too.
    QVERIFY(b.tAllers.empty());
    // Covers the refused values and the unchanged one alike: in both cases the host must not have
    // been asked to write at all.
    if (sEcrits.isEmpty()) {
        QVERIFY(b.hote.tEcritures.empty());
        return;
    }
    QCOMPARE(b.hote.tEcritures.size(), std::size_t(1));
    const HoteDeTest::Ecriture& e = b.hote.tEcritures.front();
    QCOMPARE(e.nouveaux, Paires(sEcrits));
    // One value makes one range, starting at the inspected offset and as long as the type: 2 bytes
    // for a 16-bit row, 8 for a 64-bit one.
    QCOMPARE(e.tPlages.size(), std::size_t(1));
    QCOMPARE(e.tPlages[0].debut, offset);
    QCOMPARE(e.tPlages[0].n, static_cast<std::int32_t>(e.nouveaux.size()));
}

void TestInspecteur::ecritValeur_seulementLesNombres()
{
    // Dates, characters and the binary row show but are not typed in; nor any row with
    // no byte inspected.
    Banc b;
    b.tDocument.assign(16, 0);
    b.offset = 0;
    b.fenetre.show();
    QTableView* tbl = b.fenetre.tbl;
    // Tries both ways of opening a field on each row, F2 and then a digit; either one alone could
    // slip through.
    for (const int l : {binaire, unix32, dos, cp1252, utf8, utf16}) {
        b.Choisit(l, 0);
        tbl->setFocus();
        QTest::keyClick(tbl, Qt::Key_F2);
        QTest::keyClicks(tbl, QStringLiteral("1"));
        QVERIFY(!tbl->findChild<QLineEdit*>());
    }
    // Offset 16 in a document of 16 bytes is just past the last one, so even the 8-bit row,
    // editable elsewhere, must stay closed.
    b.Montre(16);
    b.Choisit(u8, 0);
    QTest::keyClick(tbl, Qt::Key_F2);
    QVERIFY(!tbl->findChild<QLineEdit*>());
}

void TestInspecteur::enteteSelection_data()
{
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("n"); // 0: nothing selected
    QTest::addColumn<QString>("sEntete");
    // Digits grouped by narrow no-break spaces.
    const auto groupes = [](const char* s) { return QString::fromUtf8(s).replace(u'_', QChar(0x202F)); };
    QTest::newRow("rien") << 0 << 0 << "";
    // A single byte is no more than the current cell, so the header appears from two bytes on.
    QTest::newRow("un octet") << 5 << 1 << "";
    // Both ends are in hexadecimal and the second is included: 0x10 + 2 - 1 = 0x11. The count is
    // decimal.
    QTest::newRow("deux octets") << 0x10 << 2 << "Sélection : 2 octets, de 10 à 11";
    QTest::newRow("4 Mio") << 0 << 0x400000
                           << groupes("Sélection : 4_194_304 octets, de 0 à 3FFFFF");
    // The last offset, 0x7FFFFFFF - 1, still fits in 32 signed bits. The count has to be grouped
    // in threes over its ten digits.
    QTest::newRow("le plus grand")
        << 0 << 0x7FFFFFFF << groupes("Sélection : 2_147_483_647 octets, de 0 à 7FFFFFFE");
}

// Checks the header's text, its place in the window and what screen readers are given, then that
// it empties when the selection ends.
void TestInspecteur::enteteSelection()
{
    QFETCH(int, debut);
    QFETCH(int, n);
    QFETCH(QString, sEntete);
    Banc b;
    // Far shorter than some of the ranges: the header is expected to come from the range alone,
    // without looking at the bytes.
    b.tDocument.assign(64, 0);
    b.offset = debut;
    b.fenetre.show();
    if (n > 0)
        b.hote.selection = Plage{debut, n};
    // Emitted by hand because setting the field sends no signal. With n = 0 it goes out with no
    // selection set, and the header must stay empty.
    Q_EMIT b.hote.SelectionChangee();
    const Etiquette* lbl = b.fenetre.lblSelection;
    QCOMPARE(lbl->Caption(), sEntete);
    // Whole in the frame, beside the offset, above the table.
    const QRect cadre = b.fenetre.Frame1->contentsRect();
    // The longest header is the hard case: a label cut by the frame or lying over the offset would
    // fail here and on the next lines.
    QVERIFY(cadre.contains(lbl->geometry()));
    QVERIFY(lbl->geometry().left() > b.fenetre.lblOffset->geometry().right());
    QVERIFY(lbl->geometry().bottom() < b.fenetre.tbl->geometry().top());
    // Screen readers: the label's text, and the table's description as it gets the focus.
    QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<Etiquette*>(lbl))->text(QAccessible::Name), sEntete);
    // The description has to follow each change of the selection, or a reader entering the table
    // would announce an old range.
    QCOMPARE(b.fenetre.tbl->accessibleDescription(), sEntete);
    // The selection ended: the header goes.
    b.hote.selection.reset();
    Q_EMIT b.hote.SelectionChangee();
    QCOMPARE(lbl->Caption(), QString());
}

QTEST_MAIN(TestInspecteur)
#include "test_inspecteur.moc"
