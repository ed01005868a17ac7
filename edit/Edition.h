#pragma once

#include <QObject>
#include <QString>

class BoiteMessage;
class Document;
class FrappeGrille;
class Historique;
class QWidget;
class Selection;
class VuePage;

// What the editing commands act on and through; fenetre is the parent of their dialogs.
struct LiensEdition
{
    const Document& doc;
    Historique& historique;
    VuePage& vue;
    Selection& selection;
    FrappeGrille& frappe;
    BoiteMessage& messages;
    QWidget* fenetre;
};

// The editing commands on the page view: the new value of a byte, undo and redo, the
// copies and the paste. Each ends a typed run first, and ends silently when it has
// nothing to act on.
class Edition : public QObject, private LiensEdition
{
    Q_OBJECT

public:
    explicit Edition(const LiensEdition& liens);

    // The new-value dialog's answer, as two hexadecimal digits.
    QString sHexa;
    void ModifieValeur();

    // Undo and redo one step; the current cell goes to the step's first byte.
    void Annule();
    void Retablit();

    // The clipboard: the selection, else the current byte, copied in one of its forms;
    // hexadecimal pasted over the bytes from there on.
    enum class FormeCopie { Hexa, Texte, TableauC };
    void Copie(FormeCopie forme);
    void Colle();
};
