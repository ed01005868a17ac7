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
    NommePourLecteur();
}

void Etiquette::setLegende(QLabel* l)
{
    legende = l;
    legende->setBuddy(this);
    NommePourLecteur();
}

void Etiquette::NommePourLecteur()
{
    if (!legende)
        return;
    setAccessibleName(text().isEmpty() ? legende->text() : legende->text() + QStringLiteral(" : ") + text());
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
