#pragma once

#include "files/DecisionEcriture.h"
#include "files/EcritureFichier.h"

#include <sys/stat.h>

// What a new file keeps of the one it replaces.

// Gives the new file (fdNouveau) the old one's owner and group, then its permission
// bits, then every extended attribute, its access control list among them, and none
// that the old file lacks (a folder's default list), and notes in faits what could not
// be given; the two access lists are compared last. The owner goes first, since changing it clears the
// set-id bits. The new file must end with exactly the old one's bits: an access list
// that did not come along would leave the group bits at its mask, wider or narrower
// than the list allowed.
void DonneCeQuiEstGarde(int fdNouveau, int fdAncien, const struct stat& ancien, FaitsEcriture& faits);
