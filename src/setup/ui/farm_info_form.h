#pragma once
// The farm information as the configuration window, the details window and
// the rollover wizard show it: nine labelled edits in two columns (name and
// address on the left, business and contacts on the right), the fiscal year
// end's date picker under them on the right, and the notes box below.
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <cstddef>
#include <string>

namespace rb {
class MemTable;
}

namespace rb::ui {

class LabelledEdit;

// A date picker that reads a two-digit year in the century from 1950 to 2049.
class YearEndPicker : public QDateEdit {
  Q_OBJECT
 public:
  YearEndPicker(const QString& name, const QString& displayFormat, QWidget* parent = nullptr);

 protected:
  void fixup(QString& text) const override;
};

// A multi-line text box bound to a text column of a table's current row;
// what is typed goes into the column at once (tabs included), cut to the
// column's length.
class NotesBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  NotesBox(const QString& name, MemTable& table, std::string column, QWidget* parent = nullptr);
  ~NotesBox() override;

 private:
  void showValue();
  void storeText();

  MemTable& table_;
  std::string column_;
  std::size_t connection_ = 0;
  bool storing_ = false;
};

class FarmInfoForm : public QWidget {
  Q_OBJECT
 public:
  enum class Captions { Fixed, FromColumnTitles };
  FarmInfoForm(MemTable& info, Captions captions, const QString& pickerName, const QString& dateFormat,
               QWidget* parent = nullptr);

  // The edit bound to a column ("Name", "business" ...), or null.
  LabelledEdit* edit(const QString& column) const;
  YearEndPicker* picker() const { return picker_; }
  NotesBox* notes() const { return notes_; }
  // Stores into the table what is still being typed in an edit.
  void commitEdits();

 private:
  std::array<LabelledEdit*, 9> edits_{};
  YearEndPicker* picker_;
  NotesBox* notes_;
};

}  // namespace rb::ui
