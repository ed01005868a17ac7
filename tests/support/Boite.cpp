#include "tests/support/Boite.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void ArmeGeste(const QString& sGeste, BoiteVue& vue)
{
    QTimer::singleShot(0, [sGeste, &vue] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite)
            return;
        vue = {true, boite->icon(), boite->windowTitle(), boite->text(), boite->standardButtons(),
               boite->standardButton(boite->defaultButton())};
        if (sGeste == u"Oui")
            boite->button(QMessageBox::Yes)->click();
        else if (sGeste == u"Non")
            boite->button(QMessageBox::No)->click();
        else if (sGeste == u"Annuler")
            boite->button(QMessageBox::Cancel)->click();
        else if (sGeste == u"Entrée")
            QTest::keyClick(boite, Qt::Key_Return);
        else if (sGeste == u"Échap")
            QTest::keyClick(boite, Qt::Key_Escape);
        else
            boite->close();
    });
}
