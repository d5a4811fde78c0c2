#pragma once
// Columns kept at the left of a grid while the rest scrolls sideways: a
// second view over the grid's model and selection, laid over the grid's left
// edge and scrolled up and down with it. It is made the first time columns
// are fixed, so that grids without any cost nothing.
#include <QTableView>
#include <functional>

namespace rb::ui {

class FixedColumns {
 public:
  // `prepare` gives the overlay what its grid needs beyond the common
  // settings (a delegate, colours, a double-click), once, when it is made.
  FixedColumns(QTableView& grid, std::function<void(QTableView&)> prepare = {});

  // Shows the first `count` columns fixed; 0 hides the overlay.
  void setCount(int count);
  int count() const { return count_; }
  // The fixed columns' width.
  int width() const;
  // Lines the overlay up with the grid, after a resize or new widths.
  void place();

 private:
  QTableView& grid_;
  std::function<void(QTableView&)> prepare_;
  QTableView* view_ = nullptr;
  int count_ = 0;
};

}  // namespace rb::ui
