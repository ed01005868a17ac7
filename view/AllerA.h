#pragma once

#include <QObject>

class BoiteSaisie;
class Document;
class QWidget;
class VuePage;

// « Aller à... »: asks for an offset in hexadecimal and shows its byte; a text that is
// not hexadecimal, or an offset outside the document, does nothing.
class AllerA : public QObject
{
    Q_OBJECT

public:
    AllerA(const Document& doc, VuePage& vue, BoiteSaisie& saisie, QWidget* fenetre);

    void VaAOffset();

private:
    const Document& doc;
    VuePage& vue;
    BoiteSaisie& saisie;
    QWidget* fenetre;
};
