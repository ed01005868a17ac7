// Build-time helper: turns the window's XPM pictures into the files the desktops want,
// so that the XPMs stay the only source of the icon.
//   byteloupe_icone SORTIE.png IMAGE.xpm         one picture as PNG
//   byteloupe_icone SORTIE.ico IMAGE.xpm...      a Windows icon holding every picture

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QList>

#include <cstdio>

namespace {

QByteArray EnPng(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

void AjouteMot(QByteArray& octets, quint16 n)
{
    octets.append(char(n & 0xFF)).append(char(n >> 8));
}

void AjouteDoubleMot(QByteArray& octets, quint32 n)
{
    AjouteMot(octets, quint16(n & 0xFFFF));
    AjouteMot(octets, quint16(n >> 16));
}

// The icon directory, then each picture as a 32-bit PNG, the form Windows reads in
// icons of any size since Vista; Qt's own writer holds one picture only.
QByteArray EnIco(const QList<QImage>& tImages)
{
    QList<QByteArray> tPng;
    for (const QImage& image : tImages)
        tPng.append(EnPng(image.convertToFormat(QImage::Format_ARGB32)));

    constexpr quint32 nTailleEnTete = 6;
    constexpr quint32 nTailleEntree = 16;
    QByteArray ico;
    AjouteMot(ico, 0);
    AjouteMot(ico, 1); // type: icon
    AjouteMot(ico, quint16(tImages.size()));
    quint32 nPosition = nTailleEnTete + nTailleEntree * quint32(tImages.size());
    for (qsizetype i = 0; i < tImages.size(); ++i) {
        ico.append(char(tImages[i].width())).append(char(tImages[i].height()));
        ico.append(char(0)).append(char(0)); // no palette, reserved
        AjouteMot(ico, 1);  // planes
        AjouteMot(ico, 32); // bits per pixel
        AjouteDoubleMot(ico, quint32(tPng[i].size()));
        AjouteDoubleMot(ico, nPosition);
        nPosition += quint32(tPng[i].size());
    }
    for (const QByteArray& png : tPng)
        ico.append(png);
    return ico;
}

int Echoue(const QString& sMessage)
{
    std::fprintf(stderr, "byteloupe_icone : %s\n", qPrintable(sMessage));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList tArguments = QCoreApplication::arguments().mid(1);
    if (tArguments.size() < 2)
        return Echoue(QStringLiteral("usage : byteloupe_icone SORTIE.png|SORTIE.ico IMAGE.xpm..."));
    const QString sSortie = tArguments.first();

    QList<QImage> tImages;
    for (const QString& sEntree : tArguments.mid(1)) {
        const QImage image(sEntree, "XPM");
        if (image.isNull() || image.width() > 255 || image.height() > 255)
            return Echoue(QStringLiteral("image illisible : ") + sEntree);
        tImages.append(image);
    }

    QByteArray octets;
    if (sSortie.endsWith(QStringLiteral(".ico")))
        octets = EnIco(tImages);
    else if (sSortie.endsWith(QStringLiteral(".png")) && tImages.size() == 1)
        octets = EnPng(tImages.first());
    else
        return Echoue(QStringLiteral("sortie attendue : une image en .png ou des images en .ico"));

    QFile fichier(sSortie);
    if (octets.isEmpty() || !fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size())
        return Echoue(QStringLiteral("écriture impossible : ") + sSortie);
    return 0;
}
