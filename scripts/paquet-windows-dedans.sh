#!/usr/bin/env bash
# On the virtual display and in the Wine prefix of scripts/paquet-windows-essai.sh:
# installs, starts and uninstalls Byteloupe, per user then for all users.
set -euo pipefail
installateur=$1
version=$2
cle='Software\Microsoft\Windows\CurrentVersion\Uninstall\Byteloupe'

echoue() {
    echo "ÉCHEC de l'essai de l'installation ($mode) : $*" >&2
    exit 1
}
# The prefix's files, but for the temporary files' folders and the user's programs
# folder: a known folder of Windows (FOLDERID_UserProgramFiles), made by the first
# program installed for the user and kept, as Program Files is.
fichiers_prefixe() {
    (cd "$WINEPREFIX" && find drive_c ! -path '*/Temp/*' ! -path '*/windows/temp/*' \
        ! -path '*/AppData/Local/Programs' | LC_ALL=C sort)
}
# One value of the uninstall entry, as Windows' own reg reads it.
valeur() {
    wine reg query "$racine\\$cle" /v "$1" 2>/dev/null | tr -d '\r' \
        | awk -v nom="$1" '$1 == nom { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print; exit }'
}
attends_fenetre() {
    for _ in $(seq 300); do
        fenetre=$(xwininfo -root -tree | awk '/"Byteloupe": / { print $1; exit }')
        if [ -n "$fenetre" ] && xwininfo -id "$fenetre" | grep -q 'Map State: IsViewable'; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

avant=$(fichiers_prefixe)
for mode in CurrentUser AllUsers; do
    case $mode in
        CurrentUser) racine=HKCU dossier_attendu='\AppData\Local\Programs\Byteloupe' ;;
        AllUsers) racine=HKLM dossier_attendu='C:\Program Files\Byteloupe' ;;
    esac
    wine "$installateur" /S "/$mode"
    wineserver -w

    for nom in DisplayName DisplayVersion Publisher DisplayIcon InstallLocation UninstallString \
               QuietUninstallString EstimatedSize; do
        [ -n "$(valeur "$nom")" ] || echoue "l'entrée de désinstallation n'a pas de $nom"
    done
    [ "$(valeur DisplayVersion)" = "$version" ] || echoue "DisplayVersion vaut $(valeur DisplayVersion)"
    dossier=$(valeur InstallLocation)
    [[ $dossier == *"$dossier_attendu" ]] || echoue "installé dans $dossier"
    dossier_unix=$(winepath -u "$dossier")
    for f in byteloupe.exe LICENCE.txt desinstaller.exe; do
        [ -f "$dossier_unix/$f" ] || echoue "$dossier\\$f manque"
    done
    taille=$(( $(valeur EstimatedSize) ))
    [ "$taille" -ge $(( $(du -sk "$dossier_unix" | cut -f1) * 9 / 10 )) ] || echoue "taille annoncée $taille Kio"
    raccourci=$(cd "$WINEPREFIX" && find drive_c -path '*/Start Menu/Programs/Byteloupe.lnk')
    [ -n "$raccourci" ] || echoue "pas d'entrée Byteloupe dans le menu Démarrer"
    strings -a "$WINEPREFIX/$raccourci" | grep -qi 'Byteloupe\\byteloupe.exe' \
        || echoue "l'entrée du menu Démarrer ne mène pas à byteloupe.exe"
    # The list of programs that Windows offers to remove.
    wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -q "|||Byteloupe$" \
        || echoue "Byteloupe n'est pas dans la liste des programmes à désinstaller"
    echo "$mode : installé dans $dossier ($taille Kio), menu Démarrer : ${raccourci#drive_c/}"

    (wine "$dossier\\byteloupe.exe" > /dev/null 2>&1 &)
    attends_fenetre || echoue "le programme installé ne montre pas sa fenêtre"
    echo "$mode : fenêtre de byteloupe.exe $(xwininfo -id "$fenetre" | sed -n 's/^ *-geometry //p')"
    wineserver -k 2>/dev/null || true
    wineserver -w

    # As Windows runs it: the program named in quotes, then its arguments.
    desinstallation=$(valeur QuietUninstallString)
    programme=${desinstallation#\"}
    programme=${programme%%\"*}
    read -r -a arguments <<< "${desinstallation#\"$programme\"}"
    wine "$programme" "${arguments[@]}"
    wineserver -w
    [ -z "$(valeur DisplayName)" ] || echoue "l'entrée de désinstallation reste"
    restes=$(diff <(echo "$avant") <(fichiers_prefixe) || true)
    [ -z "$restes" ] || echoue "la désinstallation laisse :"$'\n'"$restes"
    echo "$mode : désinstallé sans reste"
done
echo "Installation, démarrage et désinstallation silencieuses réussies, par utilisateur et pour tous."
