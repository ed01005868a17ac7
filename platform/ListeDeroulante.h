#pragma once

#include <QComboBox>
#include <QElapsedTimer>

#include <functional>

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

    // How typed text chooses an entry: given the text typed so far (the keys that came
    // within the desktop's keyboard interval of each other), the position of the entry
    // to select, or -1 for none. Without a rule typed text chooses nothing; a long list
    // gives one that works its answer out rather than reading every entry.
    using Recherche = std::function<int(const QString& sTape)>;
    void setRecherche(Recherche r) { recherche = std::move(r); }

    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    void Cherche(const QString& sFrappe);

    ListeSurgissante* surgissante = nullptr;
    Recherche recherche;
    QString sTape;
    QElapsedTimer depuisFrappe;
};
