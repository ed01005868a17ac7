#include "app/Form1.h"

#include <QCloseEvent>

void Form1::Enregistre()
{
}

Form1::Suite Form1::DemandeEnregistrement()
{
    return Suite::Continuer;
}

void Form1::closeEvent(QCloseEvent* e)
{
    if (DemandeEnregistrement() == Suite::Arreter) {
        e->ignore();
        return;
    }
    e->accept();
}
