#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;

// The arrow keys on a group of option buttons click the next button (Down, Right) or the
// previous one (Up, Left), in the order given, exactly as the mouse would: the button's
// click handling alone decides where the focus goes. Qt's own arrows click the button
// and then put the focus on it, away from wherever the click sent it.
class FlechesOptions : public QObject
{
public:
    FlechesOptions(const QList<QAbstractButton*>& tOptions, QObject* parent);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QList<QAbstractButton*> tOptions;
};
