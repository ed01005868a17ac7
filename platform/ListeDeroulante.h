#pragma once

#include <QComboBox>

class ListeSurgissante;

// A drop-down list in which the user can only choose. Neither the box nor its
// drop-down is ever measured from the entries, so a list of millions of computed
// entries costs nothing until it is shown, and then only the rows in sight. Click is
// raised whenever an entry becomes selected, by the user or by the program.
class ListeDeroulante : public QComboBox
{
    Q_OBJECT

public:
    explicit ListeDeroulante(QWidget* parent = nullptr);

    // The selected entry's text; empty while no entry is selected.
    QString Text() const { return currentText(); }
    // Selects the entry whose text is s.
    void setText(const QString& s) { setCurrentIndex(findText(s)); }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int i) { setCurrentIndex(i); }

    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    ListeSurgissante* surgissante = nullptr;
};
