#pragma once
// The window's hold on the farm file it has open: one writer at a time. A
// second window is told the farm is open elsewhere and opens it read-only or
// not at all; a save never replaces a farm another window or a command has
// open, nor a read-only file without the user's say.
#include "files/atomic_file.h"
#include "files/file_lock.h"

#include <QString>

#include <functional>
#include <stdexcept>

class QWidget;

namespace rb::ui {

// The user answered No to replacing a read-only file: nothing to report.
class SaveDeclined : public std::runtime_error {
 public:
  SaveDeclined() : std::runtime_error("the save was declined") {}
};

class FarmLock {
 public:
  // Opens the farm whose document is `document`: when another window holds
  // it, asks whether to open it read-only. `load` runs only when allowed; the
  // hold moves to `document` only when `load` succeeded.
  bool open(QWidget* window, const QString& document, const std::function<bool()>& load);
  // The start-up farm is already read: when another window holds it, the
  // user is told that it is open here read-only.
  void startUp(QWidget* window, const QString& document);
  // Before a save to `path`: throws rb::Error when another window or command
  // has it open, SaveDeclined when the user keeps a read-only file.
  WriteOptions beforeSave(QWidget* window, const QString& path) const;
  // After a save to `path`; when it is the window's document the hold moves
  // to the new file.
  void afterSave(const QString& path, const QString& document);

 private:
  FileLock lock_;
};

}  // namespace rb::ui
