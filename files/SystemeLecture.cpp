#include "files/SystemeLecture.h"

#include <utility>

// The owner of the open file, the same on every system; opening, describing, reading and
// closing are the system's (SystemeLecturePosix.cpp, SystemeLectureWindows.cpp).

FichierSysteme::~FichierSysteme()
{
    Ferme();
}

FichierSysteme::FichierSysteme(FichierSysteme&& autre) noexcept : nPoignee(std::exchange(autre.nPoignee, -1)) {}

FichierSysteme& FichierSysteme::operator=(FichierSysteme&& autre) noexcept
{
    if (this != &autre) {
        Ferme();
        nPoignee = std::exchange(autre.nPoignee, -1);
    }
    return *this;
}
