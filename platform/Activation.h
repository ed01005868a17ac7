#pragma once

// Keeps the application's active window and the screen readers' idea of it right as
// dialogs, message boxes and pop-ups close (see Activation.cpp for the faults it mends).
// Installing it again changes nothing.
void SuitActivation();
