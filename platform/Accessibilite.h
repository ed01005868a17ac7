#pragma once

// What Qt's accessibility leaves out, told to screen readers: a drop-down list's name
// (its caption) apart from its value (the entry as shown) and its entries, a dialog's
// modal state, and the window made active again as a dialog closes (Activation.h).
// Installing it again changes nothing.
void InstalleAccessibilite();
