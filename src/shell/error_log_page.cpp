/*
 * Builds the Error Log page into a widget it is given: a red header panel, a read-only text area
 * for the log and a bold italic note under it, stacked in a vertical layout with no margins. The
 * text area is handed back through memo so that the caller can fill it and append to it later.
 */
#include "shell/error_log_page.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "widgets/header_panel.h"
#include "widgets/window_font.h"

namespace rb::ui {

// memo is a reference to the caller's pointer, and this function sets it to the new text area.
void buildErrorLogPage(QWidget& page, QPlainTextEdit*& memo) {
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(makeHeaderPanel(QStringLiteral("pnlerrorlog"), QStringLiteral("Error Log"), QColor(0xFF, 0, 0),
                                    Qt::white, &page));
  memo = new QPlainTextEdit(&page);
  memo->setObjectName(QStringLiteral("memoError"));
  memo->setReadOnly(true);
  memo->setFont(windowFont());  // the log reads like the pages around it
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Stretch factor 1 gives the log all the spare height, while the header and the note keep their
  // natural heights.
  layout->addWidget(memo, 1);
  auto* note = new QLabel(QStringLiteral("Note: The error log is generated when a report is requested.\n"
                                         "If errors are listed above, correct the errors and then rerun the reports."),
                          &page);
  note->setObjectName(QStringLiteral("lblErrorNote"));
  note->setAlignment(Qt::AlignCenter);
  QFont font(QStringLiteral("Arial"), 10);
  font.setBold(true);
  font.setItalic(true);
  note->setFont(font);
  note->setContentsMargins(0, 6, 0, 6);
  layout->addWidget(note);
}

}  // namespace rb::ui
