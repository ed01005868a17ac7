#include "app/Form1.h"
#include "document/ValeursHexa.h"
#include "edit/Form2.h"
#include "platform/Etiquette.h"
#include "platform/Grille.h"
#include "platform/ListeDeroulante.h"
#include "tests/support/Edition.h"
#include "tests/support/Fenetre.h"
#include "tests/support/Fichiers.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <algorithm>

// The real window read as a screen reader reads it, through Qt's accessibility
// interfaces: names, relations, roles, states and the grid's cells.
class TestAccessibilite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void legendes_data();
    void legendes();
    void legendesSansValeur();
    void listePages_data();
    void listePages();
    void grille();
    void octetModifie();
    void champsDuDialogue_data();
    void champsDuDialogue();
    void dialogueModal();
    void boiteMessage();

private:
    void Ouvre(int nTaille);
    // The accessible cell of the grid's data row (from 1) and column.
    QAccessibleInterface* Cellule(int ligne, int colonne) const;

    FenetreDeTest* fenetre = nullptr;
    Form1* form = nullptr;
};

namespace {

QAccessibleInterface* Lu(QObject* objet)
{
    return QAccessible::queryAccessibleInterface(objet);
}

// The objects that a relation of the given kind leads to.
QList<QObject*> Relies(QObject* objet, QAccessible::Relation relation)
{
    QList<QObject*> tRelies;
    for (const auto& [interface, r] : Lu(objet)->relations(relation))
        tRelies << interface->object();
    return tRelies;
}

} // namespace

void TestAccessibilite::init()
{
    fenetre = new FenetreDeTest;
    form = &fenetre->form;
    QVERIFY(fenetre->Prete());
}

void TestAccessibilite::cleanup()
{
    delete fenetre;
}

// Opens a file of nTaille bytes counting up, named document.bin, through the open command.
void TestAccessibilite::Ouvre(int nTaille)
{
    const QString sChemin = fenetre->dossier.filePath(QStringLiteral("document.bin"));
    QVERIFY(EcritFichier(sChemin, OctetsCroissants(nTaille)));
    OuvreParLeMenu(*form, fenetre->plateforme, sChemin);
    QCOMPARE(form->lblTaille->Caption(), QStringLiteral("%1 octets").arg(nTaille));
}

QAccessibleInterface* TestAccessibilite::Cellule(int ligne, int colonne) const
{
    // Offscreen, with no screen reader, Qt's accessibility is inactive and never tells the
    // grid's interface that the page was rendered anew, so the cells it keeps would go
    // stale. It is dropped before each reading, as a reader reads afresh after a reset.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Lu(form->grd)));
    QAccessibleTableInterface* table = Lu(form->grd)->tableInterface();
    return table ? table->cellAt(ligne - 1, colonne) : nullptr;
}

void TestAccessibilite::legendes_data()
{
    QTest::addColumn<QString>("sLegende");
    QTest::addColumn<QString>("sChamp");
    QTest::addColumn<QString>("sNom");
    QTest::addColumn<int>("role");
    // Page 1, byte 0x141 (65, "A"): row 5, column 2.
    QTest::newRow("offset") << "Label6" << "lblOffset" << "Offset de la cellule : 00000141" << int(QAccessible::StaticText);
    QTest::newRow("valeur") << "Label4" << "lblAsc" << "Valeur Ascii : 65" << int(QAccessible::StaticText);
    QTest::newRow("caractère") << "Label5" << "lblCar" << "Caractère : A" << int(QAccessible::StaticText);
    QTest::newRow("fichier") << "Label1" << "lblFichier" << "Fichier : document.bin" << int(QAccessible::StaticText);
    QTest::newRow("taille") << "Label2" << "lblTaille" << "Taille : 1000 octets" << int(QAccessible::StaticText);
    QTest::newRow("pages") << "Label8" << "cbo" << "Offset de la grille" << int(QAccessible::ComboBox);
}

void TestAccessibilite::legendes()
{
    QFETCH(QString, sLegende);
    QFETCH(QString, sChamp);
    QFETCH(QString, sNom);
    QFETCH(int, role);
    Ouvre(1000);
    form->cbo->setListIndex(1);
    CliqueCellule(form->grd, 5, 2);
    auto* legende = form->findChild<QLabel*>(sLegende);
    auto* champ = form->findChild<QWidget*>(sChamp);
    QVERIFY(legende && champ);

    QCOMPARE(Lu(champ)->role(), QAccessible::Role(role));
    QCOMPARE(Lu(champ)->text(QAccessible::Name), sNom);
    QCOMPARE(Relies(champ, QAccessible::Label), QList<QObject*>{legende});
    QCOMPARE(Relies(legende, QAccessible::Labelled), QList<QObject*>{champ});
    // The caption itself reads as it shows.
    QCOMPARE(Lu(legende)->text(QAccessible::Name), legende->text());
}

void TestAccessibilite::legendesSansValeur()
{
    // Before any file every value label is empty: it is named by its caption alone.
    const std::pair<Etiquette*, QString> tAttendus[] = {
        {form->lblOffset, QStringLiteral("Offset de la cellule")}, {form->lblAsc, QStringLiteral("Valeur Ascii")},
        {form->lblCar, QStringLiteral("Caractère")}, {form->lblFichier, QStringLiteral("Fichier")},
        {form->lblTaille, QStringLiteral("Taille")}};
    for (const auto& [etiquette, sNom] : tAttendus)
        QCOMPARE(Lu(etiquette)->text(QAccessible::Name), sNom);

    // A click on a row offset empties the cell's labels again, and their names follow.
    Ouvre(40);
    QCOMPARE(Lu(form->lblAsc)->text(QAccessible::Name), QStringLiteral("Valeur Ascii : 0"));
    CliqueCellule(form->grd, 2, 0);
    QCOMPARE(Lu(form->lblOffset)->text(QAccessible::Name), QStringLiteral("Offset de la cellule"));
    QCOMPARE(Lu(form->lblAsc)->text(QAccessible::Name), QStringLiteral("Valeur Ascii"));
    QCOMPARE(Lu(form->lblTaille)->text(QAccessible::Name), QStringLiteral("Taille : 40 octets"));
}

void TestAccessibilite::listePages_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("sLu");
    QTest::newRow("première") << 0 << "00000000";
    QTest::newRow("deuxième") << 1 << "00000100";
    QTest::newRow("index à trois chiffres") << 100 << "00006400";
    QTest::newRow("dernière, courte") << 101 << "00006500";
}

void TestAccessibilite::listePages()
{
    QFETCH(int, k);
    QFETCH(QString, sLu);
    Ouvre(256 * 101 + 5);
    form->cbo->setListIndex(k);

    // The list reads the offset it shows; the program still reads its page back.
    QAccessibleInterface* liste = Lu(form->cbo);
    QCOMPARE(liste->text(QAccessible::Name), QStringLiteral("Offset de la grille"));
    QCOMPARE(liste->text(QAccessible::Value), sLu);
    QAccessibleTextInterface* texte = liste->textInterface();
    QVERIFY(texte);
    QCOMPARE(texte->text(0, texte->characterCount()), sLu);
    QCOMPARE(form->cbo->Text(), LibellePage(256 * k, k));
    QCOMPARE(NumeroPage(form->cbo->Text()), k);

    // A screen reader can open the drop-down, which shows with the same entry current.
    QAccessibleActionInterface* actions = liste->actionInterface();
    QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    // Qt's own drop-down, never shown, is a child of the list as well.
    const QList<QAbstractItemView*> tVues = form->cbo->findChildren<QAbstractItemView*>();
    const auto vue = std::find_if(tVues.begin(), tVues.end(), [](QAbstractItemView* v) { return v->isVisible(); });
    QVERIFY(vue != tVues.end());
    QCOMPARE((*vue)->currentIndex().row(), k);
    form->cbo->hidePopup();
    QCOMPARE(form->cbo->ListIndex(), k);
}

void TestAccessibilite::grille()
{
    QCOMPARE(Lu(form->grd)->role(), QAccessible::Table);
    QCOMPARE(Lu(form->grd)->text(QAccessible::Name), QStringLiteral("Octets de la page"));

    // 20 bytes: row 2 holds 4 bytes, then empty cells, then its characters. Each cell
    // reads as it shows, under its column's header.
    Ouvre(20);
    const std::tuple<int, int, QString, QString> tCellules[] = {
        {1, 0, QStringLiteral("00000000"), QStringLiteral("Offset")},
        {1, 1, QStringLiteral("00"), QStringLiteral("0")},
        {1, 16, QStringLiteral("0F"), QStringLiteral("F")},
        {2, 0, QStringLiteral("00000010"), QStringLiteral("Offset")},
        {2, 4, QStringLiteral("13"), QStringLiteral("3")},
        {2, 5, QString(), QStringLiteral("4")},
        {2, 17, QStringLiteral("...."), QStringLiteral("Contenu")}};
    for (const auto& [ligne, colonne, sTexte, sEntete] : tCellules) {
        QAccessibleInterface* cellule = Cellule(ligne, colonne);
        QVERIFY(cellule && cellule->tableCellInterface());
        QCOMPARE(cellule->role(), QAccessible::Cell);
        QCOMPARE(cellule->text(QAccessible::Name), sTexte);
        QCOMPARE(cellule->text(QAccessible::Description), QString());
        const QList<QAccessibleInterface*> tEntetes = cellule->tableCellInterface()->columnHeaderCells();
        QCOMPARE(tEntetes.size(), 1);
        const QString sEnteteLu = tEntetes.first()->text(QAccessible::Name);
        // Qt makes the header's cell anew at each call and leaves it to the caller: given
        // to Qt's cache, it can be freed.
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(tEntetes.first()));
        QCOMPARE(sEnteteLu, sEntete);
    }
    QCOMPARE(Lu(form->grd)->tableInterface()->rowCount(), 2);
    QCOMPARE(Lu(form->grd)->tableInterface()->columnCount(), 18);
}

void TestAccessibilite::octetModifie()
{
    Ouvre(300);
    // Row 2, column 3 of the first page is offset 0x12, changed to 7F through the dialog.
    CliqueCellule(form->grd, 2, 3);
    PiloteForm2 pilote;
    pilote.Arme([](Form2& d) { d.cboHex->setText(QStringLiteral("7F")); });
    form->mnuModifier->trigger();
    QVERIFY(form->doc.bModifie());

    // Orca reads a cell by its name alone: the name says it too.
    QCOMPARE(Cellule(2, 3)->text(QAccessible::Name), QStringLiteral("7F modifié"));
    QCOMPARE(Cellule(2, 3)->text(QAccessible::Description), QStringLiteral("modifié"));
    for (const auto& [ligne, colonne] : {std::pair{2, 2}, {2, 4}, {1, 3}, {2, 0}, {2, 17}})
        QCOMPARE(Cellule(ligne, colonne)->text(QAccessible::Description), QString());
    // The same cell on the next page stands for an unchanged byte; back on the first
    // page, the changed byte is said to be so again.
    form->cbo->setListIndex(1);
    QCOMPARE(Cellule(2, 3)->text(QAccessible::Name), QStringLiteral("12"));
    QCOMPARE(Cellule(2, 3)->text(QAccessible::Description), QString());
    form->cbo->setListIndex(0);
    QCOMPARE(Cellule(2, 3)->text(QAccessible::Name), QStringLiteral("7F modifié"));
    QCOMPARE(Cellule(2, 3)->text(QAccessible::Description), QStringLiteral("modifié"));

    // Saved, the byte is no longer changed, and no longer said to be.
    fenetre->plateforme.fichiers.tReponses.push_back(fenetre->dossier.filePath(QStringLiteral("copie.bin")));
    form->mnuEnregistrer->trigger();
    QVERIFY(!form->doc.bModifie());
    QCOMPARE(Cellule(2, 3)->text(QAccessible::Name), QStringLiteral("7F"));
    QCOMPARE(Cellule(2, 3)->text(QAccessible::Description), QString());
}

void TestAccessibilite::champsDuDialogue_data()
{
    QTest::addColumn<QString>("sChamp");
    QTest::addColumn<QString>("sNom");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("sValeur");
    QTest::newRow("hexa") << "cboHex" << "Hexa" << int(QAccessible::ComboBox) << "41";
    QTest::newRow("ascii") << "cboAsc" << "Ascii" << int(QAccessible::ComboBox) << "65";
    QTest::newRow("caractère") << "txtCar" << "Caractère" << int(QAccessible::EditableText) << "A";
}

void TestAccessibilite::champsDuDialogue()
{
    QFETCH(QString, sChamp);
    QFETCH(QString, sNom);
    QFETCH(int, role);
    QFETCH(QString, sValeur);
    Ouvre(256);
    CliqueCellule(form->grd, 5, 2);
    PiloteForm2 pilote;
    pilote.Arme([&](Form2& d) {
        auto* champ = d.findChild<QWidget*>(sChamp);
        QVERIFY(champ);
        QCOMPARE(Lu(champ)->role(), QAccessible::Role(role));
        QCOMPARE(Lu(champ)->text(QAccessible::Name), sNom);
        QCOMPARE(Lu(champ)->text(QAccessible::Value), sValeur);
    });
    form->mnuModifier->trigger();
    QCOMPARE(pilote.nOuvertures, 1);
}

void TestAccessibilite::dialogueModal()
{
    Ouvre(256);
    CliqueCellule(form->grd, 5, 2);
    QVERIFY(!Lu(form)->state().modal);

    // Shown without exec() the dialog is not modal, and says so.
    {
        Form2 libre(0x41, form->windowIcon());
        libre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&libre));
        QCOMPARE(Lu(&libre)->role(), QAccessible::Dialog);
        QVERIFY(!Lu(&libre)->state().modal);
    }

    PiloteForm2 pilote;
    QAccessible::State etat;
    QString sNom;
    pilote.Arme([&](Form2& d) {
        etat = Lu(&d)->state();
        sNom = Lu(&d)->text(QAccessible::Name);
    });
    form->mnuModifier->trigger();
    QCOMPARE(pilote.nOuvertures, 1);
    QVERIFY(etat.modal);
    QVERIFY(!etat.invisible);
    QCOMPARE(sNom, QStringLiteral("Ancienne valeur : 41"));
}

void TestAccessibilite::boiteMessage()
{
    // Qt's own interface of a message box, its role above all, is left as it is.
    QMessageBox boite(QMessageBox::Question, QStringLiteral("Byteloupe"), QStringLiteral("?"));
    QCOMPARE(Lu(&boite)->role(), QAccessible::AlertMessage);
}

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite_fenetre.moc"
