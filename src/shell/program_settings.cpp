// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "files/atomic_file.h"
#include "files/text_codec.h"
#include "model/values.h"

#include "shell/program_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>


namespace rb::ui {

namespace {

const QString kSection = QStringLiteral("DEFAULTS");

QString sectionName(const QString& line) {
  const QString trimmedLine = line.trimmed();
  if (trimmedLine.startsWith(QLatin1Char('[')) && trimmedLine.endsWith(QLatin1Char(']')))
    return trimmedLine.mid(1, trimmedLine.size() - 2).trimmed();
  return {};
}

// The lines of a settings file's bytes: UTF-8, or Windows-1252 when a hand
// edit saved it so, line ends CR LF or LF.
QStringList linesOf(const QByteArray& bytes) {
  QString text = QString::fromStdString(decodeFileText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// A missing or unreadable settings file reads as no settings at all.
QByteArray readSettingsBytes(const QString& path) {
  try {
    const std::string bytes = readWholeFile(path.toStdString(), kLargestSettingsFile);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  } catch (const Error&) {
    return {};
  }
}

// The keys of the settings section, as written.
QHash<QString, QString> readSection(const QStringList& lines) {
  QHash<QString, QString> values;
  bool inSection = false;
  for (const QString& line : lines) {
    const QString section = sectionName(line);
    if (!section.isEmpty()) {
      inSection = section.compare(kSection, Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (inSection && equals > 0) values.insert(line.left(equals).trimmed().toUpper(), line.mid(equals + 1).trimmed());
  }
  return values;
}

QString replaceFirst(const QString& path, const QString& from, const QString& to) {
  const qsizetype at = path.indexOf(from, 0, Qt::CaseInsensitive);
  if (at < 0) return path;
  QString result = path;
  return result.replace(at, from.size(), to);
}

}  // namespace

QString defaultDataFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  return QDir(documents).filePath(QStringLiteral("farms"));
}

QString defaultStartupFile(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("ranchbook.rbd"));
}

QString fallbackStartupFile(const QString& programFolder) {
  const QString named = QDir(programFolder).filePath(QStringLiteral("Ranchbook.rbd"));
  const QString lowerCase = defaultStartupFile(programFolder);
  return !QFileInfo::exists(named) && QFileInfo::exists(lowerCase) ? lowerCase : named;
}

QString bundledFilesFolder(const QString& programFolder) {
  if (QFileInfo::exists(fallbackStartupFile(programFolder))) return programFolder;  // under either spelling
  const QString installed = QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(RB_INSTALLED_FILES_FOLDER)));
  return QFileInfo(installed).isDir() ? installed : programFolder;
}

QString settingsFilePath(const QString& programFolder) {
  const QString beside = QDir(programFolder).filePath(QStringLiteral("Ranchbook.ini"));
  const QFileInfo folder(programFolder);
  const bool writable = QFileInfo::exists(beside) ? QFileInfo(beside).isWritable() : folder.isDir() && folder.isWritable();
  // An installed program's folder belongs to the system and to every user of
  // it (even when the one running it may write there): settings are personal.
  const bool installed = bundledFilesFolder(programFolder) != programFolder;
  if (writable && !installed) return beside;
  QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return QDir(config).filePath(QStringLiteral("ranchbook/Ranchbook.ini"));
}

QString workingStartupFile(const ProgramSettings& settings, const QString& bundledFolder, bool installed) {
  const QString bundled = defaultStartupFile(bundledFolder);
  const bool namesBundledFarm = QDir::cleanPath(settings.startupFile) == QDir::cleanPath(bundled);
  if (!installed || !namesBundledFarm || settings.dataFolder.isEmpty() || !QFileInfo::exists(bundled))
    return settings.startupFile;
  const QString copy = QDir(settings.dataFolder).filePath(QStringLiteral("ranchbook.rbd"));
  if (QFileInfo::exists(copy)) return copy;  // the user's own since the first start
  if (!QDir().mkpath(settings.dataFolder) || !QFile::copy(bundled, copy)) return settings.startupFile;
  // The copy keeps the package file's read-only permissions; it is the user's.
  QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return copy;
}

ProgramSettings parseSettings(const QByteArray& bytes, const QString& programFolder) {
  const QHash<QString, QString> values = readSection(linesOf(bytes));
  ProgramSettings settings;
  bool isNumber = false;
  const int minutes = values.value(QStringLiteral("TIMER")).toInt(&isNumber);
  // A period longer than a timer can count is as good as off: hand-edited
  // numbers beyond it are held at the longest.
  settings.autosaveMinutes = isNumber ? std::min(minutes, kLongestAutosaveMinutes) : 0;
  // A key written with an empty value reads as empty, as an INI file has
  // always read; only a missing key takes the default.
  settings.dataFolder = values.value(QStringLiteral("LOCATION"), defaultDataFolder());
  settings.startupFile = values.value(QStringLiteral("STARTUP"), defaultStartupFile(programFolder));
  return settings;
}

ProgramSettings readSettings(const QString& iniPath, const QString& programFolder) {
  return parseSettings(readSettingsBytes(iniPath), programFolder);
}

QByteArray settingsText(const QByteArray& existing, const ProgramSettings& settings) {
  const QList<QPair<QString, QString>> keys = {
      {QStringLiteral("TIMER"), QString::number(settings.autosaveMinutes)},
      {QStringLiteral("LOCATION"), settings.dataFolder},
      {QStringLiteral("STARTUP"), settings.startupFile},
  };
  // Other sections and unknown keys stay; our three keys are rewritten at the
  // top of the settings section.
  QStringList out;
  bool inSection = false;
  bool written = false;
  for (const QString& line : linesOf(existing)) {
    const QString section = sectionName(line);
    if (!section.isEmpty()) {
      inSection = section.compare(kSection, Qt::CaseInsensitive) == 0;
      out << line;
      if (inSection && !written) {
        for (const auto& [key, value] : keys) out << key + QLatin1Char('=') + value;
        written = true;
      }
      continue;
    }
    const QString key = line.left(line.indexOf(QLatin1Char('='))).trimmed().toUpper();
    const bool ours = inSection && line.contains(QLatin1Char('=')) &&
                      (key == QLatin1String("TIMER") || key == QLatin1String("LOCATION") || key == QLatin1String("STARTUP"));
    if (!ours) out << line;
  }
  if (!written) {
    out << QLatin1Char('[') + kSection + QLatin1Char(']');
    for (const auto& [key, value] : keys) out << key + QLatin1Char('=') + value;
  }
  return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

void writeSettings(const QString& iniPath, const ProgramSettings& settings) {
  const QByteArray bytes = settingsText(readSettingsBytes(iniPath), settings);
  QDir().mkpath(QFileInfo(iniPath).absolutePath());
  writeFileAtomically(iniPath.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString backupPath(const QString& path) { return replaceFirst(path, QStringLiteral(".rbd"), QStringLiteral(".rbk")); }

QString documentPathOfBackup(const QString& path) {
  return replaceFirst(path, QStringLiteral(".rbk"), QStringLiteral(".rbd"));
}

}  // namespace rb::ui
