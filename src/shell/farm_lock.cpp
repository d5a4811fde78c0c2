// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "files/file_lock.h"
#include "model/text_util.h"

#include "shell/farm_lock.h"

#include <QFileInfo>

#include "widgets/user_prompts.h"

namespace rb::ui {

namespace {

std::string pathOf(const QString& path) { return path.toStdString(); }

// Paths are compared in absolute form, so a relative and an absolute spelling of one file count as
// the same document.
bool sameDocument(const QString& a, const QString& b) {
  return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

bool FarmLock::open(QWidget* window, const QString& document, const std::function<bool()>& load) {
  // The new lock is taken into a local, and load runs only after the user has accepted any
  // read-only warning.
  FileLock next;
  if (next.acquire(pathOf(document)) == FileLock::Outcome::HeldElsewhere &&
      !prompts().askYesNo(window, MessageIcon::Warning,
                          QStringLiteral("\"%1\" is open in another Ranchbook window.\nOpen it read-only? Changes can "
                                         "then be saved only under another name.")
                              .arg(document)))
    return false;
  if (!load()) return false;
  // The held lock is replaced only after load reports success, so a refused or failed load keeps
  // the current hold untouched.
  lock_ = std::move(next);
  return true;
}

void FarmLock::startUp(QWidget* window, const QString& document) {
  // Any earlier hold is dropped before acquiring. A HeldElsewhere result only informs the user,
  // and the farm stays loaded.
  lock_.release();
  if (lock_.acquire(pathOf(document)) == FileLock::Outcome::HeldElsewhere)
    prompts().showMessage(window, MessageIcon::Information,
                          QStringLiteral("\"%1\" is open in another Ranchbook window. It is open here read-only: "
                                         "save your changes under another name.")
                              .arg(document));
}

WriteOptions FarmLock::beforeSave(QWidget* window, const QString& path) const {
  const std::string target = pathOf(path);
  // A target this window already covers passes this check; any other target held elsewhere stops
  // the save with an error before anything is written.
  if (!lock_.covers(target) && heldElsewhere(target))
    throw Error(format("\"%s\" is open in another Ranchbook window or command: it was not saved. Save under another "
                       "name, or close it there first.",
                       target.c_str()));
  WriteOptions options;
  // For a read-only target, Yes sets replaceReadOnly for the writer, and No throws SaveDeclined,
  // which callers treat as a silent refusal.
  if (isReadOnlyFile(target)) {
    if (!prompts().askYesNo(window, MessageIcon::Confirmation,
                            QStringLiteral("\"%1\" is read-only. Replace it anyway?").arg(path)))
      throw SaveDeclined();
    options.replaceReadOnly = true;
  }
  return options;
}

void FarmLock::afterSave(const QString& path, const QString& document) {
  // A save to any path other than the window's document leaves the hold where it was.
  if (!sameDocument(path, document)) return;
  // The save put a new file in place of the one held: hold the new one.
  lock_.acquire(pathOf(path));
}

}  // namespace rb::ui
