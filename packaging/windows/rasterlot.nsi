; Rasterlot's setup program for 64-bit Windows. It installs for the current
; user only, needs no administrator rights, and its uninstaller takes away
; exactly what it wrote. tools/windows/package.sh builds it:
;
;   makensis -INPUTCHARSET UTF8 -DFOLDER=<dist/windows/Rasterlot> -DVERSION=8.1.2007
;            -DFILE_LIST=<files.nsh> -DOUTFILE=<setup.exe> -DICON=<rasterlot.ico>
;            [-DPUBLISHER=...] [-DURL=...] rasterlot.nsi
;
; FILE_LIST is the include file that package.sh writes from FOLDER: the
; macros RASTERLOT_INSTALL_FILES (File lines), RASTERLOT_UNINSTALL_FILES
; (Delete and RMDir lines) and RASTERLOT_WRITE_FILE_LIST (the lines of the
; installed-files list) and RASTERLOT_PAYLOAD_KB, so that no file is listed by
; hand.
;
; Exit status (what /S reports; interactive, a German box says why first):
;   0  installed, updated or repaired
;   1  the user cancelled
;   2  Rasterlot is running and its files cannot be replaced
;   3  a 32-bit Windows
;   4  a Windows older than Windows 10 1809 (build 17763), which Qt 6 needs
;   5  a newer version of Rasterlot is installed
; Each refusal changes nothing.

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
!define APP_PATHS "Software\Microsoft\Windows\CurrentVersion\App Paths"
; The files and folders of the installed version, one a line (folders end in
; a backslash, after their files, deepest first), in UTF-16LE: the next update
; deletes what the old version had and the new one lacks from it.
!define FILE_LIST_NAME "Installierte Dateien.txt"
; The type's name is a string of rasterlot.exe (packaging/windows/rasterlot.rc.in).
!define TYPE_NAME_ID 101
; Qt 6.4 runs on Windows 10 1809 and later.
!define MIN_WINDOWS_BUILD 17763
; SHCNE_ASSOCCHANGED: Explorer reads the "Open with" entries again.
!define SHCNE_ASSOCCHANGED 0x08000000

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "WordFunc.nsh"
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
; An update goes where the installed version lies; there is nothing to choose.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipDirectoryOnUpdate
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

; RASTERLOT_REFUSE CODE TEXT: the German box (none under /S) and the exit
; status; nothing has been written yet.
!macro RASTERLOT_REFUSE CODE TEXT
  MessageBox MB_ICONSTOP|MB_OK "${TEXT}" /SD IDOK
  SetErrorLevel ${CODE}
  Quit
!macroend

; The installed version, if any ("" when none).
Var InstalledVersion
Var InstalledLocation

Function .onInit
  ; The Windows that the process runs on names its architecture in the
  ; environment, for a 32-bit process on 64-bit Windows in the second name.
  ReadEnvStr $0 PROCESSOR_ARCHITEW6432
  ${If} $0 == ""
    ReadEnvStr $0 PROCESSOR_ARCHITECTURE
  ${EndIf}
  ${If} $0 != "AMD64"
  ${AndIf} $0 != "ARM64"
    !insertmacro RASTERLOT_REFUSE 3 \
      "Rasterlot braucht ein 64-Bit-Windows. Auf diesem 32-Bit-Windows kann Rasterlot nicht installiert werden."
  ${EndIf}
  ${IfNot} ${AtLeastBuild} ${MIN_WINDOWS_BUILD}
    !insertmacro RASTERLOT_REFUSE 4 \
      "Rasterlot braucht Windows 10 ab Version 1809 oder Windows 11. Auf diesem älteren Windows kann Rasterlot nicht installiert werden."
  ${EndIf}

  ReadRegStr $InstalledVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $InstalledLocation HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $InstalledVersion != ""
    ${VersionCompare} "$InstalledVersion" "${VERSION}" $0
    ${If} $0 == 1
      !insertmacro RASTERLOT_REFUSE 5 \
        "Rasterlot $InstalledVersion ist bereits installiert und neuer als diese Version ${VERSION}. Um Rasterlot ${VERSION} zu installieren, deinstallieren Sie zuerst Rasterlot $InstalledVersion."
    ${EndIf}
  ${EndIf}
  ; Even against /D=: two folders would leave the old one's files behind.
  ${If} $InstalledLocation != ""
    StrCpy $INSTDIR $InstalledLocation
  ${EndIf}
FunctionEnd

Function SkipDirectoryOnUpdate
  ${If} $InstalledLocation != ""
    Abort
  ${EndIf}
FunctionEnd

; ReadListLine HANDLE: the next line of a file list without its line end, on
; the stack; "" at the end of the file (no line of a list is empty).
!macro RASTERLOT_READ_LIST_LINE UN
Function ${UN}ReadListLine
  Exch $0
  Push $1
  Push $2
  ClearErrors
  FileReadUTF16LE $0 $1
  ${If} ${Errors}
    StrCpy $1 ""
  ${EndIf}
  ${Do}
    StrCpy $2 $1 1 -1
    ${If} $2 != "$\r"
    ${AndIf} $2 != "$\n"
      ${ExitDo}
    ${EndIf}
    StrCpy $1 $1 -1
  ${Loop}
  Pop $2
  Exch
  Pop $0
  Exch $1
FunctionEnd
!macroend
!insertmacro RASTERLOT_READ_LIST_LINE ""
!insertmacro RASTERLOT_READ_LIST_LINE "un."

; RemoveListed ENTRY: deletes a file of a list, or a folder (ending in a
; backslash) if it is empty: a file the user put there keeps its folder. An
; entry that would reach outside the folder is left alone.
!macro RASTERLOT_REMOVE_LISTED UN
Function ${UN}RemoveListed
  Exch $0
  Push $1
  ClearErrors
  ${WordFind} "$0" ".." "E#" $1
  ${If} ${Errors}
  ${AndIf} $0 != ""
    StrCpy $1 $0 1
    ${If} $1 != "\"
      StrCpy $1 $0 1 -1
      ${If} $1 == "\"
        StrCpy $1 $0 -1
        RMDir "$INSTDIR\$1"
      ${Else}
        Delete "$INSTDIR\$0"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro RASTERLOT_REMOVE_LISTED ""
!insertmacro RASTERLOT_REMOVE_LISTED "un."

; What the installed version had and this one lacks: each entry of the old
; list that the new one does not hold. Without an old list (nothing
; installed, or a version before the lists) nothing is deleted.
Function RemoveStaleFiles
  ClearErrors
  FileOpen $4 "$INSTDIR\${FILE_LIST_NAME}" r
  ${If} ${Errors}
    Return
  ${EndIf}
  ${Do}
    Push $4
    Call ReadListLine
    Pop $5
    ${If} $5 == ""
      ${ExitDo}
    ${EndIf}
    StrCpy $7 0
    FileOpen $6 "$PLUGINSDIR\${FILE_LIST_NAME}" r
    ${Do}
      Push $6
      Call ReadListLine
      Pop $8
      ${If} $8 == ""
        ${ExitDo}
      ${EndIf}
      ; Windows' names are the same in either case, as is ==.
      ${If} $8 == $5
        StrCpy $7 1
        ${ExitDo}
      ${EndIf}
    ${Loop}
    FileClose $6
    ${If} $7 == 0
      Push $5
      Call RemoveListed
    ${EndIf}
  ${Loop}
  FileClose $4
FunctionEnd

; RASTERLOT_ADD_KB FILE VAR: adds FILE's size in KB, rounded up, to VAR.
!macro RASTERLOT_ADD_KB FILE VAR
  FileOpen $0 "${FILE}" r
  FileSeek $0 0 END $2
  FileClose $0
  IntOp $2 $2 + 1023
  IntOp $2 $2 / 1024
  IntOp ${VAR} ${VAR} + $2
!macroend

; WriteFileList PATH: this version's list of files.
Function WriteFileList
  Exch $0
  FileOpen $0 $0 w
  !insertmacro RASTERLOT_WRITE_FILE_LIST $0
  FileClose $0
  Pop $0
FunctionEnd

; An update writes over the installed version and never deletes what stays:
; the shortcut (a pin on the task bar or in Start turns blank when its
; shortcut goes), the type, the registration and the Uninstall entry are
; written in place, so that none of them is missing at any moment.
Section "Rasterlot" SecProgram
  SectionIn RO
  Call EnsureProgramClosed

  ; The new list first, beside the setup program: the old one is still read.
  InitPluginsDir
  Push "$PLUGINSDIR\${FILE_LIST_NAME}"
  Call WriteFileList
  !insertmacro RASTERLOT_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  Call RemoveStaleFiles
  Push "$INSTDIR\${FILE_LIST_NAME}"
  Call WriteFileList

  ; Written once: a shortcut written again is a new file, and loses its pins.
  ${IfNot} ${FileExists} "$SMPROGRAMS\Rasterlot.lnk"
    CreateShortcut "$SMPROGRAMS\Rasterlot.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 \
      SW_SHOWNORMAL "" "Bildgrößen bei einer Auflösung zwischen Zentimetern und Pixeln umrechnen"
  ${EndIf}

  ; "Open with" without becoming the default: the type's own key gets no
  ; value, only our entry under OpenWithProgids; the type name is the
  ; program's string, as Windows wants it for FriendlyTypeName, and the same
  ; text as the default value for those who read that.
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "Bilddatei"
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "FriendlyTypeName" "@$INSTDIR\${PROGRAM},-${TYPE_NAME_ID}"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
  WriteRegStr HKCU "${CLASSES}\Applications\${PROGRAM}" "FriendlyAppName" "Rasterlot"
  WriteRegStr HKCU "${CLASSES}\Applications\${PROGRAM}\DefaultIcon" "" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${CLASSES}\Applications\${PROGRAM}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
  !insertmacro RASTERLOT_FOR_EACH_TYPE RASTERLOT_OFFER_TYPE
  ; Win+R "rasterlot" and "start rasterlot" find the program without PATH.
  WriteRegStr HKCU "${APP_PATHS}\${PROGRAM}" "" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKCU "${APP_PATHS}\${PROGRAM}" "Path" "$INSTDIR"

  ; The installed files' size: the folder's, known when the setup program
  ; was built, the uninstaller's and the list's, each rounded up.
  StrCpy $1 ${RASTERLOT_PAYLOAD_KB}
  !insertmacro RASTERLOT_ADD_KB "$INSTDIR\${UNINSTALLER}" $1
  !insertmacro RASTERLOT_ADD_KB "$INSTDIR\${FILE_LIST_NAME}" $1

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
; The files this uninstaller knows and those of the list, which after an
; update that stopped half-way may hold more.
Section "Uninstall"
  Call un.EnsureProgramClosed
  Delete "$SMPROGRAMS\Rasterlot.lnk"
  !insertmacro RASTERLOT_UNINSTALL_FILES
  ClearErrors
  FileOpen $4 "$INSTDIR\${FILE_LIST_NAME}" r
  ${IfNot} ${Errors}
    ${Do}
      Push $4
      Call un.ReadListLine
      Pop $5
      ${If} $5 == ""
        ${ExitDo}
      ${EndIf}
      Push $5
      Call un.RemoveListed
    ${Loop}
    FileClose $4
  ${EndIf}
  Delete "$INSTDIR\${FILE_LIST_NAME}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"

  !insertmacro RASTERLOT_FOR_EACH_TYPE RASTERLOT_WITHDRAW_TYPE
  DeleteRegKey HKCU "${CLASSES}\Applications\${PROGRAM}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${CLASSES}\Applications"
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  DeleteRegKey HKCU "${APP_PATHS}\${PROGRAM}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "${APP_PATHS}"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
  ; Last, so that an uninstall that stopped half-way can still be started
  ; from the list of installed apps.
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
