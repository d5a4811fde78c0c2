#pragma once
// The command line draws PDF and PNG reports and chart pictures with the
// window's own painter, built into a module of its own (ranchbook-painter.so)
// that is loaded the first time a command draws: a command that only reads
// and writes farms never loads the toolkit the painter needs.
#include "reports/chart_picture.h"
#include "reports/report_output.h"

namespace rb::cli {

// What the module hands the command line.
struct PainterEntry {
  PaintedReportWriter writePainted;
  report::ChartPictureRenderer chartPicture;
  void (*prepare)();  // starts the toolkit and loads the reports' font
};

// The module exports `const PainterEntry* rb_report_painter()`.
inline constexpr const char* kPainterEntryName = "rb_report_painter";
using PainterEntryFunction = const PainterEntry* (*)();

// Makes writeReportDocument draw PDF and PNG, and the other devices place
// chart pictures, through the module, loading it when first needed. A module
// that cannot be loaded fails the drawing with a message that says why.
void installPainterModule();

// Loads the module and starts its toolkit, so that drawing can begin at once;
// the report command does it while its farm is read on another thread.
void preparePainter();

}  // namespace rb::cli
