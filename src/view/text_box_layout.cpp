/*
 * Lays out a scroll viewer's text: it wraps words into lines, turns "@label|request|" tokens into
 * TextBox areas, and runs "#" directives. Those directives change the font or alignment, place the
 * answer box, show pictures and objects' pictures, or insert register values. While it runs, the
 * layout only records Drawings, tracking the pen, the line top, the widths reserved beside
 * pictures and a height that grows. Once the height is known, Paint makes one bitmap and the
 * viewer shows it. SetUp must run first: it places the viewer and scales every setting by the
 * monitor scale. Areas go into the pointer's shared table in content coordinates.
 */
#include "view/text_box_layout.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/locale_numbers.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"
#include "view/scroll_viewer.h"
#include "view/text_markers.h"
#include "world/aliases.h"
#include "world/object_table.h"

namespace velora {
namespace {

constexpr int kLinkCursor = 1;

// One drawing of the layout. They are painted in order once the text's
// height is known, so that the bitmap is made once.
struct Drawing {
  enum class Kind { kText, kLine, kPicture } kind;
  Rect place;  // text: its corner; line: its two ends as corner and far corner
  std::string text;
  FontSpec font;
  int pen = 1;
  Bitmap picture;
};

// "#name,argument,..." split: the name and arguments 1 to 9, each resolved
// to its value.
struct Directive {
  std::string name;
  // Slot 0 is unused; the arguments are 1 to 9.
  std::string args[10];
  const std::string& operator[](int i) const { return args[i]; }
};

class TextBoxLayout {
 public:
  TextBoxLayout(Screen& screen, ScrollViewer& viewer, const TextBoxText& request)
      : screen_(screen), viewer_(viewer), request_(request) {}
  void Run();

 private:
  // This applies the monitor scale, which is 1.0 elsewhere.
  int Scaled(int64_t value) const { return ScaleCoordinate(value, f_); }
  int Width(const std::string& text) const { return Bitmap::TextExtent(text, font_).width; }
  // What a line leaves free of the width: margins and pictures beside it.
  int64_t Beside() const {
    return int64_t{reserved_left_} + left_margin_ + reserved_right_ + right_margin_;
  }
  void SetUp();
  // Takes a link token off `rest`; returns its label.
  std::string AddLink(std::string_view& rest);
  void Append(const std::string& token);
  void DrawLine();
  // This ends the current line, so a style change after some words starts a new line. With nothing
  // pending, no line is added.
  void Flush() {
    if (!pending_.empty()) DrawLine();
    pending_.clear();
  }
  void DecorateLinks();
  // The height never goes below zero.
  void Grow(int64_t pixels) { height_ = std::max<int64_t>(0, height_ + pixels); }
  std::string RunDirective(const std::string& body);
  std::string RegisterValue(const std::string& reference, bool as_amount) const;
  void PlaceAnswerBox(const Directive& d);
  void ShowObject(Directive d);
  void ShowPicture(const Directive& d);
  void Paint(Bitmap& content) const;

  Screen& screen_;
  ScrollViewer& viewer_;
  const TextBoxText& request_;
  double f_ = 1.0;
  FontSpec font_;
  int width_ = 0;  // the content's, fixed
  int64_t height_ = 0;
  int line_height_ = 0;
  std::string pending_;
  int pen_x_ = 0;
  int64_t line_top_ = 0;
  int reserved_left_ = 0, reserved_right_ = 0;
  int64_t remaining_picture_ = 0;
  int left_margin_ = 0, right_margin_ = 0;
  std::vector<Drawing> drawings_;
};

void TextBoxLayout::SetUp() {
  const TextStyle& style = screen_.settings.text_style;
  const TextBoxSettings& settings = screen_.settings.text_box;
  f_ = screen_.settings.monitor_scale;  // 1.0 outside the monitor
  // The link style is kept on the viewer, where both the hover drawing and DecorateLinks read it.
  viewer_.bar.link_style = request_.link_style;
  const Rect& at = request_.place;
  const Color box_colour = HexToColor(style.background);
  const Color thumb = HexToColor(request_.thumb_colour);
  const Color track = HexToColor(request_.track_colour);
  // The box colour set here is what Paint fills the bitmap with.
  viewer_.Place({Scaled(at.left), Scaled(at.top), Scaled(at.width), Scaled(at.height)}, box_colour,
                thumb, track);
  // Lines wrap where the bitmap ends: one wider is cut to the largest, and
  // a line that ran on past its edge would be measured again at every word.
  width_ = static_cast<int>(std::min<int64_t>(int64_t{Scaled(at.width)} - 10, kMaxPictureSide));
  // The height starts at the box's height, so a short text still fills the box.
  height_ = std::max(0, Scaled(at.height));
  font_ = FontSpec{style.face, Scaled(style.size), HexToColor(style.text)};
  line_height_ = request_.line_height != 0 ? Scaled(request_.line_height)
                                           : ClampCoordinate(font_.size + font_.size / 2);
  font_.bold = style.flags.bold;
  font_.italic = style.flags.italic;
  font_.underline = style.flags.underline;
  line_top_ = Scaled(settings.top_margin);
  left_margin_ = Scaled(settings.left_margin);
  right_margin_ = Scaled(settings.right_margin);
}

void TextBoxLayout::Run() {
  SetUp();
  // The trailing space ends the last word like every other word.
  const std::string text = Trim(request_.text) + " ";
  std::string_view rest = text;
  while (!rest.empty()) {
    std::string token;
    // A token is a link only if a '|' follows somewhere in the rest of the text.
    if (rest[0] == '@' && rest.find('|') != std::string_view::npos) {
      token = AddLink(rest);
    } else {
      const size_t space = rest.find(' ');
      // Each word token keeps its trailing space.
      const size_t end = space == std::string_view::npos ? rest.size() : space + 1;
      token = std::string(rest.substr(0, end));
      rest.remove_prefix(end);
    }
    size_t breaks = 0;
    // Each leading section marker ends the line. An empty line draws nothing but still advances,
    // so "§§" leaves a blank line.
    for (; breaks < token.size() && token[breaks] == kSectionMarker; ++breaks) {
      DrawLine();
      pending_.clear();
    }
    token.erase(0, breaks);
    // The directive's result, such as a register value or nothing, takes the token's place.
    if (!token.empty() && token[0] == '#') token = RunDirective(token.substr(1));
    Append(token);
  }
  DrawLine();
  Bitmap content;
  Paint(content);
  // The colour the text ends in is what style "2" hover underlines use.
  viewer_.Show(content, font_.color);
}

// A link token: its area goes where its label will be drawn, on a line of
// its own when the label does not fit.
std::string TextBoxLayout::AddLink(std::string_view& rest) {
  const size_t bar = rest.find('|');
  // The label is the text between '@' and the first '|'.
  const std::string label(rest.substr(1, bar - 1));
  const size_t second = rest.find('|', bar + 1);
  std::string request;
  // With no second '|', the request is empty and the text goes on after the first one.
  if (second == std::string_view::npos) {
    rest.remove_prefix(bar + 1);
  } else {
    request = std::string(rest.substr(bar + 1, second - bar - 1));
    rest.remove_prefix(second + 1);
  }
  request = ResolveAlias(screen_.game, request);
  // The line is wrapped before the area is placed, so the area lands where its label will be
  // drawn.
  if (width_ < Width(pending_ + label + " ") + Beside()) {
    DrawLine();
    pending_.clear();
  }
  pending_.erase(0, std::min(pending_.find_first_not_of(' '), pending_.size()));
  const Bitmap::Extent extent = Bitmap::TextExtent(label, font_);
  Area area;
  area.text = label;
  area.request = request;
  area.x = ClampCoordinate(int64_t{Width(pending_)} + pen_x_ + reserved_left_);
  // DecorateLinks finds the links of a line by this exact top.
  area.y = ClampCoordinate(line_top_);
  area.width = extent.width;
  area.height = extent.height;
  area.cursor = kLinkCursor;
  screen_.pointer.state.areas.Add(AreaGroup::TextBox, std::move(area));
  return label;
}

void TextBoxLayout::Append(const std::string& token) {
  // A token fits only if the line stays strictly narrower than the width. Otherwise it starts the
  // next line alone, even if it is wider than the line.
  if (Width(pending_ + token) + pen_x_ + Beside() < width_) {
    pending_ += token;
    return;
  }
  DrawLine();
  pending_ = Trim(token) + " ";
}

void TextBoxLayout::DrawLine() {
  // The height grows before the line would reach the bottom.
  if (line_top_ + line_height_ >= height_) Grow(line_height_);
  const std::string line = Trim(pending_);
  const int64_t free = width_ - Width(line) - pen_x_ - Beside();
  const std::string& alignment = screen_.settings.alignment;
  // With width 290, a 100-pixel line and no margins, "right" puts the line at 190 and "center" at
  // 95. Only "left" adds the pen and the left margin.
  const int64_t x = alignment == "right"    ? free + reserved_left_
                    : alignment == "center" ? free / 2 + reserved_left_
                                            : int64_t{pen_x_} + reserved_left_ + left_margin_;
  if (!line.empty())
    drawings_.push_back({Drawing::Kind::kText,
                         {ClampCoordinate(x), ClampCoordinate(line_top_), 0, 0},
                         line,
                         font_});
  // A 50-high picture with 18-high lines leaves 32, then 14, then -4, so the third line clears the
  // reservation.
  if (remaining_picture_ > 0) {
    remaining_picture_ -= line_height_;
    // A reservation that runs out exactly stays: only below zero is it over.
    if (remaining_picture_ < 0) remaining_picture_ = reserved_left_ = reserved_right_ = 0;
  }
  // This has to run before the top advances, because the match is on `line_top_`.
  DecorateLinks();
  line_top_ += line_height_;
  // The pen shift from an answer box lasts only for its line.
  pen_x_ = 0;
  if (height_ < line_top_) Grow(line_height_);
}

// The links of this line (and of earlier renderings still active at the
// same height) underlined or coloured by the link style.
void TextBoxLayout::DecorateLinks() {
  const std::string& style = viewer_.bar.link_style;
  // Styles "0" to "3" leave links alone here; the viewer draws them while the pointer hovers.
  if (style != "" && style != "4" && style != "5") return;
  const TextBoxSettings& settings = screen_.settings.text_box;
  const AreaTable& areas = screen_.pointer.state.areas;
  const bool monitor = screen_.display_mode == DisplayMode::kMonitor;
  const int pen = std::max(1, Scaled(settings.link_underline_size));
  for (int i = AreaTable::First(AreaGroup::TextBox); i < AreaTable::End(AreaGroup::TextBox); ++i) {
    const Area& a = areas[i];
    if (!a.active || a.y != line_top_ || NamesLinkPicture(a.text)) continue;
    // Outside the monitor, a link at y 40 that is 16 high with offset 0 is underlined at y 55.
    const int v = ClampCoordinate(
        monitor ? int64_t{Scaled(settings.link_underline_offset)} + a.y + a.height - 6
                : int64_t{a.y} + a.height + settings.link_underline_offset - 1);
    const Rect underline{a.x, v, ClampCoordinate(int64_t{a.x} + a.width), v};
    if (style.empty()) {
      drawings_.push_back({Drawing::Kind::kLine, underline, "", font_, pen});
      continue;
    }
    FontSpec link = font_;
    link.color = HexToColor(screen_.settings.text_style.link);
    // Styles "4" and "5" redraw the label in the link colour over its plain drawing, and style "5"
    // adds an underline in the hover colour.
    drawings_.push_back({Drawing::Kind::kText, {a.x, a.y, 0, 0}, a.text, link});
    if (style == "5") {
      link.color = HexToColor(screen_.settings.text_style.hover);
      drawings_.push_back({Drawing::Kind::kLine, underline, "", link, pen});
    }
  }
}

std::string TextBoxLayout::RunDirective(const std::string& body) {
  Directive d;
  const size_t comma = body.find(',');
  if (comma == std::string::npos) {
    // A name with no arguments is trimmed, while a name before a comma is kept as written.
    d.name = Trim(body);
  } else {
    d.name = body.substr(0, comma);
    int last = 0;
    // At most nine arguments are read, and anything after the ninth argument's comma is dropped.
    // Only the last argument is trimmed.
    for (size_t at = comma + 1; last < 9;) {
      const size_t next = body.find(',', at);
      d.args[++last] = body.substr(at, next == std::string::npos ? std::string::npos : next - at);
      if (next == std::string::npos) break;
      at = next + 1;
    }
    d.args[last] = Trim(d.args[last]);
    // The amount's argument names its register; the others are values.
    const Registers& registers = screen_.game.registers;
    // For "$" the loop starts past the last argument, so its register reference stays as written.
    // Every other argument is replaced by what the registers resolve it to.
    for (int i = d.name == "$" ? last + 1 : 1; i <= last; ++i)
      d.args[i] = registers.NameAsValue(registers.ResolveNumberRef(d.args[i]));
  }
  const TextStyle& style = screen_.settings.text_style;
  if (d.name == "color") {
    Flush();
    font_.color = HexToColor(OrDefault(d[1], style.text));
  } else if (d.name == "style") {
    Flush();
    const StyleFlags flags = ParseStyleString(OrDefault(d[1], "biu"));
    font_.bold = flags.bold;
    font_.italic = flags.italic;
    font_.underline = flags.underline;
  } else if (d.name == "size") {
    Flush();
    const int s = style.size;
    // An empty size or line height takes the style's size and 1.5 times that size, both scaled.
    font_.size = Scaled(d[1].empty() ? s : StrToInt(d[1]));
    line_height_ = Scaled(d[2].empty() ? int64_t{s} + s / 2 : StrToInt(d[2]));
  } else if (d.name == "align") {
    // An unknown alignment is ignored without ending the line. A known one stays in the screen's
    // settings after this text.
    if (d[1] != "left" && d[1] != "center" && d[1] != "right") return "";
    Flush();
    screen_.settings.alignment = d[1];
  } else if (d.name == "input") {
    PlaceAnswerBox(d);
  } else if (d.name == "objeto") {
    ShowObject(d);
  } else if (d.name == "fig") {
    ShowPicture(d);
  } else if (d.name == "$") {
    return RegisterValue(d[1], /*as_amount=*/true);
  } else {
    // Any other name is read as a register reference.
    return RegisterValue(d.name, /*as_amount=*/false);
  }
  return "";
}

// A register's value, or as an amount followed by a space; empty when the
// reference names no register or the value is no number.
std::string TextBoxLayout::RegisterValue(const std::string& reference, bool as_amount) const {
  const Registers& registers = screen_.game.registers;
  const std::optional<int32_t> index = ReadInt(registers.NameAsIndex(reference));
  // A register index that is out of range yields nothing.
  if (!index || *index < 0 || *index >= static_cast<int64_t>(registers.Values().size())) return "";
  const std::string& value = registers.Value(*index);
  if (!as_amount) return value;
  const std::string_view number = TrimView(value);
  double amount = 0;
  // The whole trimmed value must read as a finite number. "1234.5", for example, is printed with
  // two decimals and grouped.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), amount);
  if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
      !std::isfinite(amount))
    return "";
  return FormatAmount(amount, LocaleThousandsSeparator()) + " ";
}

void TextBoxLayout::PlaceAnswerBox(const Directive& d) {
  Keyboard& keyboard = screen_.keyboard;
  ScreenSettings& settings = screen_.settings;
  keyboard.answer_register = ReadIntOr(d[1], 0);
  // The answer goes to register 0 by default, and the default after-answer script is the current
  // one.
  keyboard.after_answer = OrDefault(d[2], screen_.script.name);
  settings.input_x_offset = ReadIntOr(d[3], 0);
  settings.input_y_offset = ReadIntOr(d[4], 0);
  // The answer box is 300 by 30 unless given, and it is not scaled. Its offsets stay in the
  // settings for later runs.
  const int width = ReadIntOr(OrDefault(d[5], "300"), 300);
  const int height = ReadIntOr(OrDefault(d[6], "30"), 30);
  const Rect place{ClampCoordinate(int64_t{pen_x_} + settings.input_x_offset),
                   ClampCoordinate(line_top_ + settings.input_y_offset), width, height};
  // The place is relative to the viewer's box, at the pen plus the x offset.
  keyboard.PlaceAnswerBoxIn(*viewer_.box, place, ClampCoordinate(line_top_));
  // The pen moves past the box plus 2 pixels, so the rest of the line starts after it.
  pen_x_ = ClampCoordinate(int64_t{pen_x_} + width + settings.input_x_offset + 2);
  // The y offset also moves every line that follows.
  line_top_ += settings.input_y_offset;
}

// An object's picture as a link whose request is the object's name.
void TextBoxLayout::ShowObject(Directive d) {
  const GameState& game = screen_.game;
  std::string place = d[2];
  // These three names mean the current location, and an empty place shows nothing.
  if (place == "loc" || place == "@loc" || place == "@pos") place = game.current_location;
  if (place.empty()) return;
  const std::vector<std::string>& objects = game.objects;
  for (int object = 0; object < ObjectCount(objects); ++object) {
    if (RecordLine(objects, object, kObjectName) != d[1]) continue;
    const std::string& where = RecordLine(objects, object, kPlace);
    // With "dnt", the object's place must equal argument 3. The later arguments then shift down
    // one so they line up as they do for "fig".
    if (place == "dnt") {
      if (where != d[3]) continue;
      for (int i = 3; i < 9; ++i) d.args[i] = d.args[i + 1];
      d.args[9].clear();
    } else if (place != "xxx" && where != place) {
      continue;
    }
    // The first match becomes a picture link whose request is the object's name.
    d.args[1] = RecordLine(objects, object, kPicture);
    d.args[2] = RecordLine(objects, object, kObjectName);
    return ShowPicture(d);
  }
}

void TextBoxLayout::ShowPicture(const Directive& d) {
  // The picture drawn is whatever the staging image holds after this line.
  if (NamesLinkPicture(d[1])) screen_.LoadPicture(d[1], *screen_.controls.staging);
  const Bitmap& picture = screen_.controls.staging->Picture();
  // Empty is automatic, no number is 0; either is decided before scaling.
  auto position = [&](const std::string& value) {
    // An empty position means automatic (-1), and an unreadable one means 0.
    return value.empty() ? -1 : ReadIntOr(value, 0);
  };
  auto extent = [&](const std::string& value, int own, int box) {
    // An empty extent takes the picture's own size, and an unreadable one takes the request's box
    // size. Either is then scaled.
    return Scaled(value.empty() ? own : ReadInt(value).value_or(box));
  };
  const int given_x = position(d[3]), given_y = position(d[4]);
  const int width = extent(d[5], picture.Width(), request_.place.width);
  const int height = extent(d[6], picture.Height(), request_.place.height);
  const int64_t y = given_y < 0 ? line_top_ : Scaled(given_y);
  int64_t x = Scaled(given_x);
  if (given_x < 0) {
    const std::string& align = d[7];
    // An empty or "left" alignment puts the picture at the pen and reserves its width beside the
    // lines that follow. Empty reserves for one line and moves the line down, so a 50-high picture
    // with 18-high lines moves it by 32 and the text sits beside the picture's bottom.
    if (align.empty() || align == "left") {
      x = int64_t{left_margin_} + pen_x_;
      reserved_left_ = width;
      remaining_picture_ = align.empty() ? line_height_ - 1 : height;
      // In the line, the text goes on beside the picture's bottom edge.
      if (align.empty()) line_top_ += int64_t{height} - line_height_;
    } else if (align == "right") {
      x = int64_t{width_} - width - right_margin_;
      reserved_right_ = width;
      remaining_picture_ = height;
    } else if (align == "center") {
      // The picture is centred in the width left after the margins and pen, and the text goes on
      // below it.
      x = (width_ - (int64_t{width} + right_margin_ + left_margin_ + pen_x_)) / 2 + pen_x_ +
          left_margin_;
      line_top_ += height;
    } else {
      x = Scaled(-1);
    }
  }
  const Rect place{ClampCoordinate(x), ClampCoordinate(y), width, height};
  if (height_ < place.Bottom()) Grow(place.Bottom() + line_height_ - height_);
  drawings_.push_back({Drawing::Kind::kPicture, place, "", font_, 1, picture});
  // Only a picture given a request becomes an area. Its text is the picture name that ContentUp
  // redraws, with the pressed picture from argument 8 and the sound from argument 9.
  if (!d[2].empty()) {
    Area area;
    area.text = d[1];
    area.request = d[2];
    area.pressed = d[8];
    area.sound = d[9];
    area.x = place.left;
    area.y = place.top;
    area.width = width;
    area.height = height;
    area.cursor = kLinkCursor;
    screen_.pointer.state.areas.Add(AreaGroup::TextBox, std::move(area));
  }
  pen_x_ = 0;
}

// The box's colour, then every drawing in order; texts and lines in one
// paint session between pictures.
void TextBoxLayout::Paint(Bitmap& content) const {
  // The bitmap is at least 1 by 1 and clamped to the largest picture size.
  const PictureSize size = ClampPictureSize(std::max(width_, 1), std::max<int64_t>(height_, 1));
  content.AllocateUninitialized(size.width, size.height);
  content.Fill(viewer_.BoxColour());
  auto painter = std::make_unique<Bitmap::Painter>(content);
  for (const Drawing& d : drawings_) {
    switch (d.kind) {
      case Drawing::Kind::kText:
        painter->DrawText(d.place.left, d.place.top, d.text, d.font);
        break;
      case Drawing::Kind::kLine:
        painter->DrawLine(d.place.left, d.place.top, d.place.width, d.place.height, d.font.color,
                          d.pen);
        break;
      case Drawing::Kind::kPicture:
        // Each picture is drawn with no painter open, and the text after it goes to a fresh
        // painter, so everything lands in the order recorded.
        painter.reset();
        content.StretchDrawKeyed(d.picture, d.place);
        painter = std::make_unique<Bitmap::Painter>(content);
        break;
    }
  }
}

}  // namespace

void RenderTextBox(Screen& screen, ScrollViewer& viewer, const TextBoxText& text) {
  TextBoxLayout(screen, viewer, text).Run();
}

std::string FormatAmount(double value, const std::string& separator) {
  // The largest double prints 309 digits before the point, so 400 bytes hold any finite value with
  // its sign and two decimals.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return GroupThousands(buffer, separator);
}

}  // namespace velora
