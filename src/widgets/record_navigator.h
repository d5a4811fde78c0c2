#pragma once
// The record navigator above a ledger grid: first, prior, next, last, insert
// and delete, and on some pages a refresh button that restores entry order.
#include <QWidget>
#include <functional>

namespace rb::ui {

class DataGrid;

// What the buttons do; without `refresh` the navigator has no refresh button.
struct NavigatorCommands {
  std::function<void()> first, prior, next, last, insert, remove, refresh;
};

class RecordNavigator : public QWidget {
  Q_OBJECT
 public:
  // The navigator of a grid's page.
  RecordNavigator(const QString& name, DataGrid& grid, bool withRefresh, QWidget* parent = nullptr);
  RecordNavigator(const QString& name, const NavigatorCommands& commands, QWidget* parent = nullptr);
};

}  // namespace rb::ui
