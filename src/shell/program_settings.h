#pragma once
// The program's settings ("Ranchbook.ini", section "DEFAULTS") and the file
// names the document commands derive from a farm file's path.
#include <QByteArray>
#include <QString>

#include <cstddef>

namespace rb::ui {

struct ProgramSettings {
  int autosaveMinutes = 0;  // "TIMER": 0 or less means autosave off
  QString dataFolder;       // "LOCATION": folder offered by every file dialog
  QString startupFile;      // "STARTUP": farm file loaded at start-up
};

// "farms" in the user's documents folder.
QString defaultDataFolder();
// The bundled farm beside the program.
QString defaultStartupFile(const QString& programFolder);
// The farm loaded when the start-up file fails: "Ranchbook.rbd" beside the
// program, or "ranchbook.rbd" where only that spelling exists (the two names
// are one file on a case-insensitive system).
QString fallbackStartupFile(const QString& programFolder);
// The folder of the files that come with the program, the bundled farm
// first: the program's own folder when the farm is there (the program runs
// where it was built or unpacked), else the folder it was installed with
// (share/ranchbook beside bin/), else the program's folder all the same.
QString bundledFilesFolder(const QString& programFolder);
// "Ranchbook.ini" beside the program when that folder is writable and the
// program was not installed, else in the user's configuration folder.
QString settingsFilePath(const QString& programFolder);
// The farm to open at start-up. An installed program's bundled farm belongs to
// the system: its folder is read-only to the user (and root should leave the
// package's files alone), so saving, backing up or autosaving it would fail.
// When the settings name that farm, the user works on a copy of it in the data
// folder, made the first time; otherwise, or when no copy can be made, the
// settings' start-up farm as it is.
QString workingStartupFile(const ProgramSettings& settings, const QString& bundledFolder, bool installed);

// The longest autosave period a timer can hold, in minutes.
inline constexpr int kLongestAutosaveMinutes = 35791;
// A settings file is a few lines; anything beyond this is not one.
inline constexpr std::size_t kLargestSettingsFile = 1 << 20;

// Missing keys take their defaults (a key with an empty value is empty); a
// missing or unreadable file gives all defaults.
ProgramSettings readSettings(const QString& iniPath, const QString& programFolder);
// The same from the bytes of a settings file.
ProgramSettings parseSettings(const QByteArray& bytes, const QString& programFolder);
// The bytes of a settings file: `existing` with the three keys rewritten.
QByteArray settingsText(const QByteArray& existing, const ProgramSettings& settings);
// Writes the three keys into the section, keeping the file's other lines.
// Throws rb::Error naming the file when it cannot be written.
void writeSettings(const QString& iniPath, const ProgramSettings& settings);

// The backup of a farm file: its first ".rbd" (any case) becomes ".rbk"; a
// path without ".rbd" is returned as it is.
QString backupPath(const QString& path);
// The farm file of a backup: its first ".rbk" (any case) becomes ".rbd".
QString documentPathOfBackup(const QString& path);

}  // namespace rb::ui
