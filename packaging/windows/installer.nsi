; The player's installer: makensis -DVERSION=1.02 -DFILES=<folder of the programs> -DICON=<.ico>
; -DOUT=<setup.exe> installer.nsi. It installs both programs and Qt's Swedish catalogue, a Start
; menu entry, "Öppna med" for text files (never their default program) and an uninstaller that
; removes exactly that, nothing the player made.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "Vexlo_resultat"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define OPEN_WITH_KEY "Software\Classes\Applications\vexlo_resultat.exe"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vexlo_resultat.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Swedish"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${FILES}\vexlo_resultat.exe"
  File "${FILES}\vexlo-ratta.exe"
  File "${FILES}\qt_sv.qm"
  WriteUninstaller "$INSTDIR\Avinstallera.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\vexlo_resultat.exe" "" "$INSTDIR\vexlo_resultat.exe" 0

  ; Offered under "Öppna med" for .txt files; the files' default program stays what it was.
  WriteRegStr HKLM "${OPEN_WITH_KEY}" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKLM "${OPEN_WITH_KEY}\SupportedTypes" ".txt" ""
  WriteRegStr HKLM "${OPEN_WITH_KEY}\DefaultIcon" "" "$INSTDIR\vexlo_resultat.exe,0"
  WriteRegStr HKLM "${OPEN_WITH_KEY}\shell\open\command" "" '"$INSTDIR\vexlo_resultat.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\.txt\OpenWithList\vexlo_resultat.exe" "" ""

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Vexlo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vexlo_resultat.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Avinstallera.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Avinstallera.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: the folder goes only when nothing of the player's is left in it,
; and the program's own setting (the last folder, under HKEY_CURRENT_USER) is the player's.
Section "Uninstall"
  Delete "$INSTDIR\vexlo_resultat.exe"
  Delete "$INSTDIR\vexlo-ratta.exe"
  Delete "$INSTDIR\qt_sv.qm"
  Delete "$INSTDIR\Avinstallera.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${OPEN_WITH_KEY}"
  DeleteRegKey HKLM "Software\Classes\.txt\OpenWithList\vexlo_resultat.exe"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
