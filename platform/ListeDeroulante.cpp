#include "platform/ListeDeroulante.h"

#include "platform/ListeSurgissante.h"

ListeDeroulante::ListeDeroulante(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(1);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Q_EMIT Click();
    });
}

void ListeDeroulante::showPopup()
{
    // Qt's own drop-down measures and lays out every entry before it shows.
    if (!surgissante)
        surgissante = new ListeSurgissante(this);
    surgissante->Montre();
}

void ListeDeroulante::hidePopup()
{
    if (surgissante)
        surgissante->hide();
}
