#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QGroupBox;
class QIcon;
class QLineEdit;
class QRadioButton;
class ListeDeroulante;

// The new-value dialog: a byte's value as two hexadecimal digits, a decimal number or a
// character, the three kept in agreement by the field of the selected option. Given the
// old value, it ends only by the window's close command and as it closes takes the
// hexadecimal list's text as its answer, which the caller hands on (Form1::sHexa).
// Built anew for each opening; its construction is the load step, so the caller sets
// the caption afterwards.
class Form2 : public QDialog
{
    Q_OBJECT

public:
    Form2(std::uint8_t bAncien, const QIcon& icone);

    // The hexadecimal list's text as the dialog closed; empty until it has.
    const QString& Reponse() const { return sReponse; }

    QGroupBox* Frame1;
    QRadioButton* optHex;
    QRadioButton* optAsc;
    QRadioButton* optCar;
    ListeDeroulante* cboHex;
    ListeDeroulante* cboAsc;
    QLineEdit* txtCar;

    void done(int resultat) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ConstruitFenetre();
    void ConstruitChamps();
    void RelieEvenements();
    void Form_Load(std::uint8_t bAncien, const QIcon& icone);
    void cboHex_Click();
    void cboAsc_Click();
    void txtCar_Change();
    void optHex_Click();
    void optAsc_Click();
    void optCar_Click();
    void ActiveChamps(bool bHex, bool bCar, bool bAsc);

    QString sReponse;
};
