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
};
