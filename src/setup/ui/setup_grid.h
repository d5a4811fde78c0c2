#pragma once
// The grid of the setup windows: a table of the window's own (the names typed
// into the configuration window, the rename rows) shown column by column as
// the window chooses, with per-cell colours and typing rules, fixed columns
// at the left, and no lines added by the user.
#include <QColor>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "widgets/fixed_columns.h"

namespace rb {
class MemTable;
}

namespace rb::ui {

struct SetupGridColumn {
  std::string column;  // the table's column
  QString title;       // "~" is a line break
  int characters = 10; // display width
};

// How one cell looks and whether typing reaches it.
struct SetupCellLook {
  bool typeable = true;
  std::optional<QColor> background;
  std::optional<QColor> text;
};
using SetupCellRule = std::function<SetupCellLook(int row, int gridColumn)>;

class SetupGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  SetupGridModel(MemTable& table, std::vector<SetupGridColumn> columns, QObject* parent = nullptr);

  void setCellRule(SetupCellRule rule) { rule_ = std::move(rule); }
  SetupCellLook lookAt(int row, int gridColumn) const;
  int tableColumn(int gridColumn) const;
  const SetupGridColumn& column(int gridColumn) const { return columns_.at(static_cast<std::size_t>(gridColumn)); }
  MemTable& table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  void removeLine(int row);

 signals:
  void valueRefused(const QString& message);

 private:
  MemTable& table_;
  std::vector<SetupGridColumn> columns_;
  std::vector<int> tableColumns_;
  SetupCellRule rule_;
};

class SetupGrid : public QTableView {
  Q_OBJECT
 public:
  SetupGrid(const QString& name, MemTable& table, std::vector<SetupGridColumn> columns, QWidget* parent = nullptr);

  SetupGridModel* gridModel() const { return model_; }
  void setCellRule(SetupCellRule rule);
  void setFixedColumns(int count);
  // Ctrl+Delete removes the current line after the user confirms it.
  void setLinesDeletable(bool deletable) { linesDeletable_ = deletable; }
  // Stores a value still being typed.
  void commitEdit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void keyboardSearch(const QString&) override {}
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  void fitColumns();
  void editingStarted(const QModelIndex& index);
  void editingEnded();

  SetupGridModel* model_;
  QTableView* overlay_ = nullptr;  // the fixed columns' view, once made
  FixedColumns fixed_;
  bool linesDeletable_ = false;
  QPointer<QWidget> editor_;
  friend class SetupGridDelegate;
};

}  // namespace rb::ui
