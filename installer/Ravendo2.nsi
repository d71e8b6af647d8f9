; The Windows installer of Ravendo2: puts the program into the pharmacy system's folder (C:\Lorvane
; by default), adds a Start-menu entry and an uninstaller listed in "Programs and Features", which
; removes exactly the files that this installer put there. A newer version replaces an older one in
; place and removes the files that it no longer ships; an older one over a newer asks first. Built
; by the Windows build's `installer` target (installer/CMakeLists.txt), which defines:
;   VERSION     the program's version, x.y.z
;   FILES_NSH   the list of its files, as macros (written by installer/list-files)
;   OUTFILE     the installer to write
;   ICON        the program's icon (optional)
;   COMPRESSOR  the compressor (optional; /SOLID lzma unless given; the tests' installers take zlib,
;               which is quicker to make)
;   SIGN_SCRIPT, SIGN_PFX, SIGN_PASSWORD_FILE, SIGN_TIMESTAMP_URL
;               when SIGN_PFX is defined, installer/sign signs the uninstaller and the installer
;               with that certificate (the password file and time-stamp server may be empty)
; Silent use for dealers: Ravendo2-Kurulum-<version>.exe /S [/ANSWERS=FILE] [/D=C:\Lorvane]
;                         Ravendo2-Kaldir.exe /S
; Exit codes: 0 installed; 1 cancelled, or not a 64-bit Windows; 2 the folder holds files of the
; same names that this installer did not put there; 3 a newer version is installed in the folder.
; With /ANSWERS=FILE the installed program then sets the workstation up from the answer file
; (Ravendo2.exe --answers FILE) and the installer ends with the set-up's exit code.

Unicode true
Target amd64-unicode
!ifndef COMPRESSOR
  !define COMPRESSOR "/SOLID lzma"
!endif
SetCompressor ${COMPRESSOR}
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include WordFunc.nsh
!include FileFunc.nsh
!include ${FILES_NSH}

!define PRODUCT "Ravendo2"
!define UNINSTALLER "Ravendo2-Kaldir.exe"
; The list of the files this installer put into the folder, one relative path a line: a later
; installation overwrites these without asking, and they are what the uninstaller removes.
!define MANIFEST "Ravendo2-Dosyalar.txt"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define EXIT_FOREIGN_FILES 2
!define EXIT_NEWER_INSTALLED 3

!ifdef SIGN_PFX
  ; The uninstaller is signed before it is packed into the installer, so that the copy written at
  ; installation carries the signature; the installer is signed once it is complete.
  !define SIGN_COMMAND '"${SIGN_SCRIPT}" --pfx "${SIGN_PFX}" --password-file "${SIGN_PASSWORD_FILE}" --timestamp "${SIGN_TIMESTAMP_URL}"'
  !uninstfinalize '${SIGN_COMMAND} "%1"' = 0
  !finalize '${SIGN_COMMAND} "%1"' = 0
!endif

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

; Reads the next line of the manifest whose handle is in $1 into $2, without its line break; sets
; the error flag at the end of the file.
Function ReadManifestLine
  ClearErrors
  FileReadUTF16LE $1 $2
  ; Testing the flag clears it: it is set again for the caller.
  ${If} ${Errors}
    SetErrors
    Return
  ${EndIf}
  ${DoWhile} $2 != ""
    StrCpy $R9 $2 1 -1
    ${If} $R9 != "$\r"
    ${AndIf} $R9 != "$\n"
      ${Break}
    ${EndIf}
    StrCpy $2 $2 -1
  ${Loop}
FunctionEnd

; Whether the relative path on the stack is listed in the manifest of an earlier installation into
; $INSTDIR; leaves 1 or 0 on the stack.
Function InstalledEarlier
  Exch $0 ; the path
  Push $1 ; the manifest's handle
  Push $2 ; a line of it
  Push $3 ; the answer
  Push $R9
  StrCpy $3 0
  ClearErrors
  FileOpen $1 "$INSTDIR\${MANIFEST}" r
  ${IfNot} ${Errors}
    ${Do}
      Call ReadManifestLine
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      ${If} $2 == $0
        StrCpy $3 1
        ${Break}
      ${EndIf}
    ${Loop}
    FileClose $1
  ${EndIf}
  StrCpy $0 $3
  Pop $R9
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Whether the text $0 holds the text on the stack; leaves 1 or 0 on the stack.
Function Contains
  Exch $R0 ; the text looked for
  Push $R1 ; its length
  Push $R2 ; where it is looked for
  Push $R3 ; the piece of $0 there
  StrLen $R1 $R0
  StrCpy $R2 0
  ${Do}
    StrCpy $R3 $0 $R1 $R2
    ${If} $R3 == ""
      StrCpy $R0 0
      ${Break}
    ${ElseIf} $R3 == $R0
      StrCpy $R0 1
      ${Break}
    ${EndIf}
    IntOp $R2 $R2 + 1
  ${Loop}
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd

!macro RefuseIfContains text
  Push "${text}"
  Call Contains
  Pop $R0
  ${If} $R0 == 1
    Return
  ${EndIf}
!macroend

; Whether the manifest line in $0 names one file inside $INSTDIR: a relative path that leaves the
; folder nowhere and holds no wildcard. Anything else is never deleted. Leaves 1 or 0 in $1.
Function IsPathInside
  StrCpy $1 0
  StrCpy $R0 $0 1
  ${If} $0 == ""
  ${OrIf} $R0 == "\"
  ${OrIf} $R0 == "/"
    Return
  ${EndIf}
  !insertmacro RefuseIfContains ".."
  !insertmacro RefuseIfContains ":"
  !insertmacro RefuseIfContains "*"
  !insertmacro RefuseIfContains "?"
  StrCpy $1 1
FunctionEnd

!macro MatchShipped path
  StrCmp $0 "${path}" shipped
!macroend

; Whether the relative path in $0 is one of this installation's files (letter case aside, as in
; Windows); leaves 1 or 0 in $1.
Function IsShipped
  StrCpy $1 1
  !insertmacro RAVENDO_FILES MatchShipped
  StrCpy $1 0
  shipped:
FunctionEnd

; Removes the files that the earlier installation into $INSTDIR listed and this one no longer
; ships, and the folders they leave empty, so that no file of an older version stays behind.
Function RemoveRetiredFiles
  ClearErrors
  FileOpen $1 "$INSTDIR\${MANIFEST}" r
  ${If} ${Errors}
    Return
  ${EndIf}
  StrCpy $8 $1 ; the manifest's handle
  StrLen $7 $INSTDIR
  ${Do}
    StrCpy $1 $8
    Call ReadManifestLine
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    StrCpy $0 $2
    Call IsPathInside
    ${If} $1 == 0
      ${Continue}
    ${EndIf}
    Call IsShipped
    ${If} $1 == 1
    ${OrIf} $0 == "${MANIFEST}"
    ${OrIf} $0 == "${UNINSTALLER}"
      ${Continue}
    ${EndIf}
    DetailPrint "Eski sürümün dosyası siliniyor: $0"
    Delete "$INSTDIR\$0"
    ; Its folders, from the innermost, as long as they are left empty (RMDir keeps any other).
    ${GetParent} "$INSTDIR\$0" $3
    StrLen $4 $3
    ${DoWhile} $4 > $7
      RMDir $3
      ${GetParent} $3 $3
      StrLen $4 $3
    ${Loop}
  ${Loop}
  FileClose $8
FunctionEnd

; The version of Ravendo2 that "Programs and Features" lists as installed in $INSTDIR, in $0;
; empty when none is.
Function InstalledVersion
  StrCpy $0 ""
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == $INSTDIR
  ${AndIf} ${FileExists} "$INSTDIR\${MANIFEST}"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${EndIf}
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

Var AnswersFile ; /ANSWERS=: the answer file of the set-up after the installation, or empty

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${PRODUCT} 64 bit Windows gerektirir." /SD IDOK
    SetErrorLevel 1
    Quit
  ${EndIf}
  SetRegView 64
  ; Made absolute now, against the folder the installer was started in: the installation changes
  ; the working folder.
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ANSWERS=" $R1
  ${IfNot} ${Errors}
  ${AndIf} $R1 != ""
    GetFullPathName $AnswersFile $R1
    ${If} $AnswersFile == ""
      StrCpy $AnswersFile $R1 ; its folder is missing: the set-up names the file it cannot read
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "${PRODUCT}"
  SetShellVarContext all
  ; Nothing is written before it is known that no newer version would be replaced by this one and
  ; no file of someone else's would be overwritten. An older version, or the same, is replaced
  ; without asking.
  Call InstalledVersion
  ${If} $0 != ""
    ${VersionCompare} $0 "${VERSION}" $1
    ${If} $1 == 1
      MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 \
        "$INSTDIR klasöründe ${PRODUCT} programının daha yeni bir sürümü ($0) kurulu. Bu kurulum daha eski bir sürüm (${VERSION}).$\r$\n$\r$\nYeni sürümün yerine eski sürüm kurulsun mu?" \
        /SD IDNO IDYES downgrade
      DetailPrint "Kurulum yapılmadı: $INSTDIR klasöründe daha yeni bir sürüm ($0) kurulu."
      SetErrorLevel ${EXIT_NEWER_INSTALLED}
      Abort "Kurulum yapılmadı: daha yeni bir sürüm kurulu."
      downgrade:
    ${EndIf}
  ${EndIf}

  StrCpy $Foreign ""
  !insertmacro RAVENDO_FILES CheckForeign
  ${If} $Foreign != ""
    MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 \
      "Aşağıdaki dosyalar bu kurulumla gelmemiş, ama $INSTDIR klasöründe zaten var:$Foreign$\r$\n$\r$\nÜzerlerine yazılsın mı? (Programı kaldırırken bunlar da silinir.)" \
      /SD IDNO IDYES overwrite
    DetailPrint "Kurulum yapılmadı: klasörde bu kurulumla gelmemiş dosyalar var.$Foreign"
    SetErrorLevel ${EXIT_FOREIGN_FILES}
    Abort "Kurulum yapılmadı: klasörde bu kurulumla gelmemiş dosyalar var."
    overwrite:
  ${EndIf}

  !insertmacro RAVENDO_INSTALL_FILES
  Call RemoveRetiredFiles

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

  ${If} $AnswersFile != ""
    DetailPrint "Cevap dosyasıyla kurulum: $AnswersFile"
    ClearErrors
    ExecWait '"$INSTDIR\Ravendo2.exe" --answers "$AnswersFile"' $0
    ${If} ${Errors}
      DetailPrint "Ravendo2.exe başlatılamadı."
      SetErrorLevel 1
    ${Else}
      DetailPrint "Cevap dosyasıyla kurulum bitti: çıkış kodu $0"
      SetErrorLevel $0
    ${EndIf}
  ${EndIf}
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
