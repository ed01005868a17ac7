/*
 * Gives each kind of block its name and colour, and writes entropies as text. CouleurDeBloc starts
 * from the kind's colour and fades it towards white as the entropy falls.
 */
#include "overview/CouleursBlocs.h"

#include "platform/Couleurs.h"

#include <QLocale>

#include <algorithm>

// The switch has no default, so compilers can warn when a new kind is left out; Autre leaves
// through the last return.
QString NomGenre(GenreBloc genre)
{
    switch (genre) {
    case GenreBloc::Zeros:
        return QStringLiteral("Zéros");
    case GenreBloc::FF:
        return QStringLiteral("Octets FF");
    case GenreBloc::Texte:
        return QStringLiteral("Texte");
    case GenreBloc::Entropie:
        return QStringLiteral("Entropie haute");
    case GenreBloc::Autre:
        break;
    }
    return QStringLiteral("Autre");
}

QColor CouleurDeGenre(GenreBloc genre)
{
    switch (genre) {
    case GenreBloc::Zeros:
        return CouleurBGR(couleurs::Blanc);
    case GenreBloc::FF:
        return CouleurBGR(couleurs::Texte);
    case GenreBloc::Texte:
        return CouleurBGR(couleurs::Octet);
    case GenreBloc::Entropie:
        return CouleurBGR(couleurs::OctetModifie);
    case GenreBloc::Autre:
        break;
    }
    return CouleurBGR(couleurs::Offset);
}

QColor CouleurDeBloc(const Bloc& bloc)
{
    const QColor base = CouleurDeGenre(bloc.genre);
    // Uniform blocks have zero entropy, so blending would fade the FF grey to 40 % of its
    // strength.
    if (bloc.genre == GenreBloc::Zeros || bloc.genre == GenreBloc::FF)
        return base;
    // From 40 % of the colour over white at no entropy to all of it at 8 bits a byte.
    const double t = 0.4 + 0.6 * std::clamp(double(bloc.fEntropie), 0.0, 8.0) / 8;
    // Adding 0.5 rounds to the nearest level. A channel of 55 at 4 bits has t = 0.7 and gives 255
    // - 200 x 0.7 = 115.
    const auto melange = [t](int c) { return int(255 - (255 - c) * t + 0.5); };
    return QColor(melange(base.red()), melange(base.green()), melange(base.blue()));
}

QString TexteEntropie(float fEntropie)
{
    return QLocale(QLocale::French).toString(double(fEntropie), 'f', 2);
}
