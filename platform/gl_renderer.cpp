#include "platform/gl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "platform/letterbox.h"

namespace plat {

namespace {

// Framebuffer objects are core only from 3.0; a 2.1 context has them as an
// extension under the same names with or without the EXT suffix.
PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

// Each opened context gets a new generation; image textures remember theirs
// and are deleted with the image only while that context is still the live
// one (otherwise they went with the context).
uint32_t nextGeneration = 0;
uint32_t liveGeneration = 0;

struct TImageTextures {
  uint32_t generation = 0;
  std::vector<GLuint> ids;  // per frame, 0 until first drawn

  TImageTextures() = default;
  TImageTextures(const TImageTextures&) = delete;
  TImageTextures& operator=(const TImageTextures&) = delete;
  ~TImageTextures() {
    if (generation == liveGeneration && !ids.empty())
      glDeleteTextures(GLsizei(ids.size()), ids.data());
  }
};

bool ContextVersionAtLeast(int major, int minor) {
  const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int haveMajor = 0, haveMinor = 0;
  if (!text || std::sscanf(text, "%d.%d", &haveMajor, &haveMinor) != 2) return false;
  return haveMajor > major || (haveMajor == major && haveMinor >= minor);
}

bool CoreFramebuffers() {
  return ContextVersionAtLeast(3, 0) || SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object");
}

template <typename T>
T Lookup(const char* name) {
  return reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
}

bool LoadFramebufferFunctions() {
  if (CoreFramebuffers()) {
    genFramebuffers = Lookup<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    deleteFramebuffers = Lookup<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    bindFramebuffer = Lookup<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    framebufferTexture2D = Lookup<PFNGLFRAMEBUFFERTEXTURE2DPROC>("glFramebufferTexture2D");
    checkFramebufferStatus = Lookup<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
  } else if (SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object")) {
    genFramebuffers = Lookup<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffersEXT");
    deleteFramebuffers = Lookup<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffersEXT");
    bindFramebuffer = Lookup<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebufferEXT");
    framebufferTexture2D = Lookup<PFNGLFRAMEBUFFERTEXTURE2DPROC>("glFramebufferTexture2DEXT");
    checkFramebufferStatus = Lookup<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatusEXT");
  } else {
    return false;
  }
  return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D &&
         checkFramebufferStatus;
}

uint8_t Channel(int value) {
  return uint8_t(std::clamp(value, 0, 255));
}

void StateColour(const TDrawState& state, uint8_t (&rgba)[4]) {
  rgba[0] = Channel(state.red);
  rgba[1] = Channel(state.green);
  rgba[2] = Channel(state.blue);
  rgba[3] = uint8_t(std::lround(std::clamp(state.alpha, 0.0f, 1.0f) * 255.0f));
}

void SetProjection(int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, height, 0, -1, 1);  // y grows downwards, as on the screen
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void ApplyBlend(int blend) {
  switch (blend) {
    case SOLIDBLEND:
      glDisable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      break;
    case MASKBLEND:
      glDisable(GL_BLEND);
      glEnable(GL_ALPHA_TEST);
      break;
    case LIGHTBLEND:
      glEnable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case SHADEBLEND:
      glEnable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      break;
    default:  // ALPHABLEND
      glEnable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

}  // namespace

bool TGlRenderer::ContextUsable() {
  if (!ContextVersionAtLeast(2, 1)) return false;
  return CoreFramebuffers() || SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object");
}

bool TGlRenderer::Open(int width, int height) {
  Close();
  if (width <= 0 || height <= 0 || !LoadFramebufferFunctions()) return false;
  open_ = true;
  width_ = width;
  height_ = height;
  generation_ = ++nextGeneration;
  liveGeneration = generation_;

  glGenTextures(1, &frameTexture_);
  glBindTexture(GL_TEXTURE_2D, frameTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
               nullptr);
  genFramebuffers(1, &framebuffer_);
  bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
  if (checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Close();
    return false;
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_DITHER);  // colours land exactly as asked
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glAlphaFunc(GL_GEQUAL, 0.5f);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);

  BindFrame();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  batch_ = TBatchKey{};
  return true;
}

void TGlRenderer::Close() {
  if (!open_) return;
  vertices_.clear();
  batchImage_.reset();
  // Image textures of this context are freed with the context itself.
  if (liveGeneration == generation_) liveGeneration = 0;
  if (framebuffer_) {
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteFramebuffers(1, &framebuffer_);
  }
  if (frameTexture_) glDeleteTextures(1, &frameTexture_);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  framebuffer_ = frameTexture_ = fontTexture_ = 0;
  open_ = false;
}

void TGlRenderer::BindFrame() {
  bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  SetProjection(width_, height_);
  glEnable(GL_SCISSOR_TEST);
}

TGlRenderer::TBatchKey TGlRenderer::KeyFor(const TDrawState& state, GLuint texture,
                                           bool repeat) const {
  TBatchKey key;
  key.texture = texture;
  key.repeat = repeat;
  key.blend = state.blend;
  // The viewport clips and never moves anything.
  int x0 = std::max(0, state.viewX), y0 = std::max(0, state.viewY);
  int x1 = std::min(width_, state.viewX + state.viewW);
  int y1 = std::min(height_, state.viewY + state.viewH);
  key.clipX = x0;
  key.clipY = y0;
  key.clipW = std::max(0, x1 - x0);
  key.clipH = std::max(0, y1 - y0);
  return key;
}

void TGlRenderer::Begin(const TBatchKey& key) {
  if (!(key == batch_)) {
    Flush();
    batch_ = key;
  }
}

void TGlRenderer::Flush() {
  if (vertices_.empty()) return;
  ApplyBlend(batch_.blend);
  glScissor(batch_.clipX, height_ - batch_.clipY - batch_.clipH, batch_.clipW, batch_.clipH);
  if (batch_.texture) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, batch_.texture);
    GLint wrap = batch_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  const GLsizei stride = sizeof(TVertex);
  glVertexPointer(2, GL_FLOAT, stride, &vertices_[0].x);
  glTexCoordPointer(2, GL_FLOAT, stride, &vertices_[0].u);
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, vertices_[0].rgba);
  glDrawArrays(GL_QUADS, 0, GLsizei(vertices_.size()));
  vertices_.clear();
  batchImage_.reset();
}

void TGlRenderer::Quad(const TCorner (&corners)[4], float u0, float v0, float u1, float v1,
                       const uint8_t (&rgba)[4]) {
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    TVertex vertex{corners[i].x, corners[i].y, us[i], vs[i], {rgba[0], rgba[1], rgba[2], rgba[3]}};
    vertices_.push_back(vertex);
  }
}

void TGlRenderer::PlacedQuad(const TDrawState& state, float anchorX, float anchorY, float lx,
                             float ly, float w, float h, float u0, float v0, float u1, float v1) {
  // Scale, then rotate clockwise on screen (y grows downwards), round the anchor.
  const double radians = double(state.rotation) * std::numbers::pi / 180.0;
  const float c = float(std::cos(radians)), s = float(std::sin(radians));
  auto place = [&](float px, float py) {
    float sx = px * state.scaleX, sy = py * state.scaleY;
    return TCorner{anchorX + sx * c - sy * s, anchorY + sx * s + sy * c};
  };
  const TCorner corners[4] = {place(lx, ly), place(lx + w, ly), place(lx + w, ly + h),
                              place(lx, ly + h)};
  uint8_t rgba[4];
  StateColour(state, rgba);
  Quad(corners, u0, v0, u1, v1, rgba);
}

void TGlRenderer::Draw(const TDrawCall& call) {
  if (!open_) return;
  switch (call.kind) {
    case DrawKind::Cls:
      Clear(call);
      break;
    case DrawKind::Image:
      DrawImage(call);
      break;
    case DrawKind::TiledImage:
      DrawTiled(call);
      break;
    case DrawKind::Rect:
      DrawRect(call);
      break;
    case DrawKind::Line:
      DrawLine(call);
      break;
    case DrawKind::Text:
      DrawText(call);
      break;
  }
}

void TGlRenderer::Clear(const TDrawCall& call) {
  Flush();
  TBatchKey clip = KeyFor(call.state, 0, false);
  if (clip.clipW <= 0 || clip.clipH <= 0) return;
  glScissor(clip.clipX, height_ - clip.clipY - clip.clipH, clip.clipW, clip.clipH);
  glClearColor(Channel(call.clsRed) / 255.0f, Channel(call.clsGreen) / 255.0f,
               Channel(call.clsBlue) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

GLuint TGlRenderer::FrameTexture(TImage& image, int frame) {
  if (!image.backendData || image.backendGeneration != generation_) {
    auto fresh = std::make_shared<TImageTextures>();
    fresh->generation = generation_;
    image.backendData = fresh;
    image.backendGeneration = generation_;
  }
  auto* textures = static_cast<TImageTextures*>(image.backendData.get());
  if (textures->ids.size() < image.frames.size()) textures->ids.resize(image.frames.size(), 0);
  GLuint& id = textures->ids[size_t(frame)];
  if (id) return id;

  const bool filtered = image.flags & FILTEREDIMAGE;
  const bool mipmapped = image.flags & MIPMAPPEDIMAGE;
  const GLint magnify = filtered ? GL_LINEAR : GL_NEAREST;
  GLint minify = magnify;
  if (mipmapped) minify = filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  // 0xAARRGGBB words are BGRA bytes on a little-endian machine; the packed
  // type reads them as words on any machine.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, image.frames[size_t(frame)].data());
  return id;
}

GLuint TGlRenderer::FontTexture() {
  if (fontTexture_) return fontTexture_;
  // The font's frames side by side in one texture, so a line of text is one
  // run of quads.
  const TImage& font = *BuiltinFontImage();
  const int cells = font.FrameCount();
  const int sheetW = cells * font.width;
  std::vector<uint32_t> sheet(size_t(sheetW) * font.height, 0);
  for (int cell = 0; cell < cells; ++cell)
    for (int y = 0; y < font.height; ++y)
      for (int x = 0; x < font.width; ++x)
        sheet[size_t(y) * sheetW + cell * font.width + x] = font.Pixel(cell, x, y);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sheetW, font.height, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, sheet.data());
  return fontTexture_;
}

void TGlRenderer::DrawImage(const TDrawCall& call) {
  TImage& image = *call.image;
  if (call.frame < 0 || call.frame >= image.FrameCount() || image.width <= 0 || image.height <= 0)
    return;
  const TDrawState& state = call.state;
  TBatchKey key = KeyFor(state, FrameTexture(image, call.frame), false);
  if (key.clipW <= 0 || key.clipH <= 0) return;
  Begin(key);
  batchImage_ = call.image;  // keeps the texture alive until the run is drawn
  PlacedQuad(state, call.x + state.originX, call.y + state.originY, -image.handleX, -image.handleY,
             float(image.width), float(image.height), 0, 0, 1, 1);
}

void TGlRenderer::DrawTiled(const TDrawCall& call) {
  TImage& image = *call.image;
  if (call.frame < 0 || call.frame >= image.FrameCount() || image.width <= 0 || image.height <= 0)
    return;
  const TDrawState& state = call.state;
  TBatchKey key = KeyFor(state, FrameTexture(image, call.frame), true);
  if (key.clipW <= 0 || key.clipH <= 0) return;
  Begin(key);
  batchImage_ = call.image;
  // One quad over the clip; the texture repeats from the anchored tile.
  const float left = call.x + state.originX - image.handleX;
  const float top = call.y + state.originY - image.handleY;
  const float x0 = float(key.clipX), y0 = float(key.clipY);
  const float x1 = x0 + float(key.clipW), y1 = y0 + float(key.clipH);
  const float w = float(image.width), h = float(image.height);
  const TCorner corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  uint8_t rgba[4];
  StateColour(state, rgba);
  Quad(corners, (x0 - left) / w, (y0 - top) / h, (x1 - left) / w, (y1 - top) / h, rgba);
}

void TGlRenderer::DrawRect(const TDrawCall& call) {
  const TDrawState& state = call.state;
  TBatchKey key = KeyFor(state, 0, false);
  const float w = call.x2, h = call.y2;
  if (key.clipW <= 0 || key.clipH <= 0 || w <= 0 || h <= 0) return;
  Begin(key);
  const float ax = call.x + state.originX, ay = call.y + state.originY;
  if (call.filled) {
    PlacedQuad(state, ax, ay, 0, 0, w, h, 0, 0, 0, 0);
    return;
  }
  // A one-pixel outline inside the box, each pixel covered once.
  PlacedQuad(state, ax, ay, 0, 0, w, 1, 0, 0, 0, 0);
  if (h > 1) PlacedQuad(state, ax, ay, 0, h - 1, w, 1, 0, 0, 0, 0);
  if (h > 2) {
    PlacedQuad(state, ax, ay, 0, 1, 1, h - 2, 0, 0, 0, 0);
    if (w > 1) PlacedQuad(state, ax, ay, w - 1, 1, 1, h - 2, 0, 0, 0, 0);
  }
}

void TGlRenderer::DrawLine(const TDrawCall& call) {
  const TDrawState& state = call.state;
  TBatchKey key = KeyFor(state, 0, false);
  if (key.clipW <= 0 || key.clipH <= 0) return;
  Begin(key);
  // The far end goes through the scale and rotation round the first point;
  // the line stays one pixel wide.
  const double radians = double(state.rotation) * std::numbers::pi / 180.0;
  const float c = float(std::cos(radians)), s = float(std::sin(radians));
  const float dx = (call.x2 - call.x) * state.scaleX, dy = (call.y2 - call.y) * state.scaleY;
  // Pixel centres of both ends; both end pixels are drawn.
  const float ax = call.x + state.originX + 0.5f, ay = call.y + state.originY + 0.5f;
  const float bx = ax + dx * c - dy * s, by = ay + dx * s + dy * c;
  const float length = std::hypot(bx - ax, by - ay);
  float ux = 1, uy = 0;
  if (length > 1e-4f) {
    ux = (bx - ax) / length;
    uy = (by - ay) / length;
  }
  // A band one pixel wide from half a pixel before the start to half a pixel
  // past the end.
  const float hx = ux * 0.5f, hy = uy * 0.5f;  // half a step along
  const float nx = -hy, ny = hx;               // half a step across
  const TCorner corners[4] = {{ax - hx + nx, ay - hy + ny},
                              {bx + hx + nx, by + hy + ny},
                              {bx + hx - nx, by + hy - ny},
                              {ax - hx - nx, ay - hy - ny}};
  uint8_t rgba[4];
  StateColour(state, rgba);
  Quad(corners, 0, 0, 0, 0, rgba);
}

void TGlRenderer::DrawText(const TDrawCall& call) {
  const TDrawState& state = call.state;
  const TImage& font = *BuiltinFontImage();
  const int cells = font.FrameCount();
  if (cells <= 0) return;
  TBatchKey key = KeyFor(state, FontTexture(), false);
  if (key.clipW <= 0 || key.clipH <= 0) return;
  Begin(key);
  const float ax = call.x + state.originX, ay = call.y + state.originY;
  const float cellU = 1.0f / float(cells);
  float pen = 0;
  for (unsigned char ch : call.text) {
    int cell = int(ch) - 32;
    if (cell >= 0 && cell < cells) {
      PlacedQuad(state, ax, ay, pen, 0, float(font.width), float(font.height), cell * cellU, 0,
                 (cell + 1) * cellU, 1);
    }
    pen += float(font.width);
  }
}

void TGlRenderer::PresentTo(int drawableW, int drawableH) {
  if (!open_) return;
  Flush();
  bindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableW, drawableH);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SetProjection(drawableW, drawableH);

  const TFitRect fit = FitRect(width_, height_, drawableW, drawableH);
  const bool same = fit.w == width_ && fit.h == height_;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, frameTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, same ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, same ? GL_NEAREST : GL_LINEAR);
  ApplyBlend(SOLIDBLEND);
  // The frame texture's first row is the bottom of the picture.
  const float x0 = float(fit.x), y0 = float(fit.y);
  const float x1 = x0 + float(fit.w), y1 = y0 + float(fit.h);
  const TCorner corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const uint8_t white[4] = {255, 255, 255, 255};
  Quad(corners, 0, 1, 1, 0, white);
  const GLsizei stride = sizeof(TVertex);
  glVertexPointer(2, GL_FLOAT, stride, &vertices_[0].x);
  glTexCoordPointer(2, GL_FLOAT, stride, &vertices_[0].u);
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, vertices_[0].rgba);
  glDrawArrays(GL_QUADS, 0, GLsizei(vertices_.size()));
  vertices_.clear();

  BindFrame();
  batch_ = TBatchKey{};
}

bool TGlRenderer::ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!open_) return false;
  Flush();
  std::vector<uint32_t> rows(size_t(width_) * height_);
  glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
  pixels.resize(rows.size());
  for (int y = 0; y < height_; ++y) {
    const uint32_t* from = &rows[size_t(height_ - 1 - y) * width_];
    uint32_t* to = &pixels[size_t(y) * width_];
    for (int x = 0; x < width_; ++x) to[x] = from[x] | 0xFF000000u;
  }
  width = width_;
  height = height_;
  return true;
}

}  // namespace plat
