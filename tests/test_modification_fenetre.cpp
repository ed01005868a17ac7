/*
 * Drives the main window through whole byte edits and checks the grid, the labels and the document
 * afterwards. A new window is made before each test and each data row; a test then writes a file,
 * opens it through the menu and clicks a cell to make it current, before a trigger asks for the
 * dialog. A PiloteForm2 has to be armed before that trigger: it acts inside the dialog, counts the
 * openings and keeps the titles. Byte cells count from row 1 and column 1, so the offset of a byte
 * is page * 256 + (row - 1) * 16 + column - 1.
 */
#include "app/Form1.h"
#include "edit/Form2.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fichiers.h"
#include "tests/support/PlateformeScriptee.h"

#include <QAction>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <unordered_set>

// The byte edit command, run by its real triggers on files opened by the open command.
class TestModification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void modifie_41en42();
    void modifie_ouQueCeSoit_data();
    void modifie_ouQueCeSoit();
    void modifie_memeOctetDeuxFois_data();
    void modifie_memeOctetDeuxFois();
    void fermeture_sansChangement_data();
    void fermeture_sansChangement();
    void declencheurs_data();
    void declencheurs();
    void autresTouches_data();
    void autresTouches();
    void sansDialogue_data();
    void sansDialogue();

private:
    // Writes the bytes under dossier and opens them through the menu. Gives back the path, or an
    // empty string when the write failed, so callers check it before going on.
    QString Ouvre(const QByteArray& octets, const QString& sNom = QStringLiteral("document.bin"));
    // Runs the edit from the menu on the cell, choosing sNouveau in the hexadecimal list.
    int Modifie(int ligne, int colonne, const QString& sNouveau);
    QByteArray Octets() const;

    PlateformeScriptee* plateforme = nullptr;
    Form1* form = nullptr;
    // One folder serves the whole run, so a later test writes over the document.bin of an earlier
    // one.
    QTemporaryDir dossier;
};

namespace {

// 48 bytes counting up, with "A" (41) at offset 0x25: row 3, column 6.
constexpr int nOffsetA = 0x25;

QByteArray AvecA()
{
    QByteArray octets = OctetsCroissants(48);
    // Offset 0x25 is 37, that is 2 * 16 + 5, which gives the third row and sixth column. The
    // counting byte there was 0x25, so 0x41 breaks the sequence.
    octets[nOffsetA] = 'A';
    return octets;
}

std::function<void(Form2&)> Choisit(const QString& sHex)
{
    // Copies sHex into the lambda, which runs later, when the dialog is open and the caller's
    // string may be gone.
    return [sHex](Form2& d) { d.cboHex->setText(sHex); };
}

} // namespace

void TestModification::init()
{
    QVERIFY(dossier.isValid());
    // The form is given the platform's interfaces, so the platform is made first here and deleted
    // last in cleanup.
    plateforme = new PlateformeScriptee;
    form = new Form1(plateforme->Interfaces());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestModification::cleanup()
{
    delete form;
    delete plateforme;
}

QString TestModification::Ouvre(const QByteArray& octets, const QString& sNom)
{
    const QString sChemin = dossier.filePath(sNom);
    if (!EcritFichier(sChemin, octets))
        return {};
    OuvreParLeMenu(*form, *plateforme, sChemin);
    return sChemin;
}

int TestModification::Modifie(int ligne, int colonne, const QString& sNouveau)
{
    // The click comes first because the command works on the current cell. The pilot is armed
    // before the trigger, and its count is read as soon as the trigger returns, so 0 means that no
    // dialog came up.
    CliqueCellule(form->grd, ligne, colonne);
    PiloteForm2 pilote;
    pilote.Arme(Choisit(sNouveau));
    form->mnuModifier->trigger();
    return pilote.nOuvertures;
}

QByteArray TestModification::Octets() const
{
    // The :: picks the support function; without it the name would find this member, which takes
    // no argument.
    return ::Octets(form->doc.tOctets);
}

void TestModification::modifie_41en42()
{
    const QByteArray avant = AvecA();
    const QString sChemin = Ouvre(avant);
    QVERIFY(!sChemin.isEmpty());
    Grille* grd = form->grd;
    CliqueCellule(grd, 3, 6);
    QCOMPARE(form->lblAsc->Caption(), QStringLiteral("65"));
    PiloteForm2 pilote;
    pilote.Arme([](Form2& d) { QTest::keyClick(d.cboHex, Qt::Key_Down); });
    form->mnuModifier->trigger();
    QCOMPARE(pilote.tTitres, QStringList{QStringLiteral("Ancienne valeur : 41")});

    QCOMPARE(grd->TexteCellule(3, 6), QStringLiteral("42"));
    // 0x80 is the colour of a modified byte and 0x808000 that of an untouched one. The neighbour
    // in column 5 and the first cell show that the colour did not spread.
    QCOMPARE(grd->CouleurCellule(3, 6), 0x80u);
    QCOMPARE(grd->CouleurCellule(3, 5), 0x808000u);
    QCOMPARE(grd->CouleurCellule(1, 1), 0x808000u);
    // Row 3 holds 0x20 to 0x2F, so its characters run from the space to the slash, with B in place
    // of the percent sign at 0x25.
    QCOMPARE(grd->TexteCellule(3, 17), QStringLiteral(" !\"#$B&'()*+,-./"));
    QByteArray apres = avant;
    apres[nOffsetA] = 'B';
    QCOMPARE(Octets(), apres);
    QCOMPARE(form->doc.dicModifs, (std::unordered_set<std::int32_t>{nOffsetA}));
    QVERIFY(form->doc.bModifie());
    QCOMPARE(grd->Row(), 3);
    QCOMPARE(grd->Col(), 6);
    // The model does not count the header row: grid row 3 is model row 2, while the columns match.
    QCOMPARE(grd->currentIndex(), grd->model()->index(2, 6));
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000025"));
    QCOMPARE(form->lblOffset->ForeColor(), 0x800000u);
    QCOMPARE(form->lblAsc->Caption(), QStringLiteral("66"));
    QCOMPARE(form->lblAsc->ForeColor(), 0x80u);
    QCOMPARE(form->lblCar->Caption(), QStringLiteral("B"));
    QCOMPARE(form->lblCar->ForeColor(), 0x80u);
    // Nothing is written to disk before a save.
    QCOMPARE(LitTout(sChemin), avant);
}

void TestModification::modifie_ouQueCeSoit_data()
{
    QTest::addColumn<int>("nTaille");
    QTest::addColumn<int>("nPage");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("sNouveau");
    QTest::addColumn<QString>("sCar");
    QTest::addColumn<int>("offset");
    // Pages count from 0 and have 256 bytes: 2 * 256 + (3 - 1) * 16 + (5 - 1) = 548.
    QTest::newRow("page 2, ligne 3, colonne 5") << 1000 << 2 << 3 << 5 << "A5" << QStringLiteral("¥") << 548;
    QTest::newRow("dernier octet d'une ligne courte") << 20 << 0 << 2 << 4 << "7A" << "z" << 19;
    // Page 3 starts at 768 and has 232 bytes: 14 full rows, then 8 bytes in row 15, the last at
    // 768 + 224 + 7 = 999.
    QTest::newRow("dernier octet d'une derniere page courte") << 1000 << 3 << 15 << 8 << "7A" << "z" << 999;
    QTest::newRow("premier octet d'une page") << 1000 << 1 << 1 << 1 << "E9" << QStringLiteral("é") << 256;
}

void TestModification::modifie_ouQueCeSoit()
{
    QFETCH(int, nTaille);
    QFETCH(int, nPage);
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    QFETCH(QString, sNouveau);
    QFETCH(QString, sCar);
    QFETCH(int, offset);
    const QByteArray avant = OctetsCroissants(nTaille);
    QVERIFY(!Ouvre(avant).isEmpty());
    Grille* grd = form->grd;
    form->cbo->setListIndex(nPage);
    // Taken before the edit, to show that a short page or row is not padded: with 20 bytes, row 2
    // has 4 characters before and after.
    const int nLignes = grd->Rows();
    const int nCaracteres = grd->TexteCellule(ligne, 17).size();
    QCOMPARE(Modifie(ligne, colonne, sNouveau), 1);

    QByteArray apres = avant;
    apres[offset] = static_cast<char>(sNouveau.toInt(nullptr, 16));
    QCOMPARE(Octets(), apres);
    QCOMPARE(form->doc.dicModifs, (std::unordered_set<std::int32_t>{offset}));
    QCOMPARE(form->cbo->ListIndex(), nPage);
    QCOMPARE(grd->Rows(), nLignes);
    QCOMPARE(grd->TexteCellule(ligne, colonne), sNouveau);
    QCOMPARE(grd->CouleurCellule(ligne, colonne), 0x80u);
    const QString sCaracteres = grd->TexteCellule(ligne, 17);
    QCOMPARE(sCaracteres.size(), nCaracteres);
    QCOMPARE(sCaracteres.at(colonne - 1), sCar.at(0));
    QCOMPARE(grd->Row(), ligne);
    QCOMPARE(grd->Col(), colonne);
    QCOMPARE(form->lblOffset->Caption(), QString::number(offset, 16).toUpper().rightJustified(8, u'0'));
    QCOMPARE(form->lblAsc->Caption(), QString::number(sNouveau.toInt(nullptr, 16)));
    QCOMPARE(form->lblCar->Caption(), sCar);
}

void TestModification::modifie_memeOctetDeuxFois_data()
{
    QTest::addColumn<QString>("sSecond");
    QTest::newRow("41, 42, puis 43") << "43";
    QTest::newRow("41, 42, puis retour a 41") << "41";
}

void TestModification::modifie_memeOctetDeuxFois()
{
    QFETCH(QString, sSecond);
    QVERIFY(!Ouvre(AvecA()).isEmpty());
    QCOMPARE(Modifie(3, 6, QStringLiteral("42")), 1);
    QCOMPARE(Modifie(3, 6, sSecond), 1);
    QCOMPARE(static_cast<int>(form->doc.tOctets[nOffsetA]), sSecond.toInt(nullptr, 16));
    // The offsets form a set, so the second edit of the same byte adds nothing, and going back to
    // 41 does not take the offset out.
    QCOMPARE(form->doc.dicModifs, (std::unordered_set<std::int32_t>{nOffsetA}));
    QVERIFY(form->doc.bModifie());
    // Modified until the next save, even with its old value back.
    QCOMPARE(form->grd->TexteCellule(3, 6), sSecond);
    QCOMPARE(form->grd->CouleurCellule(3, 6), 0x80u);
    QCOMPARE(form->lblAsc->ForeColor(), 0x80u);
}

void TestModification::fermeture_sansChangement_data()
{
    QTest::addColumn<int>("nGestes");
    QTest::newRow("sans geste") << 0;
    QTest::newRow("change puis remis") << 1;
    QTest::newRow("tous les modes, aucune valeur") << 2;
}

void TestModification::fermeture_sansChangement()
{
    QFETCH(int, nGestes);
    const QByteArray avant = AvecA();
    QVERIFY(!Ouvre(avant).isEmpty());
    Grille* grd = form->grd;
    // A mark that a new rendering of the page would wipe out.
    grd->setRow(1);
    grd->setCol(17);
    // Written in the current cell, here the characters of row 1. The click that follows puts the
    // current cell back on the byte to edit.
    grd->setText(QStringLiteral("témoin"));
    CliqueCellule(grd, 3, 6);
    PiloteForm2 pilote;
    pilote.Arme([nGestes](Form2& d) {
        if (nGestes == 1) {
            QTest::keyClick(d.cboHex, Qt::Key_Down);
            QTest::keyClick(d.cboHex, Qt::Key_Up);
        } else if (nGestes == 2) {
            for (QRadioButton* option : {d.optAsc, d.optCar, d.optHex})
                option->click();
        }
    });
    form->mnuModifier->trigger();
    QCOMPARE(pilote.nOuvertures, 1);
    // The value after closing equals the old one. In that case the page must not be drawn again,
    // the byte must keep its colour and the document must stay unmodified.
    QCOMPARE(form->edition->sHexa, QStringLiteral("41"));
    QCOMPARE(grd->TexteCellule(1, 17), QStringLiteral("témoin"));
    QCOMPARE(grd->CouleurCellule(3, 6), 0x808000u);
    QCOMPARE(Octets(), avant);
    QVERIFY(form->doc.dicModifs.empty());
    QVERIFY(!form->doc.bModifie());
    QCOMPARE(grd->Row(), 3);
    QCOMPARE(grd->Col(), 6);
    QCOMPARE(form->lblOffset->Caption(), QStringLiteral("00000025"));
    QCOMPARE(form->lblAsc->ForeColor(), 0x808000u);
}

void TestModification::declencheurs_data()
{
    QTest::addColumn<QString>("sDeclencheur");
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("modificateurs");
    QTest::newRow("double-clic") << "double-clic" << 0 << 0;
    QTest::newRow("menu") << "menu" << 0 << 0;
    const struct
    {
        const char* nom;
        int cle;
        int modificateurs;
    } tCles[] = {
        {"Entree", Qt::Key_Return, 0},
        {"Maj+Entree", Qt::Key_Return, Qt::ShiftModifier},
        {"Ctrl+Entree", Qt::Key_Return, Qt::ControlModifier},
        {"Alt+Entree", Qt::Key_Return, Qt::AltModifier},
        {"Entree du pave", Qt::Key_Enter, Qt::KeypadModifier},
        {"Maj+Entree du pave", Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier},
        {"Ctrl+Entree du pave", Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier},
        {"Alt+Entree du pave", Qt::Key_Enter, Qt::KeypadModifier | Qt::AltModifier},
    };
    for (const auto& c : tCles)
        QTest::newRow(c.nom) << "touche" << c.cle << c.modificateurs;
}

void TestModification::declencheurs()
{
    QFETCH(QString, sDeclencheur);
    QFETCH(int, cle);
    QFETCH(int, modificateurs);
    QVERIFY(!Ouvre(AvecA()).isEmpty());
    Grille* grd = form->grd;
    CliqueCellule(grd, 3, 6);
    // visualRect gives viewport coordinates, which is why the double click goes to the viewport
    // and not to the grid.
    const QPoint centre = grd->visualRect(grd->model()->index(2, 6)).center();
    if (sDeclencheur == QLatin1String("touche")) {
        // Pressing opens nothing: the command waits for the release.
        PiloteForm2 surAppui;
        // This pilot lives in its own block and is gone before the second one is armed, so an
        // opening on the press cannot be mistaken for one on the release.
        surAppui.Arme();
        QTest::keyPress(grd, Qt::Key(cle), Qt::KeyboardModifiers(modificateurs));
        QCOMPARE(surAppui.nOuvertures, 0);
    }
    PiloteForm2 pilote;
    pilote.Arme(Choisit(QStringLiteral("42")));
    if (sDeclencheur == QLatin1String("double-clic"))
        QTest::mouseDClick(grd->viewport(), Qt::LeftButton, {}, centre);
    else if (sDeclencheur == QLatin1String("menu"))
        form->mnuModifier->trigger();
    else
        QTest::keyRelease(grd, Qt::Key(cle), Qt::KeyboardModifiers(modificateurs));
    QCOMPARE(pilote.tTitres, QStringList{QStringLiteral("Ancienne valeur : 41")});
    QCOMPARE(grd->TexteCellule(3, 6), QStringLiteral("42"));
    QCOMPARE(form->doc.tOctets[nOffsetA], std::uint8_t{0x42});
    QVERIFY(form->doc.bModifie());
}

void TestModification::autresTouches_data()
{
    QTest::addColumn<int>("cle");
    QTest::newRow("Espace") << int(Qt::Key_Space);
    QTest::newRow("A") << int(Qt::Key_A);
    QTest::newRow("Echap") << int(Qt::Key_Escape);
    QTest::newRow("F2") << int(Qt::Key_F2);
    QTest::newRow("Maj") << int(Qt::Key_Shift);
}

void TestModification::autresTouches()
{
    QFETCH(int, cle);
    QVERIFY(!Ouvre(AvecA()).isEmpty());
    CliqueCellule(form->grd, 3, 6);
    PiloteForm2 pilote;
    pilote.Arme();
    // keyClick sends both the press and the release, so a command that waits for the release gets
    // its chance to run.
    QTest::keyClick(form->grd, Qt::Key(cle));
    QCOMPARE(pilote.nOuvertures, 0);
    QVERIFY(!form->doc.bModifie());
}

void TestModification::sansDialogue_data()
{
    // nTaille -1: no file opened; bPuisVide: an empty file opened after it.
    QTest::addColumn<int>("nTaille");
    QTest::addColumn<bool>("bPuisVide");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::newRow("offset de ligne, colonne 0") << 48 << false << 2 << 0;
    QTest::newRow("caracteres, colonne 17") << 48 << false << 2 << 17;
    // With 20 bytes, row 2 holds offsets 16 to 19 in columns 1 to 4, so column 10 has no byte
    // behind it.
    QTest::newRow("case vide d'une ligne courte") << 20 << false << 2 << 10;
    QTest::newRow("aucun fichier ouvert") << -1 << false << 0 << 0;
    // The grid keeps only its header row, with a header cell current: no page to edit.
    QTest::newRow("fichier vide apres un fichier") << 48 << true << 3 << 6;
}

void TestModification::sansDialogue()
{
    QFETCH(int, nTaille);
    QFETCH(bool, bPuisVide);
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    Grille* grd = form->grd;
    if (nTaille >= 0) {
        QVERIFY(!Ouvre(OctetsCroissants(nTaille)).isEmpty());
        CliqueCellule(grd, ligne, colonne);
    }
    if (bPuisVide) {
        QVERIFY(!Ouvre(QByteArray(), QStringLiteral("vide.bin")).isEmpty());
        QCOMPARE(grd->Rows(), 1);
        // The current header cell has a text and lies in a byte column, so neither of these
        // conditions is enough to allow an edit.
        QVERIFY(!grd->Text().isEmpty());
        QVERIFY(grd->Col() >= 1 && grd->Col() <= 16);
    }
    const QByteArray avant = Octets();
    const QString sOffset = form->lblOffset->Caption();
    PiloteForm2 pilote;
    const auto essaie = [&pilote](const std::function<void()>& declencheur) {
        // FF does not occur in the test bytes, which count up to 47 at most, so a dialog opened by
        // mistake would also show up in the comparison of the bytes.
        pilote.Arme(Choisit(QStringLiteral("FF")));
        declencheur();
    };
    essaie([this] { form->mnuModifier->trigger(); });
    essaie([grd] { QTest::keyClick(grd, Qt::Key_Return); });
    // With no file open the row is 0 and would give model row -1, so the double click is tried
    // only where a cell was clicked.
    if (ligne > 0) {
        const QPoint centre = grd->visualRect(grd->model()->index(ligne - 1, colonne)).center();
        essaie([grd, centre] { QTest::mouseDClick(grd->viewport(), Qt::LeftButton, {}, centre); });
    }
    QCOMPARE(pilote.nOuvertures, 0);
    QCOMPARE(Octets(), avant);
    QVERIFY(form->doc.dicModifs.empty());
    QVERIFY(!form->doc.bModifie());
    QCOMPARE(form->lblOffset->Caption(), sOffset);
}

QTEST_MAIN(TestModification)
#include "test_modification_fenetre.moc"
