#pragma once

class QApplication;

// What the program sets up before its window: its name and version, the desktop entry
// that its window belongs to, French for its own texts and for Qt's standard buttons
// whatever the user's locale, its icon.
void PrepareApplication(QApplication& application);

// False when there is no display to open a window on.
bool AffichageDisponible();
