#include "inspect/DecodageInterne.h"

#include <charconv>
#include <cmath>

namespace {

// The shortest digits that read back as the same value (std::to_chars without a
// precision), with the French decimal comma. Every NaN reads « NaN », whatever its sign
// and payload.
template <typename Flottant>
QString TexteIeee(Flottant f)
{
    if (std::isnan(f))
        return QStringLiteral("NaN");
    if (std::isinf(f))
        return f > 0 ? QStringLiteral("+∞") : QStringLiteral("−∞");
    char t[32];
    const std::to_chars_result r = std::to_chars(t, t + sizeof t, f);
    QString s = QString::fromLatin1(t, r.ptr - t);
    s.replace(u'.', u',');
    return s;
}

} // namespace

QString TexteFlottant(float f)
{
    return TexteIeee(f);
}

QString TexteFlottant(double d)
{
    return TexteIeee(d);
}
