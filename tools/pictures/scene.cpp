// Two mock screens composed from the files just written, for the contact
// sheet only: a cave in play with the head-up display, and the main menu.
// They show the pictures together as a player sees them: earth tiled from its
// quarters, gloop joined, tints applied as the game applies them.
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "output.h"

namespace art {
namespace {

// Loads each PNG once and keeps it until this object goes, so the pointers handed out are
// borrowed: callers must neither destroy them nor use them after the TFiles is gone.
class TFiles {
 public:
  explicit TFiles(const std::string& dir) : dir_(dir) {}
  ~TFiles() {
    for (auto& [name, surface] : surfaces_) cairo_surface_destroy(surface);
  }
  cairo_surface_t* Get(const std::string& name) {
    auto it = surfaces_.find(name);
    if (it != surfaces_.end()) return it->second;
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer, so the status has to be checked before the surface is cached.
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir_ + name).c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("no " + name);
    return surfaces_[name] = s;
  }

 private:
  std::string dir_;
  std::map<std::string, cairo_surface_t*> surfaces_;
};

// Draws a frame of a sheet with its top-left at (x, y), scaled, tinted by
// `tint` (multiplied, as the game tints) at alpha `alpha`.
void Frame(cairo_t* cr, cairo_surface_t* sheet, int cw, int ch, int frame, double x, double y,
           double sx = 1, double sy = 1, TColour tint = {1, 1, 1, 1}, double alpha = 1) {
  // Frames are numbered row by row, with the column count taken from the image width. In a sheet 8
  // cells wide, frame 19 is column 3 of row 2, so a 64-pixel sheet is shifted by (-192, -128).
  const int columns = cairo_image_surface_get_width(sheet) / cw;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, sx, sy);
  // The clip is set after scaling, so it is in sheet pixels and stretches with the cell; without
  // it the neighbouring cells would be painted too.
  cairo_rectangle(cr, 0, 0, cw, ch);
  cairo_clip(cr);
  // The tint is applied inside a group, so it multiplies the frame alone and not what is already
  // on the screen. Popping the group also brings back the normal operator.
  cairo_push_group(cr);
  cairo_set_source_surface(cr, sheet, -(frame % columns) * cw, -(frame / columns) * ch);
  cairo_paint(cr);
  if (tint.r < 1 || tint.g < 1 || tint.b < 1) {
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
    cairo_paint(cr);
    // Multiplying by an opaque colour also fills the transparent parts of the cell with the tint.
    // Keeping only what the sheet's own alpha covers cuts the frame's shape out again.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, sheet, -(frame % columns) * cw, -(frame / columns) * ch);
    cairo_paint(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// Covers a w by h area with copies of one frame, shifted by (ox, oy). fmod keeps the sign of the
// offset, so starting one tile earlier closes the gap a positive offset would leave: with
// 256-pixel tiles, 40 starts at -216 and -40 starts at -296.
void Tiled(cairo_t* cr, cairo_surface_t* image, int cw, int ch, int frame, int w, int h, double ox,
           double oy) {
  for (double y = std::fmod(oy, ch) - ch; y < h; y += ch)
    for (double x = std::fmod(ox, cw) - cw; x < w; x += cw) Frame(cr, image, cw, ch, frame, x, y);
}

// Text in one of the bitmap fonts, advancing by measured glyph widths.
class TFont {
 public:
  // Glyph g stands for character 32 + g, in rows of 16 cells. The blank glyph 0 has no pixels to
  // measure, so its width is given as `space`.
  TFont(cairo_surface_t* sheet, int cell, int glyphs, int space)
      : sheet_(sheet), cell_(cell), widths_(glyphs) {
    // Pending drawing must be flushed before the pixels are read directly. Each pixel is a 32-bit
    // word with alpha in the top byte, and the stride is in bytes, hence the division by 4.
    cairo_surface_flush(sheet);
    const uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(sheet));
    const int stride = cairo_image_surface_get_stride(sheet) / 4, columns = 16;
    // Searches each cell from its right edge for the first column holding a visible pixel. The
    // break leaves only the inner loop; the width, now nonzero, ends the column loop. A glyph with
    // no pixels keeps width 0.
    for (int g = 1; g < glyphs; ++g)
      for (int x = cell - 1; x >= 0 && !widths_[g]; --x)
        for (int y = 0; y < cell; ++y)
          if (px[size_t(g / columns * cell + y) * stride + g % columns * cell + x] >> 24) {
            widths_[g] = x + 1;
            break;
          }
    widths_[0] = space;
  }
  // Characters must lie within the font's range, as the index is not checked: 95 glyphs run from
  // space to '~', 59 only to 'Z', which leaves out lower case.
  int Width(const std::string& s) const {
    int w = 0;
    for (char c : s) w += widths_[c - 32];
    return w;
  }
  // With `centre`, (x, y) is the middle of the text, taking half the cell height and not the
  // height of the letters; otherwise it is the top-left corner. Callers' terms such as + 12 or +
  // 16 are half a cell, turning a top edge into a middle.
  void Draw(cairo_t* cr, const std::string& s, double x, double y, TColour tint, bool centre) {
    if (centre) x -= Width(s) / 2, y -= cell_ / 2;
    for (char c : s) {
      Frame(cr, sheet_, cell_, cell_, c - 32, x, y, 1, 1, tint);
      x += widths_[c - 32];
    }
  }

 private:
  cairo_surface_t* sheet_;
  int cell_;
  std::vector<int> widths_;
};

// Each style is nine 16-pixel cells, a 3 by 3 block in reading order. Corners keep their size and
// the edges and middle stretch, so a width of 256 scales the top edge by 14. The pieces do not
// overlap, so a translucent border has no darker seams. Both w and h must exceed 32, since cairo
// rejects a scale of zero.
void Border(cairo_t* cr, cairo_surface_t* borders, double x, double y, double w, double h,
            int style, bool fill, TColour tint, double alpha) {
  const int s = 9 * style;
  Frame(cr, borders, 16, 16, s, x, y, 1, 1, tint, alpha);
  Frame(cr, borders, 16, 16, s + 2, x + w - 16, y, 1, 1, tint, alpha);
  Frame(cr, borders, 16, 16, s + 6, x, y + h - 16, 1, 1, tint, alpha);
  Frame(cr, borders, 16, 16, s + 8, x + w - 16, y + h - 16, 1, 1, tint, alpha);
  Frame(cr, borders, 16, 16, s + 1, x + 16, y, (w - 32) / 16, 1, tint, alpha);
  Frame(cr, borders, 16, 16, s + 7, x + 16, y + h - 16, (w - 32) / 16, 1, tint, alpha);
  Frame(cr, borders, 16, 16, s + 3, x, y + 16, 1, (h - 32) / 16, tint, alpha);
  Frame(cr, borders, 16, 16, s + 5, x + w - 16, y + 16, 1, (h - 32) / 16, tint, alpha);
  if (fill)
    Frame(cr, borders, 16, 16, s + 4, x + 16, y + 16, (w - 32) / 16, (h - 32) / 16, tint, alpha);
}

// Uses the same nine-piece order with 128-pixel cells, but leaves out middle piece 4 so that the
// scene stays visible. At 1024 by 768 the edges stretch by 6 and 4.
void GameBorder(cairo_t* cr, TFiles& f, int W, int H) {
  cairo_surface_t* b = f.Get("gameBorder.png");
  Frame(cr, b, 128, 128, 0, 0, 0), Frame(cr, b, 128, 128, 2, W - 128, 0);
  Frame(cr, b, 128, 128, 6, 0, H - 128), Frame(cr, b, 128, 128, 8, W - 128, H - 128);
  Frame(cr, b, 128, 128, 1, 128, 0, (W - 256) / 128.0, 1);
  Frame(cr, b, 128, 128, 7, 128, H - 128, (W - 256) / 128.0, 1);
  Frame(cr, b, 128, 128, 3, 0, 128, 1, (H - 256) / 128.0);
  Frame(cr, b, 128, 128, 5, W - 128, 128, 1, (H - 256) / 128.0);
}

// The cave: '#' granite, '=' steel, '/' and '\' slopes, 'o' dome, '.' earth,
// '*' gem, 'O' boulder, 'g' gloop, 'K' key, 'S' safe, 'E' exit, 'T'
// transporter, 'H' heart, 'W' ice, ' ' empty.
const char* CAVE[] = {
    "################", "#....*...OO....#", "#.##..  .O.*...#", "#.#*.   ..\\o/..#",
    "#...  ggg  ....#", "#..*  gg   .WW.#", "#.... g  K ....#", "#==.  H    .S..#",
    "#.*..  T  ....E#", "################",
};

// Tells which neighbours earth joins without an edge. Gems, boulders, gloop, ice and empty cells
// are not among them, so earth beside those shows a border.
bool Solid(char c) {
  return c == '.' || c == '#' || c == '=' || c == '\\' || c == '/' || c == 'o' || c == 'S' ||
         c == 'E';
}

// Paints from back to front: backdrop, cells, creatures and effects, dust, display, and the screen
// border last. Moving a step changes what covers what.
void CaveScene(const TOutput& out, TFiles& f) {
  const int W = 1024, H = 768;
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(screen);
  const int rows = 10, cols = 16;
  auto at = [&](int x, int y) {
    return (x < 0 || y < 0 || x >= cols || y >= rows) ? '#' : CAVE[y][x];
  };
  const double ox = 0, oy = 64;  // top-left of cell (0, 0) on the screen
  Tiled(cr, f.Get("backgrounds.png"), 256, 256, 0, W, H, -40, -20);
  cairo_surface_t* tiles = f.Get("map64.png");
  cairo_surface_t* earth = f.Get("earth.png");
  cairo_surface_t* gloop = f.Get("gloop.png");
  cairo_surface_t* anim = f.Get("mapAnim.png");
  // Indexed by quarter (top-left, top-right, bottom-left, bottom-right), then by the neighbour
  // case p worked out below.
  static const int EARTH[4][7] = {{7, 33, 31, 23, 11, 35, 21},
                                  {10, 32, 34, 18, 6, 30, 20},
                                  {25, 3, 1, 17, 29, 5, 15},
                                  {28, 2, 4, 12, 24, 0, 14}};
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      const char c = at(x, y);
      const double px = ox + x * 64, py = oy + y * 64;
      if (c == '.') {
        for (int q = 0; q < 4; ++q) {
          // Each quarter looks only at the three cells touching its own corner: one above or
          // below, one beside, one diagonal.
          const int dx = q % 2 ? 1 : -1, dy = q / 2 ? 1 : -1;
          const int v = Solid(at(x, y + dy)), h = Solid(at(x + dx, y)),
                    d = Solid(at(x + dx, y + dy));
          // Case 0 has both sides open, 1 and 2 only the side neighbour solid, 3 and 4 only the
          // vertical one, 5 and 6 both; the higher of each pair means the diagonal is solid too.
          // In cell (4, 1) the top-right quarter has granite above and diagonally but a gem beside
          // it, giving case 4 and frame 6.
          const int p = !v && !h ? 0 : !v ? (d ? 2 : 1) : !h ? (d ? 4 : 3) : (d ? 6 : 5);
          Frame(cr, earth, 32, 32, EARTH[q][p], px + (q % 2) * 32, py + (q / 2) * 32);
        }
      } else if (c == 'g') {
        auto j = [&](int gx, int gy) { return at(gx, gy) == 'g'; };
        static const int G[4][5] = {
            {0, 9, 8, 5, 1}, {0, 10, 6, 5, 2}, {0, 12, 8, 7, 4}, {0, 11, 6, 7, 3}};
        for (int q = 0; q < 4; ++q) {
          const int dx = q % 2 ? 1 : -1, dy = q / 2 ? 1 : -1;
          const bool v = j(x, y + dy), h = j(x + dx, y), d = j(x + dx, y + dy);
          // Here the diagonal matters only when both sides join. The bottom-right quarter of cell
          // (7, 4) has gloop below and beside it but none diagonally, so it takes case 1, frame
          // 11.
          const int p = v && h ? (d ? 0 : 1) : v ? 2 : h ? 3 : 4;
          Frame(cr, gloop, 32, 32, G[q][p], px + (q % 2) * 32, py + (q / 2) * 32, 1, 1,
                {1, 1, 1, 1}, 0.8);
        }
        Frame(cr, anim, 64, 64, 3, px, py, 1, 1, {1, 1, 1, 1}, 0.8);
      } else {
        // Characters missing from this table draw nothing here: a space leaves the backdrop
        // showing, while gems and boulders are handled below.
        std::map<char, int> frames = {{'#', 46},  {'=', 110}, {'\\', 47}, {'/', 48},
                                      {'o', 55},  {'K', 9},   {'S', 5},   {'E', 24},
                                      {'W', 130}, {'T', 15},  {'H', 28}};
        if (frames.count(c)) Frame(cr, tiles, 64, 64, frames[c], px, py);
        if (c == 'T') Frame(cr, anim, 64, 64, 26, px, py);
        if (c == '*') {
          Frame(cr, f.Get("gems.png"), 64, 64, (x + y) % 6, px, py);
          if (x == 3) Frame(cr, f.Get("shimmer.png"), 64, 64, 9, px, py);
        }
        // The comma joins the two calls into one statement, so the overlay also depends on this
        // if.
        if (c == 'O')
          Frame(cr, tiles, 64, 64, 2, px, py),
              Frame(cr, tiles, 64, 64, 173, px, py, 1, 1, {1, 1, 1, 1}, 0.9);
      }
    }
  // Creatures, the player with a bubble, effects.
  Frame(cr, f.Get("nasties.png"), 64, 64, 8, ox + 9 * 64, oy + 4 * 64);
  Frame(cr, f.Get("nasties.png"), 64, 64, 40, ox + 4 * 64, oy + 2 * 64, 1, 1, {1, 1, 1, 1}, 0.8);
  Frame(cr, f.Get("nubb.png"), 64, 64, 19, ox + 7 * 64, oy + 5 * 64);
  Frame(cr, f.Get("bubbles.png"), 64, 64, 1, ox + 7 * 64 + 32, oy + 4 * 64);
  // At double size the frame covers 128 pixels, so starting 32 pixels up and left keeps it centred
  // on cell (2, 6).
  Frame(cr, f.Get("explosion.png"), 64, 64, 3, ox + 2 * 64 - 32, oy + 6 * 64 - 32, 2, 2,
        {0.4, 1, 0.4, 1}, 0.8);
  Frame(cr, f.Get("scores.png"), 64, 64, 1, ox + 5 * 64, oy + 7 * 64);
  for (int i = 0; i < 8; ++i) {
    // Angle 0 points straight up and the angles run clockwise, placing eight copies on a circle of
    // radius 40 around cell (5, 7).
    const double a = i * M_PI / 4;
    Frame(cr, tiles, 64, 64, 174, ox + 5 * 64 + 40 * std::sin(a), oy + 7 * 64 - 40 * std::cos(a));
  }
  Tiled(cr, f.Get("dust.png"), 512, 512, 0, W, H, -50, -70);
  // Head-up display and task counters.
  cairo_surface_t* borders = f.Get("borders.png");
  TFont main(f.Get("fontMain.png"), 24, 95, 8), rock(f.Get("fontRock.png"), 32, 59, 10);
  const int cx = W / 2, cy = H / 2, o = 16;
  const TColour blue = Hex(0x8080ff), green = Hex(0x40c040);
  // The side panels mirror each other: each is 80 wide, with its middle 184 from the screen's
  // centre, which is where their captions are drawn.
  Border(cr, borders, cx - 128, o, 256, 64, 3, true, blue, 0.6);
  Border(cr, borders, cx - 224, o, 80, 64, 3, true, blue, 0.6);
  Border(cr, borders, cx + 144, o, 80, 64, 3, true, blue, 0.6);
  Border(cr, borders, o, cy - 152, 64, 304, 3, true, green, 0.6);
  Border(cr, borders, W - 64 - o, cy - 152, 64, 304, 3, true, green, 0.6);
  main.Draw(cr, "Score", cx, o + 6 + 12, Hex(0xc0ffff), true);
  main.Draw(cr, "Level", cx - 184, o + 18, Hex(0xc0ffff), true);
  main.Draw(cr, "Lives", cx + 184, o + 18, Hex(0xc0ffff), true);
  rock.Draw(cr, "12,450", cx, o + 26 + 16, {1, 1, 1, 1}, true);
  rock.Draw(cr, "3", cx - 184, o + 40, {1, 1, 1, 1}, true);
  rock.Draw(cr, "5", cx + 184, o + 40, {1, 1, 1, 1}, true);
  main.Draw(cr, "Time", o + 32, cy - 134, Hex(0xffff80), true);
  main.Draw(cr, "Level", W - 32 - o, cy - 134, Hex(0xffff80), true);
  main.Draw(cr, "1:45", o + 32, cy + 136, {1, 1, 1, 1}, true);
  main.Draw(cr, "6", W - 32 - o, cy + 136, {1, 1, 1, 1}, true);
  cairo_surface_t* bar = f.Get("bar.png");
  for (int side = 0; side < 2; ++side) {
    const double bx = side ? W - 32 - o : o + 32, fill = side ? 150 : 190;
    Frame(cr, bar, 48, 8, 2, bx - 24, cy + 120), Frame(cr, bar, 48, 8, 0, bx - 24, cy - 128);
    // The column between the caps is 240 pixels, or 30 pieces of 8. A fill of 190 stretches the
    // tinted piece 23.75 times, up to cy - 70, and the untinted piece below takes the other 6.25
    // from the top. `fill` is a double so that these fractions survive.
    Frame(cr, bar, 48, 8, 1, bx - 24, cy + 120 - fill, 1, fill / 8,
          side ? Hex(0x0000ff) : Hex(0xff0000));
    Frame(cr, bar, 48, 8, 1, bx - 24, cy - 120, 1, 30 - fill / 8);
  }
  cairo_surface_t* icons = f.Get("gameIcons.png");
  for (int i = 0; i < 6; ++i) {
    const double x = cx - 200 + i * 80;
    Frame(cr, icons, 64, 64, 6, x - 32, H - 80, 1, 1, Hex(0xff4040), 0.6);
    Frame(cr, icons, 64, 64, i, x - 32, H - 80);
    main.Draw(cr, std::to_string(i * 3 + 1), x, H - 80 + 36 + 12, {1, 1, 1, 1}, true);
  }
  GameBorder(cr, f, W, H);
  cairo_destroy(cr);
  cairo_surface_write_to_png(screen, (out.contactDir + "scene-play.png").c_str());
  cairo_surface_destroy(screen);
}

// The half-black layer goes on straight after the backdrop, so it dims that alone and leaves the
// border, logos and menu at full brightness.
void MenuScene(const TOutput& out, TFiles& f) {
  const int W = 1024, H = 768;
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(screen);
  Tiled(cr, f.Get("backgrounds.png"), 256, 256, 2, W, H, 0, 0);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);  // the dimmed demo behind the menus
  cairo_paint(cr);
  GameBorder(cr, f, W, H);
  Frame(cr, f.Get("gameLogo.png"), 560, 112, 0, (W - 560) / 2, 16);
  Frame(cr, f.Get("kvnLogo.png"), 224, 56, 0, W - 16 - 224, H - 16 - 56);
  cairo_surface_t* borders = f.Get("borders.png");
  TFont main(f.Get("fontMain.png"), 24, 95, 8), large(f.Get("fontLargeRock.png"), 64, 59, 20);
  const char* items[] = {"Play Game", "Preferences", "Hall of Fame", "Extras", "Exit"};
  // The height 232 is five rows of 40 at a spacing of 48: 4 * 48 + 40. Changing the number of
  // items means changing it here and in the panel below.
  const int width = 200, x = (W - width) / 2, y = (H - 232) / 2 + 40;
  Border(cr, borders, x - 16, y - 16, width + 32, 232 + 32, 1, true, Hex(0xff8080), 0.8);
  for (int i = 0; i < 5; ++i) {
    Border(cr, borders, x, y + i * 48, width, 40, 2, true, i == 1 ? Hex(0x32c864) : Hex(0x646496),
           1);
    main.Draw(cr, items[i], x + width / 2, y + i * 48 + 20, {1, 1, 1, 1}, true);
  }
  main.Draw(cr, "Change the game's settings", 16 + 200, H - 40 + 12, {1, 1, 1, 1}, true);
  large.Draw(cr, "WELCOME NUBB", W / 2, 190, {1, 1, 0, 1}, true);
  cairo_surface_t* gui = f.Get("guiButtons.png");
  Frame(cr, gui, 24, 24, 3, 300, 600, 1, 1, Hex(0x646496));
  // Eight times 24 pixels fills 324 to 516 exactly, meeting the end pieces on both sides.
  Frame(cr, gui, 24, 24, 5, 324, 600, 8, 1, Hex(0x32c864));
  Frame(cr, gui, 24, 24, 1, 516, 600, 1, 1, Hex(0x646496));
  Frame(cr, gui, 24, 24, 11, 300, 600), Frame(cr, gui, 24, 24, 9, 516, 600);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 336, 611, 168, 2);
  cairo_fill(cr);
  Frame(cr, gui, 24, 24, 12, 400, 600);
  Frame(cr, gui, 24, 24, 6, 560, 600, 1, 1, Hex(0x646496)), Frame(cr, gui, 24, 24, 7, 560, 600);
  cairo_destroy(cr);
  cairo_surface_write_to_png(screen, (out.contactDir + "scene-menu.png").c_str());
  cairo_surface_destroy(screen);
}

}  // namespace

// Reads the pictures back from disk, so it must run after the steps that write them; a missing one
// throws. Both scenes share one cache, so sheets used twice are loaded once.
void MakeScenes(const TOutput& out) {
  TFiles files(out.gfxDir);
  CaveScene(out, files);
  MenuScene(out, files);
}

}  // namespace art
