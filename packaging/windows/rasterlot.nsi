; Rasterlot's setup program for 64-bit Windows. It installs for the current
; user only, needs no administrator rights, and its uninstaller takes away
; exactly what it wrote. tools/windows/package.sh builds it:
;
;   makensis -INPUTCHARSET UTF8 -DFOLDER=<dist/windows/Rasterlot> -DVERSION=8.1.2007
;            -DFILE_LIST=<files.nsh> -DOUTFILE=<setup.exe> -DICON=<rasterlot.ico>
;            [-DPUBLISHER=...] [-DURL=...] rasterlot.nsi
;
; FILE_LIST is the include file that package.sh writes from FOLDER: the
; macros RASTERLOT_INSTALL_FILES (File lines) and RASTERLOT_UNINSTALL_FILES
; (Delete and RMDir lines) and RASTERLOT_PAYLOAD_KB, so that no file is listed
; by hand.

Unicode true
Target amd64-unicode
; A warning here is mostly a mistake in the script (an unused function, a
; missing file), so none is let through.
!pragma warning error all

!macro RASTERLOT_REQUIRE NAME
  !ifndef ${NAME}
    !error "${NAME} is not defined: makensis -D${NAME}=... (tools/windows/package.sh passes it)"
  !endif
!macroend
!insertmacro RASTERLOT_REQUIRE FOLDER
!insertmacro RASTERLOT_REQUIRE VERSION
!insertmacro RASTERLOT_REQUIRE FILE_LIST
!insertmacro RASTERLOT_REQUIRE OUTFILE
!insertmacro RASTERLOT_REQUIRE ICON
!ifndef PUBLISHER
  !define PUBLISHER "Die Rasterlot-Autoren"
!endif
!ifndef URL
  !define URL "http://rasterlot.example.org"
!endif

; Windows' version resources take four numbers.
!searchparse /noerrors "${VERSION}" "" VERSION_MAJOR "." VERSION_MINOR "." VERSION_PATCH
!ifndef VERSION_PATCH
  !error "VERSION must be MAJOR.MINOR.PATCH, not ${VERSION}"
!endif

!define PROGRAM "rasterlot.exe"
!define UNINSTALLER "Deinstallieren.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Rasterlot"
!define PROGID "Rasterlot.Bild"
!define CLASSES "Software\Classes"
; SHCNE_ASSOCCHANGED: Explorer reads the "Open with" entries again.
!define SHCNE_ASSOCCHANGED 0x08000000

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "${FILE_LIST}"

Name "Rasterlot"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Rasterlot"
; An update goes where the installed version lies.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true
BrandingText "Rasterlot ${VERSION}"

VIProductVersion "${VERSION_MAJOR}.${VERSION_MINOR}.${VERSION_PATCH}.0"
VIFileVersion "${VERSION_MAJOR}.${VERSION_MINOR}.${VERSION_PATCH}.0"
VIAddVersionKey /LANG=1031 "ProductName" "Rasterlot"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation von Rasterlot"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "© ${PUBLISHER}, MIT-Lizenz"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_TEXT "Rasterlot jetzt starten"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; The picture types that Rasterlot reads; it joins their "Open with" lists.
!macro RASTERLOT_FOR_EACH_TYPE MACRO
  !insertmacro ${MACRO} ".png"
  !insertmacro ${MACRO} ".jpg"
  !insertmacro ${MACRO} ".jpeg"
  !insertmacro ${MACRO} ".tif"
  !insertmacro ${MACRO} ".tiff"
  !insertmacro ${MACRO} ".webp"
  !insertmacro ${MACRO} ".bmp"
  !insertmacro ${MACRO} ".gif"
!macroend

; Only a value under OpenWithProgids: the type's default program stays as
; the user chose it.
!macro RASTERLOT_OFFER_TYPE EXT
  WriteRegNone HKCU "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID}"
  WriteRegStr HKCU "${CLASSES}\Applications\${PROGRAM}\SupportedTypes" "${EXT}" ""
!macroend

; Other programs keep their values in the same keys; a key goes only when
; nothing at all is left in it, as when this installer made it.
!macro RASTERLOT_WITHDRAW_TYPE EXT
  DeleteRegValue HKCU "${CLASSES}\${EXT}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${CLASSES}\${EXT}\OpenWithProgids"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${CLASSES}\${EXT}"
!macroend

; A running program's file cannot be replaced or deleted on Windows, which
; would leave a half-updated or half-removed folder: the user closes it first.
; Silent, the setup program gives up instead (exit status 2).
!macro RASTERLOT_CLOSED_CHECK UN
Function ${UN}EnsureProgramClosed
  ${DoWhile} ${FileExists} "$INSTDIR\${PROGRAM}"
    ClearErrors
    FileOpen $0 "$INSTDIR\${PROGRAM}" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Rasterlot läuft noch. Bitte schließen Sie Rasterlot und klicken Sie dann auf „Wiederholen“." \
      /SD IDCANCEL IDRETRY retry
    Abort
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro RASTERLOT_CLOSED_CHECK ""
!insertmacro RASTERLOT_CLOSED_CHECK "un."

; Runs the uninstaller of the installation that the Uninstall key records,
; silently and in place (_?=), so that ExecWait really waits for it and a
; file that the new version no longer has does not stay behind.
Function RemoveInstalledVersion
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "UninstallString"
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIf} $1 == ""
    Return
  ${EndIf}
  ; UninstallString is the quoted path of the uninstaller.
  StrCpy $2 $0 1
  ${If} $2 == '"'
    StrCpy $0 $0 "" 1
    StrCpy $3 0
    ${Do}
      StrCpy $2 $0 1 $3
      ${If} $2 == '"'
      ${OrIf} $2 == ""
        ${ExitDo}
      ${EndIf}
      IntOp $3 $3 + 1
    ${Loop}
    StrCpy $0 $0 $3
  ${EndIf}
  ${IfNot} ${FileExists} $0
    Return
  ${EndIf}
  DetailPrint "Die installierte Version wird entfernt …"
  ClearErrors
  ExecWait '"$0" /S _?=$1' $2
  ${If} ${Errors}
  ${OrIf} $2 != 0
    MessageBox MB_ICONSTOP|MB_OK "Die installierte Version von Rasterlot in $1 ließ sich nicht entfernen." /SD IDOK
    Abort
  ${EndIf}
  ; Run in place, the old uninstaller cannot delete itself.
  Delete $0
  RMDir $1
FunctionEnd

Section "Rasterlot" SecProgram
  SectionIn RO
  Call EnsureProgramClosed
  Call RemoveInstalledVersion

  !insertmacro RASTERLOT_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "$SMPROGRAMS\Rasterlot.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 \
    SW_SHOWNORMAL "" "Bildgrößen bei einer Auflösung zwischen Zentimetern und Pixeln umrechnen"

  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "Bilddatei"
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "FriendlyTypeName" "Bilddatei"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
  WriteRegStr HKCU "${CLASSES}\Applications\${PROGRAM}" "FriendlyAppName" "Rasterlot"
  WriteRegStr HKCU "${CLASSES}\Applications\${PROGRAM}\DefaultIcon" "" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${CLASSES}\Applications\${PROGRAM}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
  !insertmacro RASTERLOT_FOR_EACH_TYPE RASTERLOT_OFFER_TYPE

  ; The installed files' size: the folder's, known when the setup program
  ; was built, and the uninstaller's.
  FileOpen $0 "$INSTDIR\${UNINSTALLER}" r
  FileSeek $0 0 END $1
  FileClose $0
  IntOp $1 $1 + 1023
  IntOp $1 $1 / 1024
  IntOp $1 $1 + ${RASTERLOT_PAYLOAD_KB}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Rasterlot"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

; By name only, never the folder with all in it: a file that the user put
; into the folder stays, and so does the folder then.
Section "Uninstall"
  Call un.EnsureProgramClosed
  Delete "$SMPROGRAMS\Rasterlot.lnk"
  !insertmacro RASTERLOT_UNINSTALL_FILES
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"

  !insertmacro RASTERLOT_FOR_EACH_TYPE RASTERLOT_WITHDRAW_TYPE
  DeleteRegKey HKCU "${CLASSES}\Applications\${PROGRAM}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${CLASSES}\Applications"
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
  ; Last, so that an uninstall that stopped half-way can still be started
  ; from the list of installed apps.
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
