#pragma once
// Pictures in a BIFF8 workbook: the Office drawing records that store PNG
// images once in the workbook and place each on the sheet, anchored to the
// cell its top-left corner lies in.
#include <string>
#include <vector>

namespace rb::report {

struct XlsPicture {
  int row = 0, column = 0;        // the cell of its top-left corner
  double widthMm = 0, heightMm = 0;
  std::string png;
  std::string description;
};

// The MSODRAWINGGROUP record (with its CONTINUE records) of the workbook
// globals: the pictures' images. Empty when there are none.
std::string xlsDrawingGroupRecords(const std::vector<XlsPicture>& pictures);
// The MSODRAWING and OBJ records that place the pictures on the one sheet,
// after its cells. Empty when there are none.
std::string xlsSheetDrawingRecords(const std::vector<XlsPicture>& pictures);

}  // namespace rb::report
