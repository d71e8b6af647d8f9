#pragma once

// The names under which the program stores its settings and finds the folders beside it, exactly as
// the pharmacy system uses them.

// Where the connection settings are stored: the per-user key and its subkey.
inline constexpr const char* SettingsKeyPath = "Software\\Lorvane\\AppEventsControlValues";
inline constexpr const char* SettingsSubkey = "DataPath";

// The five values of the subkey.
namespace setting_names {

inline constexpr char Database[] = "Data_Name";
inline constexpr char Server[] = "AnaMak";
inline constexpr char ComputerKind[] = "Tur";
inline constexpr char User[] = "User_Name";
inline constexpr char Password[] = "Pass_Name";

} // namespace setting_names

// Folders beside the program.
inline constexpr char ReportFolder[] = "Rapor"; // the diagnostic log's files
inline constexpr char DataFolder[] = "Data";    // the pharmacy system's data, on the main computer only
