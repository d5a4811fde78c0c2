// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "ledgers/grid_rules.h"
#include "model/farm_data_sets.h"
#include "model/mem_table.h"

#include "widgets/allocation_popup.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/cell_refusal.h"
#include "widgets/labelled_edit.h"
#include "widgets/record_navigator.h"
#include "widgets/user_prompts.h"
#include "widgets/window_font.h"

namespace rb::ui {

namespace {

// The form's grid: every editor row is as tall as a caption over an edit
// box, with a gap below.
constexpr int kMargin = 12;
constexpr int kEditorWidth = 110;
constexpr int kTextEditorWidth = 170;  // descriptions of up to 25 characters
constexpr int kComboWidth = 150;
constexpr int kAllocationWidth = 100;
constexpr int kAllocationsPerRow = 5;
constexpr int kGap = 10;

void paintWhiteOnBlack(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Base, Qt::black);
  palette.setColor(QPalette::Text, Qt::white);
  widget.setPalette(palette);
}

}  // namespace

TfrmPopup::TfrmPopup(Farm& farm, QWidget* parent)
    : QDialog(parent), farm_(farm), bar_(new QWidget(this)), caption_(new QLabel(bar_)),
      done_(new QPushButton(QStringLiteral("Done!"), bar_)), body_(new QWidget(this)) {
  setObjectName(QStringLiteral("frmPopup"));
  setModal(true);
  setFont(windowFont());

  bar_->setObjectName(QStringLiteral("pnlTop"));
  bar_->setAutoFillBackground(true);
  bar_->setFixedHeight(34);
  auto* barLayout = new QHBoxLayout(bar_);
  barLayout->setContentsMargins(4, 2, 6, 2);
  caption_->setObjectName(QStringLiteral("lblCaption"));
  QFont bold = windowFont(10);
  bold.setBold(true);
  caption_->setFont(bold);
  caption_->setAlignment(Qt::AlignCenter);
  barLayout->addWidget(caption_, 1);
  done_->setObjectName(QStringLiteral("btnDone"));
  done_->setAutoDefault(false);
  connect(done_, &QPushButton::clicked, this, &QDialog::accept);
  barLayout->addWidget(done_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar_);
  layout->addWidget(body_, 1);
}

// The busy flag is the program's, and a closed pop-up leaves it clear,
// whatever stopped half-way while it was open.
TfrmPopup::~TfrmPopup() {
  if (comboTable_) comboTable_->OnDataChange.disconnect(comboConnection_);
  farm_.inProgramUpdate = false;
}

void TfrmPopup::setBar(const QString& caption, const QColor& fill, const QColor& text) {
  caption_->setText(caption);
  setWindowTitle(caption);
  QPalette palette = bar_->palette();
  palette.setColor(QPalette::Window, fill);
  palette.setColor(QPalette::WindowText, text);
  bar_->setPalette(palette);
  caption_->setPalette(palette);
}

void TfrmPopup::showNavigator(MemTable& table) {
  navigatorTable_ = &table;
  // Each step stores what the focused editor holds, moves the table's
  // cursor, and shows the line it lands on in every editor.
  const auto step = [this](std::function<void(MemTable&)> move) {
    return [this, move] {
      storeFocusedEditor();
      MemTable& t = *navigatorTable_;
      try {
        PostIfEditing(t);
        move(t);
      } catch (const Error& error) {
        showError(this, QString::fromUtf8(error.what()));
      }
      for (LabelledEdit* editor : fixedEditors_ + allocationEditors_) editor->showValue();
      showComboValue();
    };
  };
  NavigatorCommands commands;
  commands.first = step([](MemTable& t) { t.First(); });
  commands.prior = step([](MemTable& t) { t.Prior(); });
  commands.next = step([](MemTable& t) { t.Next(); });
  commands.last = step([](MemTable& t) { t.Last(); });
  const auto insertLine = step([](MemTable& t) {
    t.Insert();
    t.Post();
  });
  commands.insert = [this, insertLine] {
    insertLine();
    // A new line is typed from its first field on.
    if (!fixedEditors_.isEmpty()) fixedEditors_.first()->setFocus();
  };
  commands.remove = step([this](MemTable& t) {
    if (t.CurrentIndex() < 0 || !prompts().askYesNo(this, MessageIcon::Confirmation, QStringLiteral("Delete record?")))
      return;
    t.Delete();
  });
  navigator_ = new RecordNavigator(QStringLiteral("navControl"), commands, bar_);
  static_cast<QHBoxLayout*>(bar_->layout())->insertWidget(0, navigator_);
}

const TfrmPopup::TypingPath* TfrmPopup::givenTypingPath(const MemTable& table) const {
  for (const auto& [t, path] : typingPaths_)
    if (t == &table) return &path;
  return nullptr;
}

TfrmPopup::TypingPath TfrmPopup::typingPathOf(const MemTable& table) const {
  if (const TypingPath* given = givenTypingPath(table)) return *given;
  Farm* farm = &farm_;
  if (isGridTable(farm_, table))
    return [farm](MemTable& t, int column, const std::string& text) {
      typeIntoCell(*farm, t, t.CurrentIndex(), column, text);
    };
  return [](MemTable& t, int column, const std::string& text) { assignToCurrentLine(t, column, text); };
}

void TfrmPopup::assignToCurrentLine(MemTable& table, int column, const std::string& text) {
  table.Edit();
  try {
    if (text.empty())
      table.FieldAt(column).Clear();
    else
      table.FieldAt(column).SetAsString(text);
    table.Post();
  } catch (...) {
    table.Cancel();
    throw;
  }
}

void TfrmPopup::setTypingPath(const MemTable& table, TypingPath path) {
  typingPaths_.emplace_back(&table, path);
  for (LabelledEdit* editor : fixedEditors_ + allocationEditors_)
    if (editor->table() == &table) editor->setTyping(path);
}

// ---------------------------------------------------------------------------
// Fixed editors
// ---------------------------------------------------------------------------

TfrmPopup::Place TfrmPopup::nextFixedPlace(int width) {
  const Place place{fixedRow_, fixedX_ == 0 ? kMargin : fixedX_};
  fixedX_ = place.x + width + kGap;
  fixedRows_ = qMax(fixedRows_, fixedRow_ + 1);
  return place;
}

namespace {

int editHeight(const QWidget& body) { return body.fontMetrics().height() + 10; }
int rowHeight(const QWidget& body) { return body.fontMetrics().height() + 2 + editHeight(body) + kGap; }

// The top of an editor (its caption sits above it) in a row of the form.
int editorTop(const QWidget& body, int row) { return kGap + body.fontMetrics().height() + 2 + row * rowHeight(body); }

}  // namespace

LabelledEdit* TfrmPopup::makeEditor(MemTable& table, const std::string& column, int width) {
  auto* editor = new LabelledEdit(body_);
  editor->setObjectName(QStringLiteral("edt") + QString::fromStdString(column));
  editor->setLabelFont(font());
  editor->resize(width, editHeight(*body_));
  editor->bind(table, column);
  editor->setTyping(typingPathOf(table));
  return editor;
}

LabelledEdit* TfrmPopup::addEditor(MemTable& table, const std::string& column, const QString& caption, int width) {
  const Field* field = table.FindField(column);
  const bool longText = field && field->DataType() == FieldType::String && field->Size() > 15;
  const int w = width > 0 ? width : longText ? kTextEditorWidth : kEditorWidth;
  LabelledEdit* editor = makeEditor(table, column, w);
  const Place place = nextFixedPlace(w);
  editor->move(place.x, editorTop(*body_, place.row));
  if (caption.isEmpty())
    editor->setUseFieldCaption(true);
  else
    editor->setCaption(caption);
  fixedEditors_ << editor;
  fitContents();
  return editor;
}

LabelledEdit* TfrmPopup::addComputedEditor(MemTable& table, const std::string& column, const QString& caption,
                                           int width) {
  LabelledEdit* editor = addEditor(table, column, caption, width);
  editor->setReadOnly(true);
  paintWhiteOnBlack(*editor);
  return editor;
}

QComboBox* TfrmPopup::addCombo(MemTable& table, const std::string& column, const QString& caption,
                               const std::vector<std::string>& list, int width) {
  combo_ = new QComboBox(body_);
  combo_->setObjectName(QStringLiteral("cmbCategory"));
  combo_->setEditable(true);  // list entries or any typed text
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setMaxVisibleItems(22);
  for (const std::string& entry : list) combo_->addItem(QString::fromStdString(entry));
  // The usual width grows to show the longest entry whole, in the style and
  // font the form will show it in. The entries are measured under the policy
  // that measures them before the box is shown; it is dropped again at once,
  // or the box would later shrink itself to that measure.
  combo_->ensurePolished();
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  const int fitted = combo_->sizeHint().width();
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  const int w = width > 0 ? width : qMax(kComboWidth, fitted);
  const Place place = nextFixedPlace(w);
  combo_->resize(w, editHeight(*body_));
  combo_->move(place.x, editorTop(*body_, place.row));
  comboCaption_ = new QLabel(caption, body_);
  comboCaption_->setObjectName(QStringLiteral("lblCategory"));
  comboCaption_->adjustSize();
  comboCaption_->move(place.x, combo_->y() - comboCaption_->height());
  comboTable_ = &table;
  comboColumn_ = column;
  comboConnection_ = table.OnDataChange.connect([this](MemTable&, const Field*) {
    if (!combo_->hasFocus()) showComboValue();
  });
  showComboValue();
  connect(combo_, &QComboBox::activated, this, &TfrmPopup::storeFromCombo);
  connect(combo_->lineEdit(), &QLineEdit::editingFinished, this, &TfrmPopup::storeFromCombo);
  fitContents();
  return combo_;
}

void TfrmPopup::showComboValue() {
  if (!combo_) return;
  const Field* field = comboTable_->FindField(comboColumn_);
  const QString text =
      field && comboTable_->CurrentIndex() >= 0 ? QString::fromStdString(field->AsString()) : QString();
  // A text outside the list shows as typed, with no entry chosen.
  combo_->setCurrentIndex(combo_->findText(text));
  combo_->setEditText(text);
}

// The pop-up's list is a help, not a limit: a typed text is stored as it
// stands, with every other rule of the grid.
void TfrmPopup::storeFromCombo() {
  const Field* field = comboTable_->FindField(comboColumn_);
  if (!field || comboTable_->CurrentIndex() < 0 || QString::fromStdString(field->AsString()) == combo_->currentText())
    return;
  try {
    const std::string text = combo_->currentText().toStdString();
    if (const TypingPath* given = givenTypingPath(*comboTable_))
      (*given)(*comboTable_, field->Index(), text);
    else
      typeIntoCell(farm_, *comboTable_, comboTable_->CurrentIndex(), field->Index(), text, ListEntries::OrAnyText);
  } catch (const Error& error) {
    showError(this, cellRefusalMessage(comboCaption_->text(), error));
  }
  showComboValue();
}

void TfrmPopup::newEditorRow() {
  if (fixedX_ == 0) return;  // the row is still empty
  ++fixedRow_;
  fixedX_ = 0;
}

// ---------------------------------------------------------------------------
// Allocations
// ---------------------------------------------------------------------------

void TfrmPopup::setAllocationRowOffset(int rows) { allocationRowOffset_ = qMax(0, rows); }

void TfrmPopup::addAllocations(MemTable& table, int firstColumn,
                               const std::function<QString(const std::string&)>& labelOf) {
  const int firstRow = qMax(1 + allocationRowOffset_, fixedRows_);
  allocationsCaption_ = new QLabel(QStringLiteral("Allocations"), body_);
  allocationsCaption_->setObjectName(QStringLiteral("lblAllocations"));
  QFont bold = font();
  bold.setBold(true);
  allocationsCaption_->setFont(bold);
  allocationsCaption_->adjustSize();
  const int captionTop = editorTop(*body_, firstRow) - body_->fontMetrics().height() - 2;
  allocationsCaption_->move(kMargin, captionTop);
  // The editors' own captions go under "Allocations".
  const int top = captionTop + allocationsCaption_->height() + 4 + body_->fontMetrics().height() + 2;
  for (int column = firstColumn; column < table.FieldCount(); ++column) {
    const std::string& name = table.FieldAt(column).FieldName();
    LabelledEdit* editor = makeEditor(table, name, kAllocationWidth);
    const int place = column - firstColumn;
    editor->move(kMargin + (place % kAllocationsPerRow) * (kAllocationWidth + kGap),
                 top + (place / kAllocationsPerRow) * rowHeight(*body_));
    editor->setCaption(labelOf(name));
    allocationEditors_ << editor;
  }
  fitContents();
}

// ---------------------------------------------------------------------------
// The form
// ---------------------------------------------------------------------------

void TfrmPopup::fitContents() {
  QRect used;
  for (QWidget* child : body_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) used |= child->geometry();
  body_->setMinimumSize(used.right() + kMargin, used.bottom() + kMargin);
  // The tab order follows the fixed editors left to right, except that the
  // drop-down always comes third; then the allocations, then "Done!".
  QList<QWidget*> order;
  for (LabelledEdit* editor : fixedEditors_) order << editor;
  if (combo_) order.insert(qMin<qsizetype>(2, order.size()), combo_);
  for (LabelledEdit* editor : allocationEditors_) order << editor;
  order << done_;
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  if (!order.isEmpty() && order.first() != done_) order.first()->setFocus();
  adjustSize();
}

void TfrmPopup::startTyping(const std::string& column, const QString& text) {
  auto* editor = findChild<LabelledEdit*>(QStringLiteral("edt") + QString::fromStdString(column));
  if (!editor || text.isEmpty()) return;
  editor->setFocus();
  editor->setText(text);
  startedEditor_ = editor;
  editor->installEventFilter(this);
}

// A form being shown gives its focused edit the keyboard as Tab does, which
// selects the edit's text: the text begun must stay a beginning, not become
// a selection the next key replaces.
bool TfrmPopup::eventFilter(QObject* watched, QEvent* event) {
  if (!startedEditor_ || watched != startedEditor_ || event->type() != QEvent::FocusIn)
    return QDialog::eventFilter(watched, event);
  LabelledEdit* editor = startedEditor_;
  startedEditor_ = nullptr;
  editor->removeEventFilter(this);
  QCoreApplication::sendEvent(editor, event);
  editor->deselect();
  editor->end(false);
  return true;
}

void TfrmPopup::storeFocusedEditor() {
  QWidget* focused = QApplication::focusWidget();
  if (auto* editor = qobject_cast<LabelledEdit*>(focused); editor && editor->parentWidget() == body_) {
    editor->store();
    return;
  }
  if (combo_ && (focused == combo_ || focused == combo_->lineEdit())) storeFromCombo();
}

void TfrmPopup::done(int result) {
  storeFocusedEditor();
  if (navigatorTable_) {
    try {
      PostIfEditing(*navigatorTable_);
    } catch (const Error& error) {
      showError(this, QString::fromUtf8(error.what()));
    }
  }
  QDialog::done(result);
}

}  // namespace rb::ui
