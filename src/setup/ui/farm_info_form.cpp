// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/mem_table.h"

#include "setup/ui/farm_info_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "setup/ui/setup_dialog.h"
#include "widgets/labelled_edit.h"

namespace rb::ui {

// ---------------------------------------------------------------------------
// Year-end picker
// ---------------------------------------------------------------------------

namespace {

// "31-03-24": a day-first date whose year was typed with two digits.
const QRegularExpression kTwoDigitYear(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{2})$"));

}  // namespace

YearEndPicker::YearEndPicker(const QString& name, const QString& displayFormat, QWidget* parent) : QDateEdit(parent) {
  setObjectName(name);
  setDisplayFormat(displayFormat);
  setCalendarPopup(true);
  // A date typed in part is fixed up (a two-digit year completed) rather
  // than thrown away.
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  // The starting date is 31 December of the current year.
  setDate(QDate(QDate::currentDate().year(), 12, 31));
}

// The two-digit-year rule applies only with a day-first format: "5-3-24" becomes "05-03-2024" and
// "31-03-75" becomes "31-03-1975", since years below 50 go to the 2000s. Any other text goes to
// QDateEdit's own fixup.
void YearEndPicker::fixup(QString& text) const {
  const QRegularExpressionMatch parts = kTwoDigitYear.match(text);
  if (parts.hasMatch() && displayFormat().startsWith(QLatin1String("dd"))) {
    const int year = parts.captured(3).toInt();
    text = QStringLiteral("%1-%2-%3")
               .arg(parts.captured(1).toInt(), 2, 10, QLatin1Char('0'))
               .arg(parts.captured(2).toInt(), 2, 10, QLatin1Char('0'))
               .arg(year < 50 ? 2000 + year : 1900 + year);
    return;
  }
  QDateEdit::fixup(text);
}

// ---------------------------------------------------------------------------
// Notes box
// ---------------------------------------------------------------------------

NotesBox::NotesBox(const QString& name, MemTable& table, std::string column, QWidget* parent)
    : QPlainTextEdit(parent), table_(table), column_(std::move(column)) {
  setObjectName(name);
  setTabChangesFocus(false);  // a tab is part of the notes
  // While storing_ is set, the box itself is writing the table, so the change it causes there is
  // not shown back into the box.
  connection_ = table_.OnDataChange.connect([this](MemTable&, const Field*) {
    if (!storing_) showValue();
  });
  showValue();
  connect(this, &QPlainTextEdit::textChanged, this, &NotesBox::storeText);
}

// The box disconnects when it is destroyed, so the table never calls back into a box that no
// longer exists.
NotesBox::~NotesBox() { table_.OnDataChange.disconnect(connection_); }

void NotesBox::showValue() {
  const Field* field = table_.FindField(column_);
  // A missing column or a table with no current row shows as an empty box.
  const QString text = field && table_.CurrentIndex() >= 0 ? QString::fromStdString(field->AsString()) : QString();
  // An unchanged text is not set again, which keeps the cursor where it is and fires no
  // textChanged.
  if (text == toPlainText()) return;
  storing_ = true;
  setPlainText(text);
  storing_ = false;
}

void NotesBox::storeText() {
  Field* field = table_.FindField(column_);
  if (storing_ || !field) return;
  QString text = toPlainText();
  // The column holds so many characters; what goes beyond is not taken.
  if (field->Size() > 0 && text.size() > field->Size()) {
    text.truncate(field->Size());
    storing_ = true;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    storing_ = false;
  }
  // storing_ stays set through Edit and the write, so the OnDataChange echo they cause is ignored.
  storing_ = true;
  try {
    table_.Edit();
    // Empty text clears the field instead of storing an empty string.
    if (text.isEmpty())
      field->Clear();
    else
      field->SetAsString(text.toStdString());
  } catch (const Error&) {
    // The row cannot take the text (a closed table): the box keeps it.
  }
  storing_ = false;
}

// ---------------------------------------------------------------------------
// The form
// ---------------------------------------------------------------------------

namespace {

struct InfoEdit {
  const char* column;
  const char* caption;  // as the configuration window titles it
  int gridRow;
  int gridColumn;
};

// There are nine edits: Name, the two address lines, Province and Postal Code in grid column 0
// (rows 0 to 4), and Business Name, Phone, Fax and Email in column 1 (rows 0 to 3).
constexpr InfoEdit kInfoEdits[] = {
    {"Name", "Name", 0, 0},           {"Address1", "Address Line 1", 1, 0}, {"Address2", "Address Line 2", 2, 0},
    {"province", "Province", 3, 0},   {"postalcode", "Postal Code", 4, 0},  {"business", "Business Name", 0, 1},
    {"phone", "Phone", 1, 1},         {"fax", "Fax", 2, 1},                 {"email", "Email", 3, 1},
};

// The edit's caption sits in the room left above it.
QWidget* captioned(QWidget* edit, QWidget* parent) {
  auto* room = new QWidget(parent);
  auto* layout = new QVBoxLayout(room);
  layout->setContentsMargins(0, room->fontMetrics().height() + 3, 0, 0);
  layout->addWidget(edit);
  return room;
}

}  // namespace

FarmInfoForm::FarmInfoForm(MemTable& info, Captions captions, const QString& pickerName, const QString& dateFormat,
                           QWidget* parent)
    : QWidget(parent),
      picker_(new YearEndPicker(pickerName, dateFormat)),
      notes_(new NotesBox(QStringLiteral("memNotes"), info, "notes")) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 0, 8, 4);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(2);
  // edits_ and kInfoEdits share one index, so edits_ may not hold more entries than the nine specs
  // in kInfoEdits.
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    const InfoEdit& spec = kInfoEdits[i];
    auto* edit = new LabelledEdit(this);
    edit->setObjectName(QStringLiteral("edt") + QLatin1String(spec.column));
    edit->bind(info, spec.column);
    // When the bound field has a positive size, that size caps the edit's length.
    if (const Field* field = info.FindField(spec.column); field && field->Size() > 0) edit->setMaxLength(field->Size());
    if (captions == Captions::FromColumnTitles)
      edit->setUseFieldCaption(true);
    else
      edit->setCaption(QString::fromLatin1(spec.caption));
    edits_[i] = edit;
    grid->addWidget(captioned(edit, this), spec.gridRow, spec.gridColumn);
  }
  auto* yearEnd = new QWidget(this);
  auto* yearEndLayout = new QVBoxLayout(yearEnd);
  yearEndLayout->setContentsMargins(0, 0, 0, 0);
  yearEndLayout->setSpacing(1);
  yearEndLayout->addWidget(makeBoldLabel(QStringLiteral("Fiscal Year End"), yearEnd));
  picker_->setParent(yearEnd);
  yearEndLayout->addWidget(picker_);
  // The year end sits in row 4, column 1, beside Postal Code and aligned to the bottom of its
  // cell.
  grid->addWidget(yearEnd, 4, 1, Qt::AlignBottom);

  grid->addWidget(makeBoldLabel(QStringLiteral("Notes"), this), 5, 0);
  notes_->setParent(this);
  // The notes span both columns and take all the spare height, since row 6 is the only row with
  // stretch.
  grid->addWidget(notes_, 6, 0, 1, 2);
  grid->setRowStretch(6, 1);
}

// The edit is found by its object name, "edt" plus the column, compared without regard to case, so
// "address1" finds edtAddress1; an unknown column gives nullptr.
LabelledEdit* FarmInfoForm::edit(const QString& column) const {
  for (LabelledEdit* edit : edits_)
    if (edit->objectName().compare(QStringLiteral("edt") + column, Qt::CaseInsensitive) == 0) return edit;
  return nullptr;
}

void FarmInfoForm::commitEdits() {
  // Each edit stores its text into the table; the windows call this before they save, so that text
  // still open in an edit is included.
  for (LabelledEdit* edit : edits_) edit->store();
}

}  // namespace rb::ui
