#include "platform/ListeDeroulante.h"

#include <QListView>

ListeDeroulante::ListeDeroulante(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(1);
    if (auto* vue = qobject_cast<QListView*>(view()))
        vue->setUniformItemSizes(true);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Q_EMIT Click();
    });
}
