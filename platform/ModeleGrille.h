#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The grid's cells: row 0 is the header (served as the horizontal header), rows 1 and
// up are the model's rows 0 and up. Every cell keeps its text and text colour, so
// accessibility and automation read what the user sees.
class ModeleGrille : public QAbstractTableModel
{
public:
    static constexpr int nColonnes = 18;

    explicit ModeleGrille(std::uint32_t couleurDefaut, QObject* parent = nullptr);

    int Lignes() const { return static_cast<int>(tLignes.size()); }
    void FixeLignes(int nLignes);
    const QString& Texte(int ligne, int colonne) const { return Cellule(ligne, colonne).sTexte; }
    void FixeTexte(int ligne, int colonne, const QString& s);
    std::uint32_t Couleur(int ligne, int colonne) const { return Cellule(ligne, colonne).couleur; }
    void FixeCouleur(int ligne, int colonne, std::uint32_t bgr);
    // What a screen reader says of the cell besides its text; empty for nothing.
    void FixeDescription(int ligne, int colonne, const QString& s);
    void FixeAlignement(int colonne, Qt::Alignment alignement);
    // One cell may show another text than its own (a byte half typed) until forgotten.
    void FixeSaisie(int ligne, int colonne, const QString& s);
    void OublieSaisie() { FixeSaisie(-1, -1, QString()); }
    QString Saisie(int ligne, int colonne) const
    {
        return ligne == iLigneSaisie && colonne == iColonneSaisie ? sSaisie : QString();
    }

    // While held, changes are stored without telling the views; Libere() then tells
    // them once, as a reset.
    void Retient();
    void Libere();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct CelluleGrille
    {
        QString sTexte;
        std::uint32_t couleur;
        QString sDescription;
    };
    using Ligne = std::array<CelluleGrille, nColonnes>;

    const CelluleGrille& Cellule(int ligne, int colonne) const { return tLignes[ligne][colonne]; }
    void SignaleCellule(int ligne, int colonne);

    std::vector<Ligne> tLignes;
    int iLigneSaisie = -1;
    int iColonneSaisie = -1;
    QString sSaisie;
    std::array<Qt::Alignment, nColonnes> tAlignements;
    std::uint32_t couleurDefaut;
    bool bRetenu = false;
};
