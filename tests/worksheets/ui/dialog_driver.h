#pragma once
// Driving the worksheet dialogs as a user does: keys go to the widget that
// has the focus (an open cell editor, else the grid), cells are typed and
// stored with Tab, and a dialog that the program shows modally is handled
// from a timer while the program waits for it.
#include "shell/ui/window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "widgets/data_grid.h"
#include "widgets/labelled_edit.h"
#include "widgets/mem_table_model.h"

namespace rb::uitest {

// Shows a dialog without waiting for it, active as the user would see it.
inline bool showActive(QWidget& dialog) {
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  return QTest::qWaitForWindowActive(&dialog);
}

inline QWidget* keyTarget(QWidget* fallback) {
  return QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
}

inline void press(QWidget* fallback, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(keyTarget(fallback), key, modifiers);
}

inline void typeText(QWidget* fallback, const QString& text) {
  for (const QChar c : text) QTest::keyClick(keyTarget(fallback), c.toLatin1());
}

inline void selectCell(ui::DataGrid& grid, int row, int column) {
  grid.setCurrentIndex(grid.tableModel()->index(row, column));
  grid.setFocus();
}

// Types `text` over a cell's value and stores it with Tab.
inline void enterCell(ui::DataGrid& grid, int row, int column, const QString& text) {
  selectCell(grid, row, column);
  press(&grid, Qt::Key_F2);
  press(&grid, Qt::Key_A, Qt::ControlModifier);
  press(&grid, Qt::Key_Backspace);
  typeText(&grid, text);
  press(&grid, Qt::Key_Tab);
}

// Types a whole line from its first cell on, Tab after each cell; an empty
// text leaves its cell as it is.
inline void enterLine(ui::DataGrid& grid, int row, const QStringList& cells) {
  for (int column = 0; column < cells.size(); ++column)
    if (!cells[column].isEmpty()) enterCell(grid, row, column, cells[column]);
}

inline QString cellText(ui::DataGrid& grid, int row, int column) {
  return grid.tableModel()->index(row, column).data().toString();
}

inline void clickDone(QDialog& dialog, const char* buttonName) {
  auto* done = dialog.findChild<QPushButton*>(QString::fromLatin1(buttonName));
  if (done) QTest::mouseClick(done, Qt::LeftButton);
}

// Types into an editor of a pop-up and leaves it with Enter, as a user does.
inline void typeIntoEditor(QWidget* editor, const QString& text) {
  QVERIFY(editor);
  editor->setFocus();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->lineEdit()->selectAll();
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
}

// A pop-up's editor of a column ("edtNumUnits").
inline ui::LabelledEdit* popupEditor(QDialog& popup, const char* column) {
  return popup.findChild<ui::LabelledEdit*>(QStringLiteral("edt") + QString::fromLatin1(column));
}

// Runs `handle` on the modal dialog the next call opens, once it is shown.
inline void whenDialogOpens(std::function<void(QDialog&)> handle) {
  auto* timer = new QTimer(QApplication::instance());
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, handle] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    QApplication::setActiveWindow(dialog);
    handle(*dialog);
    // Whatever the handler did, the program must not wait forever.
    if (dialog->isVisible()) dialog->done(QDialog::Accepted);
  });
  timer->start();
}

}  // namespace rb::uitest
