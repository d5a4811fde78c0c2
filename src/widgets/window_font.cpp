/*
 * Gives Arial at the given size with the application font's style strategy.
 */
#include "widgets/window_font.h"

#include <QApplication>

namespace rb::ui {

QFont windowFont(int pointSize) {
  QFont font(QStringLiteral("Arial"), pointSize);
  font.setStyleStrategy(QApplication::font().styleStrategy());
  return font;
}

}  // namespace rb::ui
