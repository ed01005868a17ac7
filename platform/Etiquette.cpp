#include "platform/Etiquette.h"

#include "platform/Couleurs.h"

Etiquette::Etiquette(const QString& sCaption, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, CouleurBGR(couleurs::Fond));
    setPalette(p);
    setForeColor(couleurs::Texte);
    setCaption(sCaption);
}

void Etiquette::setCaption(const QString& s)
{
    setText(s);
    adjustSize();
}

std::uint32_t Etiquette::ForeColor() const
{
    return BGRDeCouleur(palette().color(QPalette::WindowText));
}

void Etiquette::setForeColor(std::uint32_t bgr)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, CouleurBGR(bgr));
    setPalette(p);
}
