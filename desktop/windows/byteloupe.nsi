; The Windows installer: Byteloupe for the current user or for all users, in the usual
; folder, a Start-menu entry, an uninstaller registered with Windows, French pages, and
; a silent mode (/S, with /CurrentUser or /AllUsers). scripts/paquet-windows.sh builds
; it, defining VERSION, VERSION_WINDOWS (four numbers), EXE, ICONE, LICENCE and SORTIE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define NOM "Byteloupe"
!define PROGRAMME "byteloupe.exe"
!define DESINSTALLEUR "desinstaller.exe"
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NOM}"

Name "${NOM}"
OutFile "${SORTIE}"
BrandingText "${NOM} ${VERSION}"

; An administrator chooses between every user (Program Files) and themselves alone
; (their own programs folder); anyone else installs for themselves.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${NOM}"
!define MULTIUSER_USE_PROGRAMFILES64
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAMME}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

VIProductVersion "${VERSION_WINDOWS}"
VIFileVersion "${VERSION_WINDOWS}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "${NOM}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation de ${NOM} ${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "${NOM}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "© 2026 ${NOM}, licence MIT"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File "/oname=${PROGRAMME}" "${EXE}"
    File "/oname=LICENCE.txt" "${LICENCE}"
    WriteUninstaller "$INSTDIR\${DESINSTALLEUR}"
    CreateShortcut "$SMPROGRAMS\${NOM}.lnk" "$INSTDIR\${PROGRAMME}" "" "$INSTDIR\${PROGRAMME}" 0

    ; The uninstaller is told which installation it removes: every user's or this one's.
    WriteRegStr SHCTX "${CLE_DESINSTALLATION}" "DisplayName" "${NOM}"
    WriteRegStr SHCTX "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${CLE_DESINSTALLATION}" "Publisher" "${NOM}"
    WriteRegStr SHCTX "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\${PROGRAMME},0"
    WriteRegStr SHCTX "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\${DESINSTALLEUR}" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\${DESINSTALLEUR}" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${CLE_DESINSTALLATION}" "NoModify" 1
    WriteRegDWORD SHCTX "${CLE_DESINSTALLATION}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${CLE_DESINSTALLATION}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NOM}.lnk"
    Delete "$INSTDIR\${PROGRAMME}"
    Delete "$INSTDIR\LICENCE.txt"
    Delete "$INSTDIR\${DESINSTALLEUR}"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${CLE_DESINSTALLATION}"
SectionEnd
