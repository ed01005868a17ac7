#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class Form1;
class ListeDeroulante;

// The new-value dialog: the byte of the main window grid's current cell as two
// hexadecimal digits, a decimal number or a character, the three kept in agreement by
// the field of the selected option. It ends only by the window's close command and
// always hands the hexadecimal list's text back in Form1::sHexa as it closes.
// Built anew for each opening; its construction is the load step, so the caller sets
// the caption afterwards.
class Form2 : public QDialog
{
    Q_OBJECT

public:
    explicit Form2(Form1& form1);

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
    void Form_Load();
    void cboHex_Click();
    void cboAsc_Click();
    void txtCar_Change();
    void optHex_Click();
    void optAsc_Click();
    void optCar_Click();
    void ActiveChamps(bool bHex, bool bCar, bool bAsc);

    Form1& form1;
};
