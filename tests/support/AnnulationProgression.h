#pragma once

#include <functional>

// Runs action, clicking « Annuler » on the progress dialog the first time one shows
// during it; whether it did.
bool AnnuleLaProgressionPendant(const std::function<void()>& action);
