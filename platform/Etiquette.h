#pragma once

#include <QLabel>

#include <cstdint>

// A label that sizes itself to its text, with its caption and text colour as the
// program speaks of them.
class Etiquette : public QLabel
{
    Q_OBJECT

public:
    explicit Etiquette(const QString& sCaption = {}, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& s);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t bgr);

    // Ties a value label to the label that captions it: the caption's buddy is then this
    // label, so a screen reader finds one from the other, and this label's accessible
    // name reads the caption before the value ("Taille : 1000 octets").
    void setLegende(QLabel* legende);

private:
    void NommePourLecteur();

    QLabel* legende = nullptr;
};
