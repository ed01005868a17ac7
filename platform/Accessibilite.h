#pragma once

// What Qt's accessibility leaves out, told to screen readers: a drop-down list's name
// (its caption) apart from its value (the entry as shown), and a dialog's modal state.
// Installing it again changes nothing.
void InstalleAccessibilite();
