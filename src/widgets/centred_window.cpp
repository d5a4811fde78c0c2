/*
 * Centres a window on its own screen's available area, leaving it unmoved when it has no screen.
 */
#include "widgets/centred_window.h"

#include <QScreen>
#include <QWidget>

namespace rb::ui {

void centreOnScreen(QWidget& window) {
  // Subtracting the window's own centre gives the top-left that puts both centres together.
  if (const QScreen* screen = window.screen()) window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace rb::ui
