#pragma once

#include <QString>
#include <QStringList>

// Test functions that run again in a child process whose system calls on one file pass
// through the fault shim (tests/support/Panne.cpp, loaded with LD_PRELOAD). Such a
// function sets its files up, then calls RelanceDansUnEnfant and returns; run again in the
// child, where EstEnfant() is true, it does and checks the real work on CheminEnPanne().

// Whether this process is such a child.
bool EstEnfant();

// The file whose system calls the shim takes over, in the child.
QString CheminEnPanne();

// Runs the current test function, on its current row, again in a child process, its
// system calls on sChemin passing through the shim set up by tReglages ("NAME=value", as
// tests/support/Panne.cpp lists them), and fails with the child's output when the child
// fails or skips when it skips. A child still running after a minute is killed: a read
// that waits for ever fails the test instead of hanging it.
void RelanceDansUnEnfant(const QString& sChemin, const QStringList& tReglages);

// How many reads of the file the shim has seen begin, in the child; -1 elsewhere.
long LecturesVues();
