#pragma once

#include "files/EcritureCommune.h"

#include <windows.h>

// What the Windows writer's files share.

// The failure that GetLastError (or nErreur) reports, in French.
ResultatEcriture EchecWindows(DWORD nErreur, bool bPeutEtreIncomplet = false);

// Writes n bytes at nPosition, going on after a short write so that the error behind it
// (a full disk) is the one reported; 0 or the error. *pFaits, when given, counts the
// bytes that reached the file before an error.
DWORD EcritA(HANDLE h, const std::uint8_t* p, qint64 n, qint64 nPosition, qint64* pFaits = nullptr);
