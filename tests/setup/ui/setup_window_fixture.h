#pragma once
// What the setup windows' tests share: the main window over a farm of the
// test's own in a temporary program folder, scripted answers to every message
// and file dialog, typing into grids and edits as a user does, and driving
// the modal window a command opens.
#include "shell/ui/window_fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>

#include "shell/main_window.h"

namespace rb::uitest {

// Scripted answers that can also act while a save dialog is open, as the
// autosave timer could.
class HookedPrompts : public ScriptedPrompts {
 public:
  std::function<void()> whileSaveDialogOpen;
  QString askSaveFileName(QWidget* parent, const QString& folder, const QString& fileName, const QString& filter,
                          const QString& suffix) override {
    if (whileSaveDialogOpen) whileSaveDialogOpen();
    return ScriptedPrompts::askSaveFileName(parent, folder, fileName, filter, suffix);
  }
};

// The main window over `farmSpec`, started from a temporary program folder
// whose data folder is its "farms" folder.
class SetupHarness {
 public:
  explicit SetupHarness(const FarmSpec& farmSpec) {
    QVERIFY(folder.isValid());
    QVERIFY(writeText(path("ranchbook.rbd"), configurationText(farmSpec)));
    QVERIFY(writeText(path("Ranchbook.ini"),
                      "[DEFAULTS]\r\nTIMER=0\r\nLOCATION=" + path("farms").toStdString() + "\r\n"));
    ui::StartupOptions options;
    options.programFolder = folder.path();
    options.settingsPath = path("Ranchbook.ini");
    window = std::make_unique<ui::TfrmMain>(options);
    window->ensurePagesBuilt();
  }
  ~SetupHarness() { window.reset(); }

  QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
  Farm& farm() { return window->farm(); }

  // Runs a File-menu item by its name.
  void trigger(const char* item) {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(item));
    QVERIFY2(action && action->isEnabled(), item);
    action->trigger();
  }

  QStringList shownTabs(const QString& pageControl) const {
    auto* pages = window->findChild<QTabWidget*>(pageControl);
    QStringList captions;
    for (int i = 0; pages && i < pages->count(); ++i)
      if (pages->isTabVisible(i)) captions << pages->tabText(i);
    return captions;
  }

  QTemporaryDir folder;
  HookedPrompts prompts;
  std::unique_ptr<ui::TfrmMain> window;
};

// Drives the modal window of type W that the next command opens; the window
// is closed afterwards if the script left it open, so that a failing test
// does not hang.
template <typename W>
void whenShown(std::function<void(W&)> script) {
  QTimer::singleShot(0, [script] {
    auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!window) {
      qWarning("the expected window is not open");
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    QPointer<W> open(window);
    script(*window);
    if (open && open->isVisible()) open->reject();
  });
}

// The grid's open cell editor, if any: closed editors are hidden until
// deleted.
inline QLineEdit* openCellEditor(QAbstractItemView& grid) {
  QLineEdit* editor = nullptr;
  for (QLineEdit* open : grid.viewport()->findChildren<QLineEdit*>())
    if (!open->isHidden()) editor = open;
  return editor;
}

// Types into a grid cell as a user does: the first key opens the cell's
// editor, the rest go to it, Return stores the text. An editor already open
// on the cell (Enter from the cell before opens it) takes every key.
inline void typeIntoCell(QAbstractItemView& grid, int row, int column, const QString& text) {
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(row, column));
  QString keys = text;
  QLineEdit* editor = openCellEditor(grid);
  if (editor) {
    editor->selectAll();
  } else {
    QTest::keyClick(&grid, text.at(0).toLatin1());
    editor = openCellEditor(grid);
    if (!editor) return;  // the cell takes no typing
    keys = text.mid(1);
  }
  QTest::keyClicks(editor, keys);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the grid stores the text once the key is handled
}

// Types into an edit in place of its text and presses Return.
inline void typeIntoEdit(QLineEdit& edit, const QString& text) {
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, text);
  QTest::keyClick(&edit, Qt::Key_Return);
}

template <typename W>
W* child(QObject& parent, const char* name) {
  return parent.findChild<W*>(QString::fromLatin1(name));
}

inline void clickButton(QWidget& window, const char* name) {
  QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton);
}

// "+" for each named button that is enabled, "-" for each that is not.
inline QString enabledButtons(QWidget& window, std::initializer_list<const char*> names) {
  QString states;
  for (const char* name : names) states += child<QPushButton>(window, name)->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
  return states;
}

// The registry as "id=label" lines.
inline std::vector<std::string> registryLabels(const Farm& farm) {
  std::vector<std::string> rows;
  for (const EnterpriseRow& row : farm.enterprises()) rows.push_back(row.id + "=" + row.label);
  return rows;
}

// A farm table's cell by row and column name.
inline Value cellOf(Farm& farm, const char* table, int row, const char* column) {
  const MemTable& t = farm.table(table);
  return t.ValueAt(row, t.FieldIndex(column));
}

}  // namespace rb::uitest
