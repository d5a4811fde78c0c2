#pragma once
// What the window tests share: small farms written the way the configuration
// window writes them, a temporary program folder, and scripted answers to
// every message box and file dialog.
// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "files/farm_file_reader.h"
#include "model/farm_data_sets.h"
#include "setup/configuration_writer.h"
#include "support/farm_fixtures.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "widgets/user_prompts.h"

namespace rb::uitest {

using testing::CropEnterprise;

// The shared test farms, with a business name for the status bar.
struct FarmSpec : testing::FarmSpec {
  FarmSpec() { business = "Test Ranch"; }
};

// The farm file the configuration window would write for the farm.
inline std::string configurationText(const FarmSpec& farmSpec) { return testing::configurationText(farmSpec); }
inline void makeFarm(Farm& farm, const FarmSpec& farmSpec) { testing::makeFarm(farm, farmSpec); }

inline bool writeText(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

// Puts the start-up farm in a program folder: the bundled farm, or the given
// farm while the repository has none. Returns false when it cannot be written.
inline bool placeStartupFarm(const QString& folder, const FarmSpec& fallback) {
  const QString bundled = QStringLiteral(RB_SOURCE_DIR "/data/ranchbook.rbd");
  const QString farm = QDir(folder).filePath(QStringLiteral("ranchbook.rbd"));
  if (QFile::exists(bundled)) return QFile::copy(bundled, farm);
  return writeText(farm, configurationText(fallback));
}

// The folder given as "--save-to DIR" to a test that can save pictures,
// taken out of the arguments and made; empty when none was given.
inline QString takeSaveFolder(QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--save-to"));
  if (at <= 0 || at + 1 >= arguments.size()) return {};
  const QString folder = arguments.at(at + 1);
  arguments.remove(at, 2);
  QDir().mkpath(folder);
  return folder;
}

inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The members of a zip package with the CRC and length of their content.
inline QMap<QString, QPair<quint32, quint32>> zipMembers(const QByteArray& bytes) {
  auto u16 = [&](qsizetype at) { return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8; };
  auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
  QMap<QString, QPair<quint32, quint32>> members;
  const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
  if (end < 0) return members;
  qsizetype at = u32(end + 16);
  for (quint32 i = 0, count = u16(end + 10); i < count; ++i) {
    const quint32 nameLength = u16(at + 28);
    members.insert(QString::fromLatin1(bytes.mid(at + 46, nameLength)), {u32(at + 16), u32(at + 24)});
    at += 46 + nameLength + u16(at + 30) + u16(at + 32);
  }
  return members;
}

// Answers the window's questions from a script and records what it showed.
class ScriptedPrompts : public ui::UserPrompts {
 public:
  ScriptedPrompts() { ui::setPrompts(this); }
  ~ScriptedPrompts() override { ui::setPrompts(nullptr); }

  QStringList messages;   // every message and question, in order
  QStringList boxes;      // the kind of each one's box: "error", "warning", "information" or "confirmation"
  QList<bool> answers;    // Yes/No answers to give, in order; No when none is left
  QStringList openPaths;  // answers of the open dialogs; cancelled when none is left
  QStringList savePaths;  // answers of the save dialogs
  QStringList saveDialogFileNames;  // the file name each save dialog was opened with
  QStringList dialogFolders;        // the folder each file dialog was opened in

  void showMessage(QWidget*, ui::MessageIcon icon, const QString& text) override { record(icon, text); }
  bool askYesNo(QWidget*, ui::MessageIcon icon, const QString& text) override {
    record(icon, text);
    return answers.isEmpty() ? false : answers.takeFirst();
  }
  QString askOpenFileName(QWidget*, const QString& folder, const QString&, const QString&) override {
    dialogFolders << folder;
    return openPaths.isEmpty() ? QString() : openPaths.takeFirst();
  }
  QString askSaveFileName(QWidget*, const QString& folder, const QString& fileName, const QString&,
                          const QString&) override {
    dialogFolders << folder;
    saveDialogFileNames << fileName;
    return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
  }
  QString askFolder(QWidget*, const QString&) override { return {}; }

 private:
  void record(ui::MessageIcon icon, const QString& text) {
    messages << text;
    switch (icon) {
      case ui::MessageIcon::Error: boxes << QStringLiteral("error"); break;
      case ui::MessageIcon::Warning: boxes << QStringLiteral("warning"); break;
      case ui::MessageIcon::Information: boxes << QStringLiteral("information"); break;
      case ui::MessageIcon::Confirmation: boxes << QStringLiteral("confirmation"); break;
    }
  }
};

}  // namespace rb::uitest
