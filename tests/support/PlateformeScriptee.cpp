#include "tests/support/PlateformeScriptee.h"

namespace {

template <typename T>
std::optional<T> Suivante(std::deque<T>& tReponses)
{
    if (tReponses.empty())
        return std::nullopt;
    T reponse = std::move(tReponses.front());
    tReponses.pop_front();
    return reponse;
}

} // namespace

std::optional<QString> ChoixFichierScripte::ChoisitOuverture(QWidget*, const DemandeFichier& demande)
{
    return Repond(false, demande);
}

std::optional<QString> ChoixFichierScripte::ChoisitEnregistrement(QWidget*, const DemandeFichier& demande)
{
    return Repond(true, demande);
}

std::optional<QString> ChoixFichierScripte::Repond(bool bEnregistrement, const DemandeFichier& demande)
{
    tAppels.push_back({bEnregistrement, demande});
    return Suivante(tReponses).value_or(std::nullopt);
}

Reponse BoiteMessageScriptee::DemandeOuiNonAnnuler(QWidget*, const QString& sTexte, const QString& sTitre)
{
    tQuestions << sTitre + u'|' + sTexte;
    return Suivante(tReponses).value_or(Reponse::Annuler);
}

Reponse BoiteMessageScriptee::DemandeOuiNon(QWidget*, const QString& sTexte, const QString& sTitre)
{
    tQuestions << sTitre + u'|' + sTexte;
    return Suivante(tReponses).value_or(Reponse::Non);
}

void BoiteMessageScriptee::MontreErreur(QWidget*, const QString& sTexte, const QString&)
{
    tErreurs << sTexte;
}

QString BoiteSaisieScriptee::Saisit(QWidget*, const QString& sInvite, const QString& sTitre)
{
    tInvites << sTitre + u'|' + sInvite;
    return Suivante(tReponses).value_or(QString());
}

QString LanceurScripte::Cherche(const QString& sProgramme)
{
    tCherches << sProgramme;
    return tTrouves.contains(sProgramme) ? QStringLiteral("/usr/bin/") + sProgramme : QString();
}

bool LanceurScripte::Lance(const QString& sChemin)
{
    tLances << sChemin;
    return bLancementReussi;
}
