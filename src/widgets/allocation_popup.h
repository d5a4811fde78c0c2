#pragma once
// The allocation pop-up: a small modal form over the current line of a farm
// table, opened by a double-click on a ledger line (and, configured for a
// crop, on a crop's transfer out). From the top:
//
//   - the bar `pnlTop`: the record navigator `navControl` at the left (first,
//     prior, next, last, insert, delete; hidden unless a table is given), the
//     caption on the bar's colour, "Done!" (`btnDone`) at the right;
//   - the fixed editors, left to right in rows, each a labelled edit bound to
//     a column of its table's current line; a computed column's editor is
//     read-only, white on black; a category or type column is a drop-down
//     (`cmbCategory`) with a caption of its own that also takes typed text;
//   - under the caption "Allocations" (`lblAllocations`), one labelled edit
//     per allocation column, five to a row.
//
// The editors show the line the table's cursor is on and follow it when the
// navigator moves. A value is stored when its editor is left (Tab, Enter, a
// click elsewhere, "Done!"), through the typing path of the editor's table:
// by default the grid's own (`typeIntoCell`) for a table shown in a grid, so
// the same rules run and a refused value leaves the line as it was, and
// `assignToCurrentLine` for any other table; `setTypingPath` replaces it, for
// cells that the grid may not type into.
//
// A configuration builds the form in this order: setBar, showNavigator (or
// not), addEditor / addComputedEditor / addCombo with newEditorRow between
// rows, setAllocationRowOffset, addAllocations; then exec().
#include <QDialog>
#include <QPointer>
#include <QList>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace rb {
class Farm;
class MemTable;
}  // namespace rb

namespace rb::ui {

class LabelledEdit;
class RecordNavigator;

class TfrmPopup : public QDialog {
  Q_OBJECT
 public:
  // How a typed text enters a column of a table's current line; throws
  // rb::Error to refuse it (the editor then shows the message and the
  // column's value again).
  using TypingPath = std::function<void(MemTable& table, int column, const std::string& text)>;

  explicit TfrmPopup(Farm& farm, QWidget* parent = nullptr);
  ~TfrmPopup() override;

  // The top bar's caption and colours.
  void setBar(const QString& caption, const QColor& fill, const QColor& text);
  // Shows the record navigator over `table`: the user steps through, adds and
  // deletes its lines, and "Done!" stores a pending edit of it.
  void showNavigator(MemTable& table);

  // Fixed editors. Each goes to the right of the previous one; newEditorRow
  // starts the next row. An empty caption labels the editor with the column's
  // display label (and follows it). `width` 0 keeps the usual width.
  LabelledEdit* addEditor(MemTable& table, const std::string& column, const QString& caption = {}, int width = 0);
  // A computed column: read-only, white on black.
  LabelledEdit* addComputedEditor(MemTable& table, const std::string& column, const QString& caption = {},
                                  int width = 0);
  // A drop-down of `list` under `caption`; it takes list entries and typed
  // text alike. There is one per form; it comes third in the tab order.
  QComboBox* addCombo(MemTable& table, const std::string& column, const QString& caption,
                      const std::vector<std::string>& list, int width = 0);
  void newEditorRow();

  // The allocation editors start this many rows further down than right
  // under the first row of fixed editors (1 where the fixed editors take two
  // rows). They never overlap the fixed editors.
  void setAllocationRowOffset(int rows);
  // "Allocations" and one editor per column of `table` from `firstColumn` to
  // the last, five to a row, in column order, each labelled with
  // `labelOf(column name)`.
  void addAllocations(MemTable& table, int firstColumn, const std::function<QString(const std::string&)>& labelOf);

  // Replaces the typing path of every editor bound to `table` (also those
  // added later).
  void setTypingPath(const MemTable& table, TypingPath path);
  // The typing path of a table without grid rules: assigns the text to the
  // current line and posts it; a refused text leaves the line as it was.
  static void assignToCurrentLine(MemTable& table, int column, const std::string& text);

  // The form opens with `text` already typed into the editor of `column`
  // and the caret after it: a key that opened the form starts a number the
  // keys that follow go on with.
  void startTyping(const std::string& column, const QString& text);

  // What a configuration and its tests look at.
  QWidget* bar() const { return bar_; }
  QLabel* barCaption() const { return caption_; }
  QPushButton* doneButton() const { return done_; }
  RecordNavigator* navigator() const { return navigator_; }
  QComboBox* combo() const { return combo_; }
  QLabel* comboCaption() const { return comboCaption_; }
  const QList<LabelledEdit*>& fixedEditors() const { return fixedEditors_; }
  const QList<LabelledEdit*>& allocationEditors() const { return allocationEditors_; }
  QLabel* allocationsCaption() const { return allocationsCaption_; }

  // Stores what the focused editor holds, then closes the form.
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Place {
    int row;
    int x;
  };
  LabelledEdit* makeEditor(MemTable& table, const std::string& column, int width);
  Place nextFixedPlace(int width);
  void storeFromCombo();
  void showComboValue();
  void fitContents();
  void storeFocusedEditor();
  const TypingPath* givenTypingPath(const MemTable& table) const;
  TypingPath typingPathOf(const MemTable& table) const;

  Farm& farm_;
  QWidget* bar_;
  QLabel* caption_;
  QPushButton* done_;
  QWidget* body_;
  RecordNavigator* navigator_ = nullptr;
  MemTable* navigatorTable_ = nullptr;
  QComboBox* combo_ = nullptr;
  QLabel* comboCaption_ = nullptr;
  MemTable* comboTable_ = nullptr;
  std::string comboColumn_;
  std::size_t comboConnection_ = 0;
  QList<LabelledEdit*> fixedEditors_;
  QList<LabelledEdit*> allocationEditors_;
  QLabel* allocationsCaption_ = nullptr;
  std::vector<std::pair<const MemTable*, TypingPath>> typingPaths_;
  int fixedRow_ = 0;
  int fixedX_ = 0;
  int fixedRows_ = 0;
  int allocationRowOffset_ = 0;
  QPointer<LabelledEdit> startedEditor_;  // the editor `startTyping` began, until the form shows it
};

}  // namespace rb::ui
