#pragma once
// Printing a report from the window: the pages drawn by the report painter
// onto the printer's sheets. Kept apart from the painter, which the command
// line loads without the printing and widget libraries.
#include <QPrinter>

#include "reports/report_document.h"

namespace rb::report {

// Prints every page, or the printer's page range, edge to edge of the sheet;
// on a sheet smaller than the page (turned, or smaller paper) the page
// shrinks to fit, centred across.
void printDocument(const Document& document, QPrinter& printer);

}  // namespace rb::report
