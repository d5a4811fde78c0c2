#pragma once
// What the inventory-line and transfer dialogs share: a coloured top bar
// with the title and "DONE", a grid over the dialog's own working lines, a
// hint line, a line's prices recomputed as its cells change, and "DONE" as
// the only way out: it stores the lines through the core's closing step, or
// shows why it could not and stays open with nothing changed.
#include <QDialog>
#include <cstddef>
#include <memory>
#include <set>

#include "widgets/mem_table_model.h"

class QLabel;
class QPushButton;
class QHBoxLayout;

namespace rb {
class Farm;
class MemTable;
class Field;
}  // namespace rb

namespace rb::ui {

class DataGrid;

// Which cells of the working lines take typing.
struct WorkingLinesShape {
  std::set<int> lockedColumns;  // silver, titles silver on silver, nothing typed
  int shownColumns = 0;         // columns from here on are kept out of sight
  bool linesInsertable = false;
};

struct WorkingLinesNames {
  const char* form;     // "frmInventory"
  const char* caption;  // the window's caption
  const char* grid;     // "grdInventory"
  const char* title;    // the title label on the top bar
  const char* done;     // the "DONE" button
};

class WorkingLinesDialog : public QDialog, private LineRules {
  Q_OBJECT
 public:
  ~WorkingLinesDialog() override;

  DataGrid* grid() const { return grid_; }
  QLabel* hintLine() const { return hint_; }

  // Only "DONE" closes the dialog: Escape and the window's close request do not.
  void reject() override;

 protected:
  // `lines` is the filled working table, which the dialog keeps.
  WorkingLinesDialog(const WorkingLinesNames& names, Farm& farm, std::unique_ptr<MemTable> lines,
                     const WorkingLinesShape& shape, const QString& title, QColor bar, QColor barText,
                     QWidget* parent);

  Farm& farm() const { return farm_; }
  MemTable& lines() const { return *lines_; }
  QHBoxLayout* topBarLayout() const { return barLayout_; }

  // After a cell of the current line changed: recompute what depends on it.
  virtual void lineChanged(int column) = 0;
  // "DONE": stores the lines; throws rb::Error, with the farm unchanged,
  // when they cannot be stored.
  virtual void storeLines() = 0;

 private:
  CellRule cellRule(int row, int column, bool selected) const override;
  std::optional<Rgb> titleColour(int column) const override;
  bool allowsLineInsertAndDelete() const override;
  int fixedColumnCount() const override;

  void onLineChange(const Field* field);
  void layOutColumns();
  void finish();

  Farm& farm_;
  std::unique_ptr<MemTable> lines_;
  WorkingLinesShape shape_;
  DataGrid* grid_ = nullptr;
  QHBoxLayout* barLayout_ = nullptr;
  QLabel* hint_ = nullptr;
  QPushButton* done_ = nullptr;
  std::size_t connection_ = 0;
  bool recomputing_ = false;
};

}  // namespace rb::ui
