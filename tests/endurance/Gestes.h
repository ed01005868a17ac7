#pragma once

// Every gesture of the random session, with how often it comes out of 100, in the order
// in which the draw walks them. A gesture is one row here and one member function of
// TestEndurance of that name in the file of its area (named after each row); it works out
// on the model what the user should see, then makes the gesture on the window. The
// weights add up to 100, which the build checks.
#define BYTELOUPE_GESTES(GESTE)                                                                   \
    GESTE(5, GesteOuvrir)      /* Fichiers.cpp */                                                 \
    GESTE(7, GestePage)        /* Navigation.cpp */                                               \
    GESTE(7, GesteClic)         /* Navigation.cpp */                                               \
    GESTE(8, GesteFleches)     /* Navigation.cpp */                                               \
    GESTE(8, GesteModifier)    /* Modification.cpp */                                             \
    GESTE(5, GesteAllerA)      /* Navigation.cpp */                                               \
    GESTE(7, GesteEnregistrer) /* Fichiers.cpp */                                                 \
    GESTE(2, GesteQuitter)     /* Fichiers.cpp */                                                 \
    GESTE(9, GesteTaper)       /* Frappe.cpp */                                                   \
    GESTE(9, GesteAnnuler)     /* Annulation.cpp */                                               \
    GESTE(6, GesteSelection)   /* Selection.cpp */                                                \
    GESTE(3, GesteCopier)      /* PressePapiers.cpp */                                            \
    GESTE(3, GesteColler)      /* PressePapiers.cpp */                                            \
    GESTE(4, GesteRechercher)  /* Recherche.cpp */                                                \
    GESTE(2, GesteRemplacer)   /* Recherche.cpp */                                                \
    GESTE(1, GesteToutRemplacer) /* Recherche.cpp */                                              \
    GESTE(3, GesteInspecteur)  /* Inspecteur.cpp */                                               \
    GESTE(2, GesteEcrireInspecteur) /* Inspecteur.cpp */                                          \
    GESTE(3, GesteSommes)      /* Sommes.cpp */                                                  \
    GESTE(3, GesteChaines)     /* Chaines.cpp */                                                 \
    GESTE(3, GesteVueEnsemble) /* VueEnsemble.cpp */
