#pragma once

// The names of the files in the connector folder that the wizard works with, and of the register
// vendor's library, exactly as the pharmacy system and the vendor have them.
namespace connector_files {

inline constexpr char Program[] = "KestroCon.exe"; // the connector program
inline constexpr char Answer[] = "KestroOk";       // the connector program's answers
inline constexpr char Command[] = "KestroCmd";     // the wizard's commands to it
inline constexpr char GmpConfig[] = "GMP.XML";     // the vendor library's configuration

// The pharmacy system's programs beside the connector program.
inline constexpr char SwitchOverProgram[] = "Holvar.exe";  // started when the pharmacy system is switched over
inline constexpr char PointOfSaleProgram[] = "Brenvo.exe"; // started when the wizard ends

// The register vendor's library, found by the system's loader by this bare name.
inline constexpr char VendorLibrary[] = "GmpSmartDLL.dll";

} // namespace connector_files
