#include "export/xls_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "export/spreadsheet_grid.h"

namespace rb::report {
namespace {

// BIFF8 records and the Office drawing records inside them, little-endian.
constexpr std::uint16_t kMsoDrawingGroup = 0x00EB;
constexpr std::uint16_t kMsoDrawing = 0x00EC;
constexpr std::uint16_t kObj = 0x005D;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::size_t kMaxRecordData = 8224;

constexpr int kDrawingId = 1;
constexpr std::uint32_t kFirstShapeId = 1024;  // the group; pictures follow
constexpr int kBlipPng = 6;
constexpr int kPictureFrame = 75;

void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// A drawing record's header: version, instance, type and the length of what follows.
std::string header(std::uint16_t type, int version, int instance, std::size_t length) {
  std::string out;
  put16(out, static_cast<std::uint32_t>((instance << 4) | version));
  put16(out, type);
  put32(out, static_cast<std::uint32_t>(length));
  return out;
}

std::string atom(std::uint16_t type, int version, int instance, const std::string& data) {
  return header(type, version, instance, data.size()) + data;
}

std::string container(std::uint16_t type, int instance, const std::string& children) {
  return header(type, 0xF, instance, children.size()) + children;
}

// A BIFF record; data past the record limit goes on in CONTINUE records.
std::string biff(std::uint16_t type, const std::string& data) {
  std::string out;
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kMaxRecordData, data.size() - at);
    put16(out, at == 0 ? type : kContinue);
    put16(out, static_cast<std::uint32_t>(length));
    out += data.substr(at, length);
    at += length;
  } while (at < data.size());
  return out;
}

// Sixteen bytes that name an image among the workbook's; readers compare
// them, nothing checks how they were made.
std::string imageId(const std::string& png, std::size_t index) {
  std::string id;
  for (std::uint64_t seed : {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull}) {
    std::uint64_t hash = seed ^ index;
    for (const char c : png) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    for (int i = 0; i < 8; ++i) id += static_cast<char>((hash >> (8 * i)) & 0xFF);
  }
  return id;
}

std::string blipStoreEntry(const XlsPicture& picture, std::size_t index) {
  const std::string id = imageId(picture.png, index);
  const std::string blip = atom(0xF01E, 0, 0x6E0, id + '\xFF' + picture.png);
  std::string entry;
  entry += static_cast<char>(kBlipPng);  // as stored on Windows and on the Mac
  entry += static_cast<char>(kBlipPng);
  entry += id;
  put16(entry, 0x00FF);
  put32(entry, static_cast<std::uint32_t>(blip.size()));
  put32(entry, 1);  // one shape uses it
  put32(entry, 0);  // stored here, not in a delay stream
  put32(entry, 0);  // no name
  return atom(0xF007, 2, kBlipPng, entry + blip);
}

std::uint32_t shapeCount(const std::vector<XlsPicture>& pictures) {
  return static_cast<std::uint32_t>(pictures.size()) + 1;  // with the group
}

// Where a picture ends: cells of the default width and height and the
// fractions of the last ones, in 1/1024 of a column and 1/256 of a row.
std::string clientAnchor(const XlsPicture& picture) {
  const double columns = picture.widthMm / kSpreadsheetColumnMm;
  const double rows = picture.heightMm / kSpreadsheetRowMm;
  std::string anchor;
  put16(anchor, 0x0002);  // moves with its cells, keeps its size
  put16(anchor, static_cast<std::uint32_t>(picture.column));
  put16(anchor, 0);
  put16(anchor, static_cast<std::uint32_t>(picture.row));
  put16(anchor, 0);
  put16(anchor, static_cast<std::uint32_t>(picture.column + static_cast<int>(columns)));
  put16(anchor, static_cast<std::uint32_t>(std::min(1023.0, std::round((columns - std::floor(columns)) * 1024))));
  put16(anchor, static_cast<std::uint32_t>(picture.row + static_cast<int>(rows)));
  put16(anchor, static_cast<std::uint32_t>(std::min(255.0, std::round((rows - std::floor(rows)) * 256))));
  return atom(0xF010, 0, 0, anchor);
}

std::string pictureShape(const XlsPicture& picture, std::size_t index) {
  std::string shape;
  put32(shape, kFirstShapeId + 1 + static_cast<std::uint32_t>(index));
  put32(shape, 0x0A00);  // has an anchor and a shape type
  std::string properties;
  put16(properties, 0x4104);  // the image: an index into the workbook's images
  put32(properties, static_cast<std::uint32_t>(index + 1));
  put16(properties, 0x01BF);  // no fill hit test
  put32(properties, 0x00010000);
  put16(properties, 0x03BF);  // printed
  put32(properties, 0x00080000);
  return container(0xF004, 0,
                   atom(0xF00A, 2, kPictureFrame, shape) + atom(0xF00B, 3, 3, properties) + clientAnchor(picture) +
                       atom(0xF011, 0, 0, ""));
}

std::string groupShape() {
  std::string shape;
  put32(shape, kFirstShapeId);
  put32(shape, 0x0005);  // the group that holds every shape of the sheet
  return container(0xF004, 0, atom(0xF009, 1, 0, std::string(16, '\0')) + atom(0xF00A, 2, 0, shape));
}

// The picture object that goes with each shape.
std::string objRecord(std::size_t index) {
  std::string data;
  put16(data, 0x0015);  // common object data
  put16(data, 0x0012);
  put16(data, 0x0008);  // a picture
  put16(data, static_cast<std::uint32_t>(index + 1));
  put16(data, 0x6011);  // locked, printed
  data += std::string(12, '\0');
  put16(data, 0x0007);  // clipboard format
  put16(data, 0x0002);
  put16(data, 0xFFFF);
  put16(data, 0x0008);  // picture options
  put16(data, 0x0002);
  put16(data, 0x0001);
  put32(data, 0);  // end
  return biff(kObj, data);
}

}  // namespace

std::string xlsDrawingGroupRecords(const std::vector<XlsPicture>& pictures) {
  if (pictures.empty()) return "";
  std::string dgg;
  put32(dgg, kFirstShapeId + shapeCount(pictures));  // the next free shape id
  put32(dgg, 2);                                     // one id cluster, counted plus one
  put32(dgg, shapeCount(pictures));
  put32(dgg, 1);  // one drawing
  put32(dgg, kDrawingId);
  put32(dgg, shapeCount(pictures) + 1);
  std::string store;
  for (std::size_t i = 0; i < pictures.size(); ++i) store += blipStoreEntry(pictures[i], i);
  std::string defaults;
  for (const auto& [property, value] :
       {std::pair{0x00BFu, 0x00080008u}, {0x0181u, 0x08000041u}, {0x01C0u, 0x08000040u}}) {
    put16(defaults, property);
    put32(defaults, value);
  }
  std::string menuColours;
  for (std::uint32_t colour : {0x0800000Du, 0x0800000Cu, 0x08000017u, 0x100000F7u}) put32(menuColours, colour);
  const std::string group =
      container(0xF000, 0,
                atom(0xF006, 0, 0, dgg) + container(0xF001, static_cast<int>(pictures.size()), store) +
                    atom(0xF00B, 3, 3, defaults) + atom(0xF11E, 0, 4, menuColours));
  return biff(kMsoDrawingGroup, group);
}

std::string xlsSheetDrawingRecords(const std::vector<XlsPicture>& pictures) {
  if (pictures.empty()) return "";
  std::vector<std::string> shapes;
  std::size_t shapesLength = 0;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    shapes.push_back(pictureShape(pictures[i], i));
    shapesLength += shapes.back().size();
  }
  const std::string group = groupShape();
  std::string drawing;
  put32(drawing, shapeCount(pictures));
  put32(drawing, kFirstShapeId + static_cast<std::uint32_t>(pictures.size()));  // the last id used
  const std::string drawingAtom = atom(0xF008, 0, kDrawingId, drawing);
  // The containers' lengths count every shape, though each shape after the
  // first goes in a record of its own, behind the object record of the one
  // before.
  const std::size_t groupLength = group.size() + shapesLength;
  const std::string opening = header(0xF002, 0xF, 0, drawingAtom.size() + 8 + groupLength) + drawingAtom +
                              header(0xF003, 0xF, 0, groupLength) + group;
  std::string out;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    out += biff(kMsoDrawing, (i == 0 ? opening : std::string()) + shapes[i]);
    out += objRecord(i);
  }
  return out;
}

}  // namespace rb::report
