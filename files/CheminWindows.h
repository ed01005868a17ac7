#pragma once

#include <QString>

#include <string>

// A path as the wide-character calls of Windows take it: whole in UTF-16 (never through
// the 8-bit code page), with backslashes.
std::wstring CheminWindows(const QString& sChemin);
