// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/mem_table.h"

#include "widgets/labelled_edit.h"

#include <QLabel>

#include "widgets/cell_refusal.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

// The label gets the edit's parent rather than the edit, so it can sit outside the edit's own
// area, directly above it; it stays hidden until placeLabel shows it.
LabelledEdit::LabelledEdit(QWidget* parent) : QLineEdit(parent), label_(new QLabel(parent)) {
  label_->setFont(font());
  label_->hide();
  // editingFinished comes on Enter and on losing the focus, so either one stores the text.
  connect(this, &QLineEdit::editingFinished, this, &LabelledEdit::store);
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (useFieldCaption_) showCaption();
  });
}

LabelledEdit::~LabelledEdit() {
  // Drops the table subscription so the table never calls back into a destroyed edit; label_ is a
  // QPointer, so if the parent has already destroyed the label this deletes null.
  if (table_) table_->OnDataChange.disconnect(connection_);
  delete label_;
}

QString LabelledEdit::caption() const { return caption_; }

void LabelledEdit::setCaption(const QString& caption) {
  caption_ = caption;
  showCaption();
}

QFont LabelledEdit::labelFont() const { return label_->font(); }

void LabelledEdit::setLabelFont(const QFont& font) {
  label_->setFont(font);
  placeLabel();
}

void LabelledEdit::setUseFieldCaption(bool use) {
  useFieldCaption_ = use;
  // Turning the field caption off also forgets the caption taken from the column, leaving the
  // label empty until setCaption is called.
  if (!use) caption_.clear();
  showCaption();
}

void LabelledEdit::setReplaceTilde(bool replace) {
  replaceTilde_ = replace;
  showCaption();
}

void LabelledEdit::bind(MemTable& table, const std::string& column) {
  // A rebind drops the old subscription first, so only the current table calls back.
  if (table_) table_->OnDataChange.disconnect(connection_);
  table_ = &table;
  column_ = column;
  connection_ = table.OnDataChange.connect([this](MemTable&, const Field*) {
    // Skipped while this edit stores its own text or has the focus, so a change notification never
    // overwrites what the user is typing.
    if (!storing_ && !hasFocus()) showValue();
  });
  showValue();
  showCaption();
}

void LabelledEdit::showValue() {
  const Field* field = table_ ? table_->FindField(column_) : nullptr;
  // Empty when unbound, when the column is missing, or when the table has no current line
  // (negative index).
  const QString text = field && table_->CurrentIndex() >= 0 ? QString::fromStdString(field->AsString()) : QString();
  // Setting only on a difference avoids a needless textChanged and the caption refresh it
  // triggers.
  if (text != this->text()) setText(text);
}

void LabelledEdit::setTyping(Typing typing) { typing_ = std::move(typing); }

bool LabelledEdit::store() {
  Field* field = table_ ? table_->FindField(column_) : nullptr;
  // A line counts when the cursor is on one or a new line is being inserted.
  const bool onALine = table_ && (table_->CurrentIndex() >= 0 || table_->State() == TableState::Insert);
  // Nothing to refuse in these cases, so true; an unchanged text runs no change rules.
  if (!field || !onALine || isReadOnly() || QString::fromStdString(field->AsString()) == text()) return true;
  storing_ = true;
  try {
    const std::string typed = text().toStdString();
    if (typing_) {
      typing_(*table_, field->Index(), typed);
    } else {
      table_->Edit();
      if (typed.empty())
        field->Clear();
      else
        field->SetAsString(typed);
    }
  } catch (const Error& error) {
    // The label's shown text names the column in the refusal message.
    storing_ = false;
    showError(this, cellRefusalMessage(label_->text(), error));
    showValue();  // the column keeps its value
    return false;
  }
  storing_ = false;
  showValue();  // as the rules left it (a depreciation class replaces the typed rate)
  return true;
}

void LabelledEdit::showCaption() {
  if (useFieldCaption_ && table_) {
    if (const Field* field = table_->FindField(column_)) caption_ = QString::fromStdString(field->DisplayLabel());
  }
  QString text = caption_;
  if (replaceTilde_) {
    const qsizetype tilde = text.indexOf(QLatin1Char('~'));
    // Only the first tilde is replaced: "Unit~cost~x" shows as "Unit cost~x".
    if (tilde >= 0) text[tilde] = QLatin1Char(' ');
  }
  if (label_->text() != text) {
    label_->setText(text);
    label_->adjustSize();
  }
  placeLabel();
}

// The label's left is the edit's left and its bottom touches the edit's top.
void LabelledEdit::placeLabel() {
  if (!label_) return;
  if (label_->parentWidget() != parentWidget()) label_->setParent(parentWidget());
  label_->adjustSize();
  // An edit at y = 100 with a 15-pixel-high label puts the label's top at y = 85.
  label_->move(x(), y() - label_->height());
  label_->setVisible(isVisible());
}

void LabelledEdit::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  placeLabel();
}

void LabelledEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  placeLabel();
}

void LabelledEdit::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  placeLabel();
}

void LabelledEdit::hideEvent(QHideEvent* event) {
  QLineEdit::hideEvent(event);
  if (label_) label_->hide();
}

void LabelledEdit::paintEvent(QPaintEvent* event) {
  if (useFieldCaption_) showCaption();
  QLineEdit::paintEvent(event);
}

}  // namespace rb::ui
