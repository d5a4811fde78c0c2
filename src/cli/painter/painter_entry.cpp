// The entry point of ranchbook-painter.so: the window's report painter for the
// command line, which loads this module when it first draws (cli/painter_module.h).
#include "cli/painter_module.h"
#include "reports/ui/report_painter.h"

extern "C" __attribute__((visibility("default"))) const rb::cli::PainterEntry* rb_report_painter() {
  static const rb::cli::PainterEntry entry{rb::report::writePaintedReport, rb::report::chartPicturePng,
                                           rb::report::preparePainter};
  return &entry;
}
