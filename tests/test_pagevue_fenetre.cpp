/*
 * Opens small files in the real window through its menu, then checks the hex grid, the page list
 * and the three labels against values worked out from the bytes alone. A window is built before
 * each test and destroyed after it; in between, a test loads bytes, chooses a page, clicks or
 * types, and compares. Choosing a page renders it and puts the current cell on its first byte, and
 * the labels then follow the current cell. In the grid, row 0 holds the titles, column 0 the
 * offsets, columns 1 to 16 the bytes and column 17 the characters.
 */
#include "app/Form1.h"
#include "platform/Couleurs.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"
#include "view/ModelePages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTemporaryDir>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// Upper-case hexadecimal, padded with zeros to the given width: Hexa(768, 8) gives "00000300" and
// Hexa(10, 2) gives "0A".
QString Hexa(int valeur, int largeur)
{
    return QStringLiteral("%1").arg(valeur, largeur, 16, QChar(u'0')).toUpper();
}

// What the character column shows for the bytes 0 to 255, sixteen to a row.
const QString tCaracteres[16] = {
    QStringLiteral("................"),
    QStringLiteral("................"),
    QStringLiteral(" !\"#$%&'()*+,-./"),
    QStringLiteral("0123456789:;<=>?"),
    QStringLiteral("@ABCDEFGHIJKLMNO"),
    QStringLiteral("PQRSTUVWXYZ[\\]^_"),
    QStringLiteral("`abcdefghijklmno"),
    QStringLiteral("pqrstuvwxyz{|}~."),
    QStringLiteral("................"),
    QString::fromUtf16(u".\u2018\u2019............."),
    QString::fromUtf16(u".¡¢£¤¥¦§¨©ª«¬\u00AD®¯"),
    QString::fromUtf16(u"°±²³´µ¶·¸¹º»¼½¾¿"),
    QString::fromUtf16(u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"),
    QString::fromUtf16(u"ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"),
    QString::fromUtf16(u"àáâãäåæçèéêëìíîï"),
    QString::fromUtf16(u"ðñòóôõö÷øùúûüýþÿ"),
};

} // namespace

// Rendering a page in the grid and describing the current cell, in the real window.
class TestPageVue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function and around each row of its data
    // table, so no row sees the page, cell or marks left by the one before.
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void octets_les256Valeurs();
    void octetsModifies_enRouge();
    void clic_data();
    void clic();
    void clavier_data();
    void clavier();
    void choixDUnePage_parLaDeroulante();
    void octetNul_aLOffset6699();
    void sansPageSelectionnee_rienNeCasse();
    void ctrlClic_laCelluleCouranteResteEnSurbrillance_data();
    void ctrlClic_laCelluleCouranteResteEnSurbrillance();
    void traitDUnionConditionnel_visibleDansSaCase();
    void molette_surLaListeDesPages_laisseLeFocusALaGrille();
    void pageCommencantPar_data();
    void pageCommencantPar();
    void chiffresTapes_choisissentLaPage();

private:
    void Ouvre(const QByteArray& octets);
    void VerifieLabels(const QString& sOffset, const QString& sAsc, const QString& sCar);
    void VerifiePage(int k, const QByteArray& octets);
    QImage ImageDesCaracteres(const QByteArray& octets);

    // Owns the window and all that belongs to it. The three pointers below borrow its members and
    // are valid only between init() and cleanup().
    std::unique_ptr<FenetreDeTest> fenetre;
    QTemporaryDir* dossier = nullptr;
    PlateformeScriptee* plateforme = nullptr;
    Form1* form = nullptr;
};

void TestPageVue::init()
{
    fenetre = std::make_unique<FenetreDeTest>();
    dossier = &fenetre->dossier;
    plateforme = &fenetre->plateforme;
    form = &fenetre->form;
    QVERIFY(fenetre->Prete());
}

// Destroys the window, and with it the objects behind dossier, plateforme and form. Those pointers
// must not be used again until the next init() sets them.
void TestPageVue::cleanup()
{
    fenetre.reset();
}

// Writes the bytes to page.bin and opens it as a user would, with the scripted platform supplying
// the path. A test that calls this twice reuses the same path. As in the other checking helpers, a
// failed QVERIFY or QCOMPARE returns from the helper alone: the calling test goes on to its next
// line.
void TestPageVue::Ouvre(const QByteArray& octets)
{
    const QString sChemin = dossier->filePath(QStringLiteral("page.bin"));
    QVERIFY(EcritFichier(sChemin, octets));
    OuvreParLeMenu(*form, *plateforme, sChemin);
    QCOMPARE(form->doc.tOctets.Taille(), octets.size());
}

void TestPageVue::VerifieLabels(const QString& sOffset, const QString& sAsc, const QString& sCar)
{
    QCOMPARE(form->lblOffset->Caption(), sOffset);
    QCOMPARE(form->lblAsc->Caption(), sAsc);
    QCOMPARE(form->lblCar->Caption(), sCar);
}

// Page k of the document as the grid must show it, every cell, text and colour.
void TestPageVue::VerifiePage(int k, const QByteArray& octets)
{
    const Grille* grd = form->grd;
    // The last page may be short. With 1000 bytes and k = 3, 1000 - 768 leaves 232 bytes, and (232
    // + 15) / 16 rounds up to 15 rows; the title row makes 16.
    const int nOctetsPage = std::min<int>(256, octets.size() - 256 * k);
    const int nLignes = (nOctetsPage + 15) / 16;
    QCOMPARE(grd->Rows(), nLignes + 1);
    QCOMPARE(grd->TexteCellule(0, 0), QStringLiteral("Offset"));
    QCOMPARE(grd->TexteCellule(0, 17), QStringLiteral("Contenu"));
    for (int r = 1; r <= nLignes; ++r) {
        // Offset in the file of the row's first byte. For k = 3 and r = 15 it is 768 + 224 = 992,
        // so of 1000 bytes that row holds 8.
        const int o = 256 * k + 16 * (r - 1);
        QCOMPARE(grd->TexteCellule(r, 0), Hexa(o, 8));
        QCOMPARE(grd->CouleurCellule(r, 0), couleurs::Offset);
        const int nOctetsLigne = std::min(16, static_cast<int>(octets.size()) - o);
        for (int c = 1; c <= 16; ++c) {
            // Cells past the end of the file must be empty and in the plain text colour, not show
            // 00: in a row of 8 bytes, those are columns 9 to 16.
            const bool bOctet = c <= nOctetsLigne;
            QCOMPARE(grd->TexteCellule(r, c), bOctet ? Hexa(static_cast<quint8>(octets[o + c - 1]), 2) : QString());
            QCOMPARE(grd->CouleurCellule(r, c), bOctet ? couleurs::Octet : couleurs::Texte);
        }
        // Just the length is checked here, one character per byte and no padding on a short row.
        // The characters themselves are compared in octets_les256Valeurs().
        QCOMPARE(grd->TexteCellule(r, 17).size(), nOctetsLigne);
        QCOMPARE(grd->CouleurCellule(r, 17), couleurs::Texte);
    }
    // A page just chosen starts on its first byte, so a caller must not move the current cell
    // before this check. The page must also hold at least one byte, since octets[256 * k] is read
    // below.
    QCOMPARE(grd->Row(), 1);
    QCOMPARE(grd->Col(), 1);
    QCOMPARE(form->lblOffset->Caption(), Hexa(256 * k, 8));
    QCOMPARE(form->lblAsc->Caption(), QString::number(static_cast<quint8>(octets[256 * k])));
}

// Sizes on both sides of the row and page limits: 256 bytes fill one page, 257 start a second with
// a single row, and 272 fill that row exactly without starting another.
void TestPageVue::pages_data()
{
    QTest::addColumn<int>("nOctets");
    QTest::addColumn<int>("nPages");
    QTest::addColumn<int>("nLignesDernierePage");
    QTest::newRow("1 octet") << 1 << 1 << 1;
    QTest::newRow("255 octets") << 255 << 1 << 16;
    QTest::newRow("256 octets") << 256 << 1 << 16;
    QTest::newRow("257 octets") << 257 << 2 << 1;
    QTest::newRow("272 octets") << 272 << 2 << 1;
    QTest::newRow("512 octets") << 512 << 2 << 16;
    QTest::newRow("1000 octets") << 1000 << 4 << 15;
}

void TestPageVue::pages()
{
    QFETCH(int, nOctets);
    QFETCH(int, nPages);
    QFETCH(int, nLignesDernierePage);
    const QByteArray octets = OctetsCroissants(nOctets);
    Ouvre(octets);
    QCOMPARE(form->cbo->count(), nPages);
    // An entry is the page's offset on eight digits, twenty spaces, then its number in decimal:
    // page 3 reads "00000300", the spaces, "3".
    for (int k = 0; k < nPages; ++k)
        QCOMPARE(form->cbo->itemText(k), Hexa(256 * k, 8) + QString(20, u' ') + QString::number(k));
    QCOMPARE(form->cbo->ListIndex(), 0);
    VerifiePage(0, octets);
    // Page 0 is shown and checked already, so the walk goes from the last page down to page 1, and
    // each choice really changes the page.
    for (int k = nPages - 1; k > 0; --k) {
        form->cbo->setListIndex(k);
        VerifiePage(k, octets);
    }
    // With more than two pages the loop ends away from the last one, so that page is chosen again
    // before its rows are counted.
    form->cbo->setListIndex(nPages - 1);
    QCOMPARE(form->grd->Rows(), nLignesDernierePage + 1);
}

// With 256 rising bytes, a byte's offset equals its value, so one number gives the expected cell,
// labels and character.
void TestPageVue::octets_les256Valeurs()
{
    Ouvre(OctetsCroissants(256));
    const Grille* grd = form->grd;
    QCOMPARE(grd->Rows(), 17);
    for (int r = 1; r <= 16; ++r) {
        for (int c = 1; c <= 16; ++c)
            QCOMPARE(grd->TexteCellule(r, c), Hexa(16 * (r - 1) + c - 1, 2));
        QCOMPARE(grd->TexteCellule(r, 17), tCaracteres[r - 1]);
    }
    for (int i = 0; i < 256; ++i) {
        CliqueCellule(form->grd, i / 16 + 1, i % 16 + 1);
        // For i = 65 the click lands on row 5, column 2, and the labels must read "00000041", "65"
        // and "A", the second character of tCaracteres[4].
        VerifieLabels(Hexa(i, 8), QString::number(i), tCaracteres[i / 16].mid(i % 16, 1));
        QCOMPARE(form->lblAsc->ForeColor(), couleurs::Octet);
        QCOMPARE(form->lblCar->ForeColor(), couleurs::Octet);
        QCOMPARE(form->lblOffset->ForeColor(), couleurs::Offset);
    }
}

// Page 1 holds the last 44 of 300 bytes. Mark 0x101 falls on row 1, column 2; 0x12C - 3 is 0x129,
// 41 bytes into the page, so row 3, column 10.
void TestPageVue::octetsModifies_enRouge()
{
    Ouvre(OctetsCroissants(300));
    form->cbo->setListIndex(1);
    // Offsets of the other page are recorded too: they must not colour this one.
    MarqueOctets(*form, {0x2A, 0x12C - 3, 0x101}, Document::Marque::Modifie);
    // The page is rendered again after the marks change, so that the colours read next reflect
    // them.
    form->AffichePage();
    for (int c = 1; c <= 16; ++c) {
        const bool bModifie = c == 2;
        QCOMPARE(form->grd->CouleurCellule(1, c), bModifie ? couleurs::OctetModifie : couleurs::Octet);
    }
    QCOMPARE(form->grd->CouleurCellule(3, 10), couleurs::OctetModifie);
    // Mark 0x2A belongs to page 0, where it is row 3, column 11. If the page's start were left out
    // of the reckoning, this is the cell that would turn red.
    QCOMPARE(form->grd->CouleurCellule(3, 11), couleurs::Octet);
    CliqueCellule(form->grd, 1, 2);
    VerifieLabels(QStringLiteral("00000101"), QStringLiteral("1"), QStringLiteral("."));
    QCOMPARE(form->lblAsc->ForeColor(), couleurs::OctetModifie);
    QCOMPARE(form->lblCar->ForeColor(), couleurs::OctetModifie);
    QCOMPARE(form->lblOffset->ForeColor(), couleurs::Offset);
    // Moving to an unmodified neighbour must bring the ordinary colour back to the labels; they
    // may not keep the red of the previous cell.
    CliqueCellule(form->grd, 1, 3);
    QCOMPARE(form->lblAsc->ForeColor(), couleurs::Octet);
    MarqueOctets(*form, {0x2A, 0x12C - 3, 0x101}, Document::Marque::Intact);
    form->AffichePage();
    QCOMPARE(form->grd->CouleurCellule(1, 2), couleurs::Octet);
    QCOMPARE(form->grd->CouleurCellule(3, 10), couleurs::Octet);
    QCOMPARE(form->lblAsc->ForeColor(), couleurs::Octet);
}

// Cells of page 3 of a 1000-byte file, whose row 15 stops at column 8. The last byte is at 999, or
// 0x3E7, and its value is 999 - 768 = 231. Empty strings mean that the cell holds no byte and the
// labels must be blank.
void TestPageVue::clic_data()
{
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("sOffset");
    QTest::addColumn<QString>("sAsc");
    QTest::addColumn<QString>("sCar");
    QTest::newRow("offset de la ligne") << 1 << 0 << QString() << QString() << QString();
    QTest::newRow("caractères") << 1 << 17 << QString() << QString() << QString();
    QTest::newRow("après le dernier octet") << 15 << 9 << QString() << QString() << QString();
    QTest::newRow("fin de la ligne courte") << 15 << 16 << QString() << QString() << QString();
    QTest::newRow("dernier octet") << 15 << 8 << QStringLiteral("000003E7") << QStringLiteral("231")
                                   << QStringLiteral("ç");
    QTest::newRow("premier octet de la page") << 1 << 1 << QStringLiteral("00000300") << QStringLiteral("0")
                                              << QStringLiteral(".");
}

void TestPageVue::clic()
{
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    QFETCH(QString, sOffset);
    QFETCH(QString, sAsc);
    QFETCH(QString, sCar);
    Ouvre(OctetsCroissants(1000));
    form->cbo->setListIndex(3);
    // Starts from a byte at 0x300 + 16 + 4 = 0x314, so that the labels have text to lose, and so
    // that the row for the page's first byte moves the current cell instead of clicking where it
    // already is.
    CliqueCellule(form->grd, 2, 5);
    VerifieLabels(QStringLiteral("00000314"), QStringLiteral("20"), QStringLiteral("."));
    CliqueCellule(form->grd, ligne, colonne);
    QCOMPARE(form->grd->Row(), ligne);
    QCOMPARE(form->grd->Col(), colonne);
    VerifieLabels(sOffset, sAsc, sCar);
    // Emptied labels keep their colours.
    QCOMPARE(form->lblAsc->ForeColor(), couleurs::Octet);
    QCOMPARE(form->lblOffset->ForeColor(), couleurs::Offset);
}

// Each list of keys starts from row 1, column 1 of page 1, offset 0x100. Page Down reaches row 16
// in the same column, 0x1F0, without leaving the page; Left and End stop on the offset and
// character columns, where the labels are empty.
void TestPageVue::clavier_data()
{
    QTest::addColumn<QList<int>>("tTouches");
    QTest::addColumn<QString>("sOffset");
    QTest::addColumn<QString>("sAsc");
    QTest::newRow("droite") << QList<int>{Qt::Key_Right} << QStringLiteral("00000101") << QStringLiteral("1");
    QTest::newRow("bas") << QList<int>{Qt::Key_Down} << QStringLiteral("00000110") << QStringLiteral("16");
    QTest::newRow("droite puis bas") << QList<int>{Qt::Key_Right, Qt::Key_Down} << QStringLiteral("00000111")
                                     << QStringLiteral("17");
    QTest::newRow("gauche, sur l'offset") << QList<int>{Qt::Key_Left} << QString() << QString();
    QTest::newRow("fin, sur les caractères") << QList<int>{Qt::Key_End} << QString() << QString();
    QTest::newRow("page suivante") << QList<int>{Qt::Key_PageDown} << QStringLiteral("000001F0")
                                   << QStringLiteral("240");
    QTest::newRow("retour de l'offset") << QList<int>{Qt::Key_Left, Qt::Key_Down, Qt::Key_Right}
                                        << QStringLiteral("00000110") << QStringLiteral("16");
}

void TestPageVue::clavier()
{
    QFETCH(QList<int>, tTouches);
    QFETCH(QString, sOffset);
    QFETCH(QString, sAsc);
    Ouvre(OctetsCroissants(1000));
    form->cbo->setListIndex(1);
    for (const int touche : tTouches)
        QTest::keyClick(form->grd, static_cast<Qt::Key>(touche));
    QCOMPARE(form->lblOffset->Caption(), sOffset);
    QCOMPARE(form->lblAsc->Caption(), sAsc);
}

void TestPageVue::choixDUnePage_parLaDeroulante()
{
    const QByteArray octets = OctetsCroissants(1000);
    Ouvre(octets);
    // The current cell elsewhere first: the new page's labels describe its first byte.
    CliqueCellule(form->grd, 5, 9);
    form->cbo->showPopup();
    // The keys go to the list inside the popup, not to the closed box. activePopupWidget() is null
    // while no popup is open, so showPopup() has to come first. Two steps down from entry 0, then
    // Return, choose page 2.
    auto* vue = QApplication::activePopupWidget()->findChild<QAbstractItemView*>();
    QTest::keyClick(vue, Qt::Key_Down);
    QTest::keyClick(vue, Qt::Key_Down);
    QTest::keyClick(vue, Qt::Key_Return);
    QCOMPARE(form->cbo->ListIndex(), 2);
    VerifiePage(2, octets);
    VerifieLabels(QStringLiteral("00000200"), QStringLiteral("0"), QStringLiteral("."));
}

void TestPageVue::octetNul_aLOffset6699()
{
    // The zero stands alone among FF bytes, so a cell off by one would show FF. 6699 is 26 * 256 +
    // 43, and 43 is 2 * 16 + 11: page 26, row 3, column 12.
    QByteArray octets(7000, '\xFF');
    octets[6699] = '\0';
    Ouvre(octets);
    form->cbo->setListIndex(26);
    QCOMPARE(form->grd->TexteCellule(3, 12), QStringLiteral("00"));
    CliqueCellule(form->grd, 3, 12);
    VerifieLabels(QStringLiteral("00001A2B"), QStringLiteral("0"), QStringLiteral("."));
}

void TestPageVue::sansPageSelectionnee_rienNeCasse()
{
    // Before any file: no page entry to read the index from.
    form->AffichePage();
    form->AfficheCellule();
    // Nothing but the title row.
    QCOMPARE(form->grd->Rows(), 1);
    VerifieLabels(QString(), QString(), QString());
    // The list emptied under a page that stays shown.
    Ouvre(OctetsCroissants(40));
    form->cbo->setListIndex(-1);
    CliqueCellule(form->grd, 1, 4);
    VerifieLabels(QString(), QString(), QString());
    form->AffichePage();
    // The 40 bytes still take three rows under the titles: with no page selected, rendering leaves
    // the grid as it was.
    QCOMPARE(form->grd->Rows(), 4);
}

void TestPageVue::ctrlClic_laCelluleCouranteResteEnSurbrillance_data()
{
    // Gestures with Ctrl held, from the cell of row 3, column 4 (offset 0x23): the current
    // cell afterwards, alone selected.
    QTest::addColumn<QString>("sGeste");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("sOffset");
    QTest::newRow("Ctrl+clic sur la cellule") << "clic" << 3 << 4 << "00000023";
    QTest::newRow("Ctrl+Espace") << "Espace" << 3 << 4 << "00000023";
    QTest::newRow("Ctrl+clic sur une autre") << "autre" << 2 << 7 << "00000016";
    QTest::newRow("Ctrl+bas") << "bas" << 4 << 4 << "00000033";
}

// In Qt's item views, Ctrl can deselect the cell clicked or move the current cell without
// selecting it. Here the current cell must end up highlighted, and alone so, after each gesture.
void TestPageVue::ctrlClic_laCelluleCouranteResteEnSurbrillance()
{
    QFETCH(QString, sGeste);
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    QFETCH(QString, sOffset);
    Ouvre(OctetsCroissants(300));
    CliqueCellule(form->grd, 3, 4);
    Grille* grd = form->grd;
    QVERIFY(grd->selectionModel()->isSelected(grd->model()->index(2, 4)));
    // The model has no title row, so grid row r is model row r - 1, while the columns agree.
    // visualRect() is in viewport coordinates, which is why the clicks are sent to the viewport.
    const auto centre = [grd](int r, int c) { return grd->visualRect(grd->model()->index(r - 1, c)).center(); };
    if (sGeste == u"clic")
        QTest::mouseClick(grd->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(3, 4));
    else if (sGeste == u"autre")
        QTest::mouseClick(grd->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(2, 7));
    else
        QTest::keyClick(grd, sGeste == u"bas" ? Qt::Key_Down : Qt::Key_Space, Qt::ControlModifier);
    const QModelIndex courante = grd->model()->index(ligne - 1, colonne);
    QCOMPARE(grd->currentIndex(), courante);
    // Checked apart from currentIndex(), since Qt keeps the current cell and the selection
    // separately and one can move without the other.
    QCOMPARE(grd->selectionModel()->selectedIndexes(), QModelIndexList{courante});
    QCOMPARE(form->lblOffset->Caption(), sOffset);
}

// The character column of a one-row document, as painted.
QImage TestPageVue::ImageDesCaracteres(const QByteArray& octets)
{
    Ouvre(octets);
    Grille* grd = form->grd;
    // Clears both the selection and the current cell, so that no highlight enters the picture and
    // images of different texts can be compared.
    grd->selectionModel()->clear();
    const QRect cellule = grd->visualRect(grd->model()->index(0, 17));
    return grd->viewport()->grab(cellule).toImage();
}

// The literal is cut after \xAD because the c and d that follow are hexadecimal digits and would
// be read as part of the escape. The cell's text must keep U+00AD; only its painting becomes a
// hyphen.
void TestPageVue::traitDUnionConditionnel_visibleDansSaCase()
{
    // Text layout hides U+00AD except at a line break, which would pull the rest of the
    // row one place to the left: the byte is painted as a hyphen in its own place.
    const QImage trait = ImageDesCaracteres(QByteArray("ab\xAD" "cd"));
    QCOMPARE(form->grd->TexteCellule(1, 17), QString::fromUtf16(u"ab\u00ADcd"));
    QCOMPARE(form->grd->model()->index(0, 17).data().toString(), QString::fromUtf16(u"ab\u00ADcd"));
    // Each picture reopens the file with other bytes, so the text checks on the first document
    // have to come before this line.
    QCOMPARE(trait, ImageDesCaracteres(QByteArray("ab-cd")));
    // Shows that the comparison can tell a missing hyphen from a painted one.
    QVERIFY(trait != ImageDesCaracteres(QByteArray("abcd")));
}

void TestPageVue::molette_surLaListeDesPages_laisseLeFocusALaGrille()
{
    Ouvre(OctetsCroissants(1000));
    // focusWidget() answers for the active window, so the focus check below needs this one to be
    // active first.
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->grd->setFocus();
    ListeDeroulante* cbo = form->cbo;
    const QPointF centre = QRectF(cbo->rect()).center();
    // An angle of -120 is one notch downwards, which moves the list from page 0 to page 1.
    QWheelEvent molette(centre, cbo->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    // Only the desktop's own wheel events give the focus: this one is delivered as
    // theirs are, as QTest delivers its key events.
    QSpontaneKeyEvent::setSpontaneous(&molette);
    // Sent through the application's notify(), where Qt gives focus on a wheel event; calling the
    // box's own handler would skip that step.
    qApp->notify(cbo, &molette);
    QCOMPARE(QApplication::focusWidget(), form->grd);
    QCOMPARE(cbo->ListIndex(), 1);
    VerifiePage(1, OctetsCroissants(1000));
}

void TestPageVue::pageCommencantPar_data()
{
    // On the longest page list, that of a file of 2^31 - 1 bytes.
    QTest::addColumn<QString>("sChiffres");
    // The first page whose eight-digit offset begins with the digits, or -1. Offsets are multiples
    // of 256 and end in 00, so "0000001" can begin none, while "1B" finds 1B000000, page 0x1B0000.
    QTest::addColumn<int>("page");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("00001") << "00001" << 0x10;
    QTest::newRow("00001B") << "00001B" << 0x1B;
    QTest::newRow("00001b") << "00001b" << 0x1B;
    QTest::newRow("1B, loin") << "1B" << 0x1B0000;
    QTest::newRow("7 chiffres finis par 0") << "0000010" << 1;
    QTest::newRow("7 chiffres finis par 1") << "0000001" << -1;
    QTest::newRow("8 chiffres, une page") << "00000100" << 1;
    QTest::newRow("8 chiffres, dans une page") << "00000110" << -1;
    QTest::newRow("la derniere page") << "7FFFFF00" << 8388607;
    QTest::newRow("7F") << "7F" << 0x7F0000;
    QTest::newRow("au-dela du fichier") << "8" << -1;
    QTest::newRow("9 chiffres") << "000000000" << -1;
    QTest::newRow("pas hexadecimal") << "00G" << -1;
    QTest::newRow("blanc") << " " << -1;
}

void TestPageVue::pageCommencantPar()
{
    QFETCH(QString, sChiffres);
    QFETCH(int, page);
    ModelePages pages;
    pages.Remplit(2147483647);
    QCOMPARE(pages.PageCommencantPar(sChiffres), page);
    // Entries are written in upper case, so digits typed in lower case are raised before
    // comparing.
    if (page >= 0)
        QVERIFY(pages.index(page).data().toString().startsWith(sChiffres.toUpper()));
}

void TestPageVue::chiffresTapes_choisissentLaPage()
{
    const QByteArray octets = OctetsCroissants(0x2000);
    Ouvre(octets);
    // Ten seconds between keys, so that a slow machine does not end the typed sequence halfway and
    // start a new one.
    QApplication::setKeyboardInputInterval(10000);
    form->cbo->setFocus();
    QTest::keyClicks(form->cbo, QStringLiteral("00001"));
    QCOMPARE(form->cbo->Text().left(8), QStringLiteral("00001000"));
    VerifiePage(0x10, octets);
    // This works only if the earlier digits are kept: the file ends at 0x2000, so no offset begins
    // with B alone, whereas 00001B begins page 0x1B.
    QTest::keyClicks(form->cbo, QStringLiteral("b"));
    QCOMPARE(form->cbo->Text().left(8), QStringLiteral("00001B00"));
    VerifiePage(0x1B, octets);
    // 00001BF begins no entry: nothing changes.
    QTest::keyClicks(form->cbo, QStringLiteral("F"));
    QCOMPARE(form->cbo->Text().left(8), QStringLiteral("00001B00"));
}

QTEST_MAIN(TestPageVue)
#include "test_pagevue_fenetre.moc"
