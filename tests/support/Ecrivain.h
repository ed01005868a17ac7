#pragma once

#include "files/EcritureFichier.h"

#include <QByteArray>
#include <QString>

// The writer on a test's bytes: octets saved to sCible, the rest of the request (its
// progress, the file the bytes came from) as given.
ResultatEcriture EcritOctets(const QString& sCible, const QByteArray& octets, DemandeEcriture demande = {});

// Saves made by another user, by number: the test program runs itself again under
// setpriv, in the writer's role, so that no account is needed. CI runs as root.

// In the writer's role (arguments « --ecrivain target source », then « connu » when the
// read is known), saves the source file's bytes to the target, prints the writer's
// reason and returns the exit code; otherwise returns -1 and the test runs as usual.
// Called first in main.
int JoueEcrivainSiDemande(int argc, char** argv);

struct EcritureFaite
{
    bool bLancee = false; // setpriv ran the writer
    QString sRaison;      // the writer's reason, empty on success
};

// Saves octets to sCible as the user nUid with the group nGid and the extra groups
// sGroupes ("12350,12351", or empty for none). nUid 0: this process saves itself.
// bLectureConnue: as a document that read the file just before and changed the bytes
// that differ (same length), which lets a save in place write only those.
EcritureFaite EcritCommeUtilisateur(const QString& sCible, const QByteArray& octets, int nUid, int nGid,
                                    const QString& sGroupes = {}, bool bLectureConnue = false);
