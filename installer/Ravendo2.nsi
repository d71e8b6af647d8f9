; The Windows installer of Ravendo2: puts the program into the pharmacy system's folder (C:\Lorvane
; by default), adds a Start-menu entry and an uninstaller listed in "Programs and Features", which
; removes exactly the files that this installer put there. Built by the Windows build's `installer`
; target (installer/CMakeLists.txt), which defines:
;   VERSION     the program's version, x.y.z
;   DEPLOY_DIR  the folder holding the program as it is installed
;   FILES_NSH   the list of its files, as macros (installer/files.nsh.in)
;   OUTFILE     the installer to write
;   ICON        the program's icon (optional)
; Silent use for dealers: Ravendo2-Kurulum-<version>.exe /S [/D=C:\Lorvane]
;                         Ravendo2-Kaldir.exe /S

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include ${FILES_NSH}

!define PRODUCT "Ravendo2"
!define UNINSTALLER "Ravendo2-Kaldir.exe"
; The list of the files this installer put into the folder, one relative path a line: a later
; installation overwrites these without asking, and they are what the uninstaller removes.
!define MANIFEST "Ravendo2-Dosyalar.txt"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "C:\Lorvane"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1055 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1055 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "FileDescription" "${PRODUCT} Kurulum"
VIAddVersionKey /LANG=1055 "LegalCopyright" "Ravendo2 geliştiricileri"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Ravendo2.exe"
!define MUI_FINISHPAGE_RUN_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Turkish"

; Whether the relative path on the stack is listed in the manifest of an earlier installation into
; $INSTDIR; leaves 1 or 0 on the stack.
Function InstalledEarlier
  Exch $0 ; the path
  Push $1 ; the manifest's handle
  Push $2 ; a line of it
  Push $3 ; the answer
  StrCpy $3 0
  ClearErrors
  FileOpen $1 "$INSTDIR\${MANIFEST}" r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileReadUTF16LE $1 $2
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      ; The line without its line break.
      StrCpy $2 $2 -2
      ${If} $2 == $0
        StrCpy $3 1
        ${Break}
      ${EndIf}
    ${Loop}
    FileClose $1
  ${EndIf}
  StrCpy $0 $3
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Var Foreign ; the files in the way that this installer did not put there, one a line

!macro CheckForeign path
  ${If} ${FileExists} "$INSTDIR\${path}"
    Push "${path}"
    Call InstalledEarlier
    Pop $0
    ${If} $0 == 0
      StrCpy $Foreign "$Foreign$\r$\n${path}"
    ${EndIf}
  ${EndIf}
!macroend

!macro RecordInstalled path
  FileWriteUTF16LE $9 "${path}$\r$\n"
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${PRODUCT} 64 bit Windows gerektirir." /SD IDOK
    SetErrorLevel 1
    Quit
  ${EndIf}
  SetRegView 64
FunctionEnd

Section "${PRODUCT}"
  SetShellVarContext all
  ; Nothing is written before it is known that no file of someone else's would be replaced.
  StrCpy $Foreign ""
  !insertmacro RAVENDO_FILES CheckForeign
  ${If} $Foreign != ""
    MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 \
      "Aşağıdaki dosyalar bu kurulumla gelmemiş, ama $INSTDIR klasöründe zaten var:$Foreign$\r$\n$\r$\nÜzerlerine yazılsın mı? (Programı kaldırırken bunlar da silinir.)" \
      /SD IDNO IDYES overwrite
    DetailPrint "Kurulum yapılmadı: klasörde bu kurulumla gelmemiş dosyalar var.$Foreign"
    SetErrorLevel 2
    Abort "Kurulum yapılmadı: klasörde bu kurulumla gelmemiş dosyalar var."
    overwrite:
  ${EndIf}

  !insertmacro RAVENDO_INSTALL_FILES

  ; The manifest: what the uninstaller removes, and what a later installation may overwrite.
  FileOpen $9 "$INSTDIR\${MANIFEST}" w
  !insertmacro RAVENDO_FILES RecordInstalled
  FileClose $9

  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Ravendo2.exe" "" "$INSTDIR\Ravendo2.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Ravendo2.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${RAVENDO_SIZE_KB}
SectionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; Removes only the installed files and the folders they made that are left empty: the pharmacy
; system's files (Data, GMP.XML, KestroCon.exe, the exchange files, Rapor's contents) stay.
Section "Uninstall"
  SetShellVarContext all
  !insertmacro RAVENDO_UNINSTALL_FILES
  Delete "$INSTDIR\${MANIFEST}"
  Delete "$INSTDIR\${UNINSTALLER}"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  RMDir "$INSTDIR"
SectionEnd
