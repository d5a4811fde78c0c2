#pragma once
// A single-line edit bound to a column of a table's current line, with its
// caption in a label placed directly above it. The label follows the edit
// when it moves or is resized and is shown or hidden with it. Used by the
// allocation pop-up and the setup windows.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <cstddef>
#include <functional>
#include <string>

namespace rb {
class MemTable;
}

namespace rb::ui {

class LabelledEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit LabelledEdit(QWidget* parent = nullptr);
  ~LabelledEdit() override;

  QString caption() const;
  void setCaption(const QString& caption);
  QFont labelFont() const;
  void setLabelFont(const QFont& font);
  // When set, the caption is the bound column's display label, taken again
  // whenever the text changes or the edit repaints.
  bool useFieldCaption() const { return useFieldCaption_; }
  void setUseFieldCaption(bool use);
  // On by default: the first "~" of a caption is shown as a blank.
  bool replaceTilde() const { return replaceTilde_; }
  void setReplaceTilde(bool replace);

  // Shows and edits `column` of the table's current line; the edit stores
  // its text when editing finishes. The table must outlive the edit.
  void bind(MemTable& table, const std::string& column);
  MemTable* table() const { return table_; }
  const std::string& column() const { return column_; }
  QLabel* label() const { return label_; }

  // How a typed text enters the bound column of the current line (an empty
  // text empties it); throws rb::Error to refuse it. By default the text is
  // assigned to the cell; a form whose table has change rules of its own
  // gives the path that runs them.
  using Typing = std::function<void(MemTable& table, int column, const std::string& text)>;
  void setTyping(Typing typing);

  // Stores the text now, as leaving the edit does; false when it was refused
  // (the message has been shown and the edit shows the column's value again).
  bool store();
  // Shows the column's value of the current line again (after the table's
  // cursor moved while the edit had the focus).
  void showValue();

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void placeLabel();
  void showCaption();

  QPointer<QLabel> label_;
  QString caption_;
  bool useFieldCaption_ = false;
  bool replaceTilde_ = true;
  MemTable* table_ = nullptr;
  std::string column_;
  Typing typing_;
  std::size_t connection_ = 0;
  bool storing_ = false;
};

}  // namespace rb::ui
