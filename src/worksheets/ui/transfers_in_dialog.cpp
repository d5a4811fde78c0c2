// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "worksheets/transfer_lines.h"

#include "worksheets/ui/transfers_in_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "widgets/window_font.h"

namespace rb::ui {

// A read-only view that is not a WorkingLinesDialog. The narrative is computed once, here, so the
// text does not follow later changes to the farm. reject() is not overridden, so Escape still
// closes the dialog.
TfrmTransfersIn::TfrmTransfersIn(const Farm& farm, const std::string& enterpriseId, int category, QWidget* parent)
    : QDialog(parent) {
  const TransfersInNarrative narrative = transfersInNarrative(farm, enterpriseId, category);
  setObjectName(QStringLiteral("frmTransfersIn"));
  setWindowTitle(QString::fromStdString(narrative.caption));
  setModal(true);
  setFont(windowFont());

  auto* text = new QTextEdit(this);
  text->setObjectName(QStringLiteral("memTransfersIn"));
  text->setReadOnly(true);
  // Plain text: a label is the user's text, never markup.
  QStringList lines;
  // Each narrative line becomes one line of text. The lines are joined with newlines, with no
  // trailing newline.
  for (const std::string& line : narrative.lines) lines << QString::fromStdString(line);
  text->setPlainText(lines.join(QLatin1Char('\n')));

  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("SpeedButton1"));
  // Close accepts the dialog; no result is stored anywhere.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  // A stretch factor of 1 gives the text all the spare height. The stretch added before Close
  // pushes the button to the right.
  layout->addWidget(text, 1);
  layout->addLayout(buttons);
  resize(560, 300);
}

}  // namespace rb::ui
