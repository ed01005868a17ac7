#pragma once

#include "files/IdentiteFichier.h"

#include <QString>

#include <string>

#include <windows.h>

// What the Windows implementations of files/ share: paths, handles and identities.

// A path as the wide-character calls take it: whole in UTF-16 (never through the 8-bit
// code page, which loses every character outside it), with backslashes.
std::wstring CheminWindows(const QString& sChemin);

// A handle, closed with its owner; INVALID_HANDLE_VALUE when none.
class Poignee
{
public:
    explicit Poignee(HANDLE h = INVALID_HANDLE_VALUE) : h(h) {}
    ~Poignee() { Ferme(); }
    Poignee(const Poignee&) = delete;
    Poignee& operator=(const Poignee&) = delete;

    bool Valide() const { return h != INVALID_HANDLE_VALUE; }
    // The error of closing, or 0.
    DWORD Ferme();

    HANDLE h;
};

// Opens a path for its attributes only, links followed (unless nOptions holds
// FILE_FLAG_OPEN_REPARSE_POINT), so that another program's open file is no obstacle.
HANDLE OuvrePourAttributs(const std::wstring& sChemin, DWORD nOptions = 0);

// The identity of an open file: volume serial number, file index, length and time of
// last write. False when the system cannot say; *pInfo, when given, gets the rest of
// what it said.
bool IdentiteDeLaPoignee(HANDLE h, IdentiteFichier& identite, BY_HANDLE_FILE_INFORMATION* pInfo = nullptr);

// The identity of the file open on h, just written, reached by sChemin: as the save
// records it for the next one, its uncertainty noted. False when the system cannot say.
bool IdentiteEcrite(HANDLE h, const std::wstring& sChemin, IdentiteFichier& identite);

// Whether the path itself is a symbolic link or a junction, and where it leads now.
// The volume, index and times never come from here: the path may have changed.
void NoteLien(const std::wstring& sChemin, IdentiteFichier& identite);
