// Lines, outlines and flood fills, pixel by pixel, as a Windows canvas
// draws them: a 1-pixel line without its last pixel, right and bottom edges
// of a shape outside it, no antialiasing, and nothing drawn off the bitmap.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace velora {
namespace {

// Three distinct colours let Picture tell where each pixel came from; any other colour prints as
// '?', so a stray blend or wrong colour can never match an expected picture.
constexpr Color kBase = 0x101010, kInk = 0x2080F0, kFill = 0x30C040;

// The bitmap for a case takes its size from expected: the first row's length is the width and the
// row count is the height.
struct ShapeCase {
  const char* name;
  std::function<void(Bitmap&)> draw;
  // One string a row, from the top: '.' untouched, '#' ink, '+' flood fill.
  std::vector<std::string> expected;
};

// The brush is set to kFill, so a FloodFill in a case paints '+' unless that case sets another
// brush first.
Bitmap Base(int width, int height) {
  Bitmap b(width, height);
  b.Fill(kBase);
  b.brush = kFill;
  return b;
}

// Rows are built with y outer and x inner, so the result compares string by string with
// ShapeCase::expected.
std::vector<std::string> Picture(const Bitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      const Color c = b.Pixel(x, y);
      row += c == kBase ? '.' : c == kInk ? '#' : c == kFill ? '+' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Each case draws on a fresh bitmap, so cases never see each other's pixels; expected must hold at
// least one row, since its first row is read for the width.
void ExpectPictures(const std::vector<ShapeCase>& cases) {
  for (const ShapeCase& c : cases) {
    Bitmap b = Base(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
    c.draw(b);
    // The case name goes into the failure message, so a failing entry in a long list can be found.
    EXPECT_EQ(Picture(b), c.expected) << c.name;
  }
}

// The lambdas capture by value, so the coordinates stay valid after these helpers return.
auto Line(int x1, int y1, int x2, int y2, int width = 1) {
  return [=](Bitmap& b) { b.DrawLine(x1, y1, x2, y2, kInk, width); };
}
auto Rectangle(int x1, int y1, int x2, int y2, int width = 1) {
  return [=](Bitmap& b) { b.DrawRectangle(x1, y1, x2, y2, kInk, width); };
}
auto Ellipse(int x1, int y1, int x2, int y2, int width = 1) {
  return [=](Bitmap& b) { b.DrawEllipse(x1, y1, x2, y2, kInk, width); };
}

// A 12 by 8 picture with nothing drawn, and one that is all ink, for shapes that lie wholly off
// the bitmap or cover all of it.
const std::vector<std::string> kNothing(8, std::string(12, '.'));
const std::vector<std::string> kEverything(8, std::string(12, '#'));

// For example, Line(1, 1, 7, 1) inks x = 1 to 6 and leaves out 7; run leftwards from 7 to 1, it
// inks 7 down to 2 and leaves out 1.
TEST(BitmapShapes, ThinLinesLeaveOutTheirLastPixel) {
  ExpectPictures({
      {"level", Line(1, 1, 7, 1), {"............", ".######.....", "............"}},
      {"level, leftwards", Line(7, 1, 1, 1), {"............", "..######....", "............"}},
      {"upright", Line(2, 0, 2, 3), {"..#.", "..#.", "..#.", "...."}},
      {"diagonal", Line(0, 0, 4, 4), {"#....", ".#...", "..#..", "...#.", "....."}},
      {"shallow: halves round back to the start",
       Line(0, 0, 6, 2),
       {"##.....", "..###..", ".....#.", "......."}},
      {"shallow, backwards", Line(6, 2, 0, 0), {".#.....", "..###..", ".....##", "......."}},
      {"steep", Line(1, 0, 2, 4), {".#..", ".#..", ".#..", "..#.", "...."}},
      {"a point draws nothing", Line(2, 2, 2, 2), {"....", "....", "....", "...."}},
      {"from far left", Line(INT_MIN, 1, 3, 1), {"......", "###...", "......"}},
      {"far beyond on both sides", Line(INT_MIN, 1, INT_MAX, 1), {"....", "####", "...."}},
      {"corner to corner of the plane",
       Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
       {"#...", ".#..", "..#.", "...#"}},
      {"wholly above", Line(-5, -1, 20, -1), {"....", "...."}},
      {"steep, far off to the right", Line(100, -50, 200, 50), {"....", "...."}},
  });
}

// With pen 3, Line(2, 2, 8, 2) covers rows 1 to 3 and x = 1 to 9, one pixel beyond each end; with
// pen 2 it covers only rows 1 and 2 and x = 1 to 8.
TEST(BitmapShapes, WideLinesAreBandsWithRoundEnds) {
  ExpectPictures({
      {"odd pen: centred on the pixels",
       Line(2, 2, 8, 2, 3),
       {"...........", ".#########.", ".#########.", ".#########.", "..........."}},
      {"even pen: centred between them",
       Line(2, 2, 8, 2, 2),
       {"...........", ".########..", ".########..", "...........", "..........."}},
      {"a point with a pen is a dot",
       Line(3, 3, 3, 3, 5),
       {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
      {"a pen of thousands covers everything near", Line(5, 5, 6, 6, 5000), kEverything},
      {"a pen of thousands far away", Line(-100000, 0, -100000, 7, 5000), kNothing},
      {"far ends, wide", Line(INT_MIN, 4, INT_MAX, 4, 3),
       [] {
         // A pen of 3 on row 4 inks rows 3, 4 and 5 across the whole width, however far away the
         // ends are.
         std::vector<std::string> rows = kNothing;
         rows[3] = rows[4] = rows[5] = std::string(12, '#');
         return rows;
       }()},
  });
}

// Rectangle(1, 1, 6, 5) outlines columns 1 to 5 and rows 1 to 4; when both x values are equal the
// width is zero and nothing is drawn.
TEST(BitmapShapes, RectanglesLeaveOutTheirRightAndBottomEdges) {
  ExpectPictures({
      {"thin",
       Rectangle(1, 1, 6, 5),
       {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
      {"corners in any order",
       Rectangle(6, 5, 1, 1),
       {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
      {"one pixel wide", Rectangle(2, 1, 3, 4), {"....", "..#.", "..#.", "..#.", "...."}},
      {"empty", Rectangle(2, 1, 2, 4), {"....", "....", "....", "...."}},
      {"even pen, centred on the thin outline",
       Rectangle(3, 3, 8, 7, 2),
       {"..........", "..........", "..#######.", "..#######.", "..##...##.", "..##...##.",
        "..#######.", "..#######.", ".........."}},
      {"a pen of thousands", Rectangle(3, 3, 4, 4, 3000), kEverything},
      {"around the bitmap, far out", Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1000), kNothing},
  });
}

// Ellipse(0, 0, 5, 5) fits inside columns 0 to 4 and rows 0 to 4; column 5 and row 5 stay
// untouched.
TEST(BitmapShapes, EllipsesFitTheirBoxWithoutItsRightAndBottomEdges) {
  ExpectPictures({
      {"circle", Ellipse(0, 0, 5, 5), {".###..", "#...#.", "#...#.", "#...#.", ".###..", "......"}},
      {"wide and flat",
       Ellipse(1, 1, 9, 5),
       {"..........", "..######..", ".#......#.", ".#......#.", "..######..", ".........."}},
      {"corners in any order",
       Ellipse(9, 5, 1, 1),
       {"..........", "..######..", ".#......#.", ".#......#.", "..######..", ".........."}},
      {"one pixel high", Ellipse(1, 1, 5, 2), {"......", ".####.", "......"}},
      {"pen of three, centred on the thin outline",
       Ellipse(4, 3, 9, 8, 3),
       {"............", "............", ".....###....", "....#####...", "...#######..",
        "...###.###..", "...#######..", "....#####...", ".....###....", "............"}},
      {"empty", Ellipse(1, 1, 1, 5), {"...", "...", "...", "...", "...", "..."}},
      {"a pen of thousands", Ellipse(3, 3, 5, 5, 4000), kEverything},
      {"around the bitmap, far out", Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX), kNothing},
  });
}

// Each LineTo starts where the last one ended, so the second stroke draws (5, 1), the pixel the
// first stroke left out, and the corner joins.
TEST(BitmapShapes, LineToDrawsFromThePenWithItsWidthAndMovesIt) {
  ExpectPictures({
      {"two strokes",
       [](Bitmap& b) {
         b.MoveTo(1, 1);
         b.LineTo(5, 1, kInk);
         b.LineTo(5, 4, kInk);
       },
       {"......", ".#####", ".....#", ".....#", "......"}},
      {"the pen's width",
       [](Bitmap& b) {
         // LineTo takes no width argument; the width comes from pen.width.
         b.pen.width = 3;
         b.MoveTo(2, 2);
         b.LineTo(4, 2, kInk);
       },
       {".......", ".#####.", ".#####.", ".#####.", "......."}},
  });
}

// The fill paints with the brush, which Base set to kFill, and replaces only the seed pixel's
// colour.
TEST(BitmapFloodFill, FillsTheRegionOfTheSeedsColourEdgeToEdge) {
  ExpectPictures({
      {"inside an outline",
       [](Bitmap& b) {
         b.DrawEllipse(1, 1, 8, 6, kInk, 1);
         b.FloodFill(4, 3);
       },
       {".........", "..#####..", ".#+++++#.", ".#+++++#.", ".#+++++#.", "..#####..", "........."}},
      {"outside an outline, around it",
       [](Bitmap& b) {
         b.DrawRectangle(2, 1, 6, 4, kInk, 1);
         b.FloodFill(0, 0);
       },
       {"+++++++", "++####+", "++#..#+", "++####+", "+++++++"}},
      {"corners do not join",
       [](Bitmap& b) {
         // The wall inks (0,3), (1,2), (2,1) and (3,0); (4,-1) is off the bitmap. Cells that touch
         // only at a corner stay apart, so the fill never reaches the right side.
         b.DrawLine(0, 3, 4, -1, kInk);  // a diagonal wall, 8-connected
         b.FloodFill(0, 0);
       },
       {"+++#..", "++#...", "+#....", "#.....", "......"}},
      {"a winding corridor is followed to its end",
       [](Bitmap& b) {
         // Rows 1 and 5 cover x = 0 to 5 and row 3 covers x = 1 to 6, so the gaps alternate right
         // and left and form one path.
         for (int y : {1, 3, 5}) b.FillRect({y == 3 ? 1 : 0, y, 6, 1}, kInk);
         b.FloodFill(0, 0);
       },
       {"+++++++", "######+", "+++++++", "+######", "+++++++", "######+", "+++++++"}},
      {"already the brush's colour: nothing changes",
       [](Bitmap& b) {
         // The brush now matches the seed's colour, so the fill has nothing to change.
         b.brush = kBase;
         b.FloodFill(1, 1);
       },
       {"...", "..."}},
      {"seed outside", [](Bitmap& b) { b.FloodFill(-1, 0); }, {"...", "..."}},
  });
}

// Rows of a big area, each a run of its own: a fill that recursed per pixel
// or per run would run out of stack long before the end.
TEST(BitmapFloodFill, AHugeAreaIsFilledWithoutRecursion) {
  constexpr int kSide = 2000;
  Bitmap b = Base(kSide, kSide);
  // Walls at odd x alternate: those with x % 4 == 1 cover rows 0 to 1998 and leave a gap on the
  // bottom row, and the others cover rows 1 to 1999 and leave a gap on the top row, so the open
  // area winds as one path of single-column runs.
  for (int x = 1; x < kSide - 1; x += 2) b.FillRect({x, x % 4 == 1 ? 0 : 1, 1, kSide - 1}, kInk);
  b.FloodFill(0, 0);
  for (int y : {0, 1, kSide / 2, kSide - 1})
    for (int x : {0, 2, kSide / 2, kSide - 2, kSide - 1})
      EXPECT_EQ(b.Pixel(x, y), kFill) << x << "," << y;
  // A wall pixel keeps its ink, which shows the fill stayed out of the walls.
  EXPECT_EQ(b.Pixel(1, 5), kInk);

  Bitmap uniform = Base(kSide, kSide);
  // A bitmap of one colour with an off-centre seed must still be filled out to all four corners.
  uniform.FloodFill(kSide / 2, kSide / 3);
  for (int y : {0, kSide - 1})
    for (int x : {0, kSide - 1}) EXPECT_EQ(uniform.Pixel(x, y), kFill) << x << "," << y;
}

TEST(BitmapPixels, ReadsOutsideTellThemselvesApart) {
  const Bitmap b = Base(4, 3);
  // The first tuple sets the element type to std::tuple<int, int, bool>, which the other braced
  // entries take on; extreme values check that Contains handles them.
  for (const auto& [x, y, inside] : {std::tuple{0, 0, true},
                                     {3, 2, true},
                                     {4, 0, false},
                                     {0, 3, false},
                                     {-1, 1, false},
                                     {INT_MIN, INT_MAX, false}})
    EXPECT_EQ(b.Contains(x, y), inside) << x << "," << y;
}

}  // namespace
}  // namespace velora
