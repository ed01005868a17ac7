#pragma once

#include <QCursor>
#include <QGuiApplication>

// The busy pointer over the program's windows for as long as this lives, whatever
// way the work ends.
class PointeurOccupe
{
public:
    PointeurOccupe() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PointeurOccupe() { QGuiApplication::restoreOverrideCursor(); }
    PointeurOccupe(const PointeurOccupe&) = delete;
    PointeurOccupe& operator=(const PointeurOccupe&) = delete;
};
