#include "platform/gl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "platform/atlas.h"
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

// The blending a draw needs: an opaque source at full alpha covers what is
// there whether blended, masked or not, so it is drawn without either.
int EffectiveBlend(int blend, uint8_t alpha, bool opaque) {
  if (blend < SOLIDBLEND || blend > SHADEBLEND) blend = ALPHABLEND;
  if ((blend == ALPHABLEND || blend == MASKBLEND) && alpha == 255 && opaque) return SOLIDBLEND;
  return blend;
}

bool Whole(float value) {
  return value == std::floor(value);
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
  drawableW_ = width;
  drawableH_ = height;
  gl_ = TGlState{};
  filters_.clear();
  counts_ = lastCounts_ = TFrameCounts{};
  frameStarted_ = shown_ = false;
  OpenTextures();

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_DITHER);  // colours land exactly as asked
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glAlphaFunc(GL_GEQUAL, 0.5f);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  ApplyBlend(SOLIDBLEND);
  gl_.blend = SOLIDBLEND;
  runCount_ = 0;
  kinds_.clear();
  order_.Reset(width_, height_);
  return true;
}

void TGlRenderer::Close() {
  if (!open_) return;
  runs_.clear();
  runCount_ = 0;
  kinds_.clear();
  keep_.reset();
  if (framebuffer_) {
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteFramebuffers(1, &framebuffer_);
  }
  if (frameTexture_) glDeleteTextures(1, &frameTexture_);
  CloseTextures();
  framebuffer_ = frameTexture_ = 0;
  open_ = false;
}

void TGlRenderer::SetDrawableSize(int width, int height) {
  drawableW_ = width;
  drawableH_ = height;
}

// --- state ------------------------------------------------------------------

void TGlRenderer::BindTarget(GLuint framebuffer, int width, int height) {
  if (gl_.framebuffer != framebuffer) {
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl_.framebuffer = framebuffer;
    ++counts_.stateChanges;
  }
  if (gl_.viewW != width || gl_.viewH != height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);  // y grows downwards, as on the screen
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl_.viewW = width;
    gl_.viewH = height;
    ++counts_.stateChanges;
  }
}

void TGlRenderer::SetBlend(int blend) {
  if (gl_.blend == blend) return;
  ApplyBlend(blend);
  gl_.blend = blend;
  ++counts_.stateChanges;
}

void TGlRenderer::SetScissor(bool on, int x, int y, int w, int h) {
  if (on != gl_.scissor) {
    if (on) {
      glEnable(GL_SCISSOR_TEST);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    gl_.scissor = on;
    ++counts_.stateChanges;
  }
  if (!on || (gl_.scissorX == x && gl_.scissorY == y && gl_.scissorW == w && gl_.scissorH == h))
    return;
  glScissor(x, y, w, h);
  gl_.scissorX = x;
  gl_.scissorY = y;
  gl_.scissorW = w;
  gl_.scissorH = h;
  ++counts_.stateChanges;
}

void TGlRenderer::SetTexture(GLuint texture) {
  const bool on = texture != 0;
  if (on != gl_.texturing) {
    if (on) {
      glEnable(GL_TEXTURE_2D);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
    gl_.texturing = on;
    ++counts_.stateChanges;
  }
  if (on) BindTexture(texture);
}

void TGlRenderer::BindTexture(GLuint texture) {
  if (gl_.bound == texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  gl_.bound = texture;
  ++counts_.stateChanges;
}

// Sampling is a texture's own state: it changes only when a draw samples
// the texture differently from the draw before.
void TGlRenderer::SetFilter(GLuint texture, GLint minFilter, GLint magFilter) {
  auto& filter = filters_[texture];
  if (filter.first == minFilter && filter.second == magFilter) return;
  BindTexture(texture);
  if (filter.first != minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    ++counts_.stateChanges;
  }
  if (filter.second != magFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    ++counts_.stateChanges;
  }
  filter = {minFilter, magFilter};
}

void TGlRenderer::SetClearColour(int red, int green, int blue) {
  const uint32_t colour =
      uint32_t(Channel(red)) << 16 | uint32_t(Channel(green)) << 8 | Channel(blue);
  if (gl_.clearColour == colour) return;
  glClearColor(Channel(red) / 255.0f, Channel(green) / 255.0f, Channel(blue) / 255.0f, 1.0f);
  gl_.clearColour = colour;
  ++counts_.stateChanges;
}

// White at full alpha changes no texel: the texels are taken as they are,
// which the driver does with less work.
void TGlRenderer::SetTinted(bool tinted) {
  if (gl_.tinted == int(tinted)) return;
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, tinted ? GL_MODULATE : GL_REPLACE);
  gl_.tinted = tinted;
  ++counts_.stateChanges;
}

// --- frames -----------------------------------------------------------------

// The first draw of a frame picks where it goes: the back buffer when the
// drawable is the game's size, else the offscreen frame, made when first
// needed.
void TGlRenderer::StartFrame() {
  if (frameStarted_) return;
  frameStarted_ = true;
  shown_ = false;
  counts_ = TFrameCounts{};
  direct_ = drawableW_ == width_ && drawableH_ == height_;
  if (!direct_ && !framebuffer_) {
    frameTexture_ = NewTexture(GL_CLAMP_TO_EDGE, GL_NEAREST, GL_NEAREST, false);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    genFramebuffers(1, &framebuffer_);
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.framebuffer = framebuffer_;
    framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    // A frame that cannot be made leaves the window's own buffer to draw in.
    if (checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      bindFramebuffer(GL_FRAMEBUFFER, 0);
      gl_.framebuffer = 0;
      deleteFramebuffers(1, &framebuffer_);
      framebuffer_ = 0;
      direct_ = true;
    } else {
      SetScissor(false);
      SetClearColour(0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
  BindTarget(direct_ ? 0 : framebuffer_, width_, height_);
}

void TGlRenderer::Present() {
  if (!open_) return;
  StartFrame();
  DrawRuns();
  if (!direct_) {
    // The offscreen frame scaled into the window, the rest black.
    BindTarget(0, drawableW_, drawableH_);
    SetScissor(false);
    SetClearColour(0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ++counts_.drawCalls;
    const TFitRect fit = FitRect(width_, height_, drawableW_, drawableH_);
    const GLint filter = fit.w == width_ && fit.h == height_ ? GL_NEAREST : GL_LINEAR;
    SetTexture(frameTexture_);
    SetFilter(frameTexture_, filter, filter);
    SetBlend(SOLIDBLEND);
    // The frame texture's first row is the bottom of the picture.
    const float x0 = float(fit.x), y0 = float(fit.y);
    const float x1 = x0 + float(fit.w), y1 = y0 + float(fit.h);
    const std::vector<TVertex> quad = {{x0, y0, 0, 1, {255, 255, 255, 255}},
                                       {x1, y0, 1, 1, {255, 255, 255, 255}},
                                       {x1, y1, 1, 0, {255, 255, 255, 255}},
                                       {x0, y1, 0, 0, {255, 255, 255, 255}}};
    DrawQuads(quad);
  }
  lastCounts_ = counts_;
  frameStarted_ = false;
  shown_ = true;
  shownDirect_ = direct_;
}

bool TGlRenderer::ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!open_) return false;
  if (shown_ && shownDirect_) {
    // Presented straight from the back buffer, which keeps the frame
    // through the swap where the driver copies it to the window (Mesa's
    // software drivers do; the front buffer reads as black there).
    BindTarget(0, width_, height_);
    ReadPixels(pixels);
  } else {
    if (shown_) {
      BindTarget(framebuffer_, width_, height_);
    } else {
      StartFrame();
      DrawRuns();
    }
    ReadPixels(pixels);
  }
  width = width_;
  height = height_;
  return true;
}

bool TGlRenderer::ReadPixels(std::vector<uint32_t>& pixels) {
  std::vector<uint32_t> rows(size_t(width_) * height_);
  glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
  pixels.resize(rows.size());
  for (int y = 0; y < height_; ++y) {
    const uint32_t* from = &rows[size_t(height_ - 1 - y) * width_];
    uint32_t* to = &pixels[size_t(y) * width_];
    for (int x = 0; x < width_; ++x) to[x] = from[x] | 0xFF000000u;
  }
  return true;
}

// --- runs of quads ----------------------------------------------------------

TGlRenderer::TBatchKey TGlRenderer::KeyFor(const TDrawState& state, const TTexturedFrame* frame,
                                           bool plain) const {
  TBatchKey key;
  uint8_t rgba[4];
  StateColour(state, rgba);
  if (frame) {
    key.texture = frame->texture;
    // Drawn 1:1 on whole pixels, every pixel is one texel: sampled nearest.
    key.minFilter = plain ? GL_NEAREST : frame->smoothMin;
    key.magFilter = plain ? GL_NEAREST : frame->smoothMag;
    key.tinted = rgba[0] != 255 || rgba[1] != 255 || rgba[2] != 255 || rgba[3] != 255;
  }
  key.blend = EffectiveBlend(state.blend, rgba[3], !frame || frame->opaque);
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

TGlRenderer::TRun* TGlRenderer::RunFor(const TBatchKey& key, TBox& box) {
  box.x0 = std::max(box.x0, float(key.clipX));
  box.y0 = std::max(box.y0, float(key.clipY));
  box.x1 = std::min(box.x1, float(key.clipX + key.clipW));
  box.y1 = std::min(box.y1, float(key.clipY + key.clipH));
  if (!(box.x0 < box.x1 && box.y0 < box.y1)) return nullptr;  // nothing of it shows
  StartFrame();
  const int kind = int(std::find(kinds_.begin(), kinds_.end(), key) - kinds_.begin());
  if (kind == int(kinds_.size())) kinds_.push_back(key);
  const int index = order_.Place(kind, box);
  if (index == runCount_) {
    if (runCount_ == int(runs_.size())) runs_.emplace_back();
    TRun& fresh = runs_[size_t(runCount_++)];
    fresh.key = key;
    fresh.vertices.clear();
    fresh.boxes.clear();
    fresh.upright.clear();
    fresh.keep.clear();
  }
  TRun& run = runs_[size_t(index)];
  if (keep_ && (run.keep.empty() || run.keep.back() != keep_)) run.keep.push_back(keep_);
  return &run;
}

void TGlRenderer::DrawRuns() {
  HideCovered();
  for (int i = 0; i < runCount_; ++i) {
    TRun& run = runs_[size_t(i)];
    DrawRun(run);
    run.vertices.clear();
    run.boxes.clear();
    run.upright.clear();
    run.keep.clear();
  }
  runCount_ = 0;
  kinds_.clear();
  order_.Reset(width_, height_);
}

// From the last quad drawn to the first (runs keep the order of quads that
// overlap, so walking the runs backwards meets every quad after those it
// covers): a quad whose pixels are all overwritten later is dropped, and an
// opaque upright one marks the pixels it overwrites. A quad that is dropped
// has its box emptied.
void TGlRenderer::HideCovered() {
  coverage_.Reset(width_, height_);
  for (int i = runCount_ - 1; i >= 0; --i) {
    TRun& run = runs_[size_t(i)];
    const bool opaque = run.key.clear || run.key.blend == SOLIDBLEND;
    for (size_t q = run.boxes.size(); q-- > 0;) {
      TBox& box = run.boxes[q];
      if (coverage_.Covers(box)) {
        box = TBox{};
      } else if (opaque && (run.key.clear || run.upright[q])) {
        coverage_.Mark(box);
      }
    }
  }
}

void TGlRenderer::DrawRun(TRun& run) {
  const auto hidden = [](const TBox& box) { return !(box.x0 < box.x1); };
  if (std::all_of(run.boxes.begin(), run.boxes.end(), hidden)) return;
  const TBatchKey& key = run.key;
  // A clip of the whole frame needs no scissor.
  const bool whole =
      key.clipX == 0 && key.clipY == 0 && key.clipW == width_ && key.clipH == height_;
  SetScissor(!whole, key.clipX, height_ - key.clipY - key.clipH, key.clipW, key.clipH);
  if (key.clear) {
    SetClearColour(int(key.clearColour >> 16 & 0xFF), int(key.clearColour >> 8 & 0xFF),
                   int(key.clearColour & 0xFF));
    glClear(GL_COLOR_BUFFER_BIT);
    ++counts_.drawCalls;
    return;
  }
  SetBlend(key.blend);
  SetTexture(key.texture);
  if (key.texture) {
    SetFilter(key.texture, key.minFilter, key.magFilter);
    SetTinted(key.tinted);
  }
  // The quads that show, kept in their order.
  size_t kept = 0;
  for (size_t q = 0; q < run.boxes.size(); ++q) {
    if (hidden(run.boxes[q])) continue;
    if (kept != q) std::copy_n(&run.vertices[q * 4], 4, &run.vertices[kept * 4]);
    ++kept;
  }
  run.vertices.resize(kept * 4);
  DrawQuads(run.vertices);
}

void TGlRenderer::DrawQuads(const std::vector<TVertex>& vertices) {
  const GLsizei stride = sizeof(TVertex);
  glVertexPointer(2, GL_FLOAT, stride, &vertices[0].x);
  glTexCoordPointer(2, GL_FLOAT, stride, &vertices[0].u);
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, vertices[0].rgba);
  glDrawArrays(GL_QUADS, 0, GLsizei(vertices.size()));
  ++counts_.drawCalls;
}

void TGlRenderer::Quad(const TBatchKey& key, const TCorner (&corners)[4], float u0, float v0,
                       float u1, float v1, const uint8_t (&rgba)[4]) {
  // The box of an upright rectangle is its own; any other shape's is made a
  // little larger than its corners reach, so that a neighbour it touches
  // counts as overlapping.
  TBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const TCorner& corner : corners) {
    box.x0 = std::min(box.x0, corner.x);
    box.y0 = std::min(box.y0, corner.y);
    box.x1 = std::max(box.x1, corner.x);
    box.y1 = std::max(box.y1, corner.y);
  }
  const bool upright = corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                       corners[2].y == corners[3].y && corners[3].x == corners[0].x;
  if (!upright) {
    constexpr float SPARE = 1.0f / 16;
    box = {box.x0 - SPARE, box.y0 - SPARE, box.x1 + SPARE, box.y1 + SPARE};
  }
  TRun* run = RunFor(key, box);
  if (!run) return;
  run->boxes.push_back(box);
  run->upright.push_back(upright);
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    TVertex vertex{corners[i].x, corners[i].y, us[i], vs[i], {rgba[0], rgba[1], rgba[2], rgba[3]}};
    run->vertices.push_back(vertex);
  }
}

void TGlRenderer::PlacedQuad(const TBatchKey& key, const TDrawState& state, float anchorX,
                             float anchorY, float lx, float ly, float w, float h, float u0,
                             float v0, float u1, float v1) {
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
  Quad(key, corners, u0, v0, u1, v1, rgba);
}

// --- draw operations --------------------------------------------------------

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
  StartFrame();
  const TBatchKey clip = KeyFor(call.state, nullptr, false);
  TBatchKey key;
  key.clear = true;
  key.clearColour = uint32_t(Channel(call.clsRed)) << 16 | uint32_t(Channel(call.clsGreen)) << 8 |
                    Channel(call.clsBlue);
  key.clipX = clip.clipX;
  key.clipY = clip.clipY;
  key.clipW = clip.clipW;
  key.clipH = clip.clipH;
  keep_.reset();
  TBox box{float(key.clipX), float(key.clipY), float(key.clipX + key.clipW),
           float(key.clipY + key.clipH)};
  if (TRun* run = RunFor(key, box)) {
    run->boxes.push_back(box);
    run->upright.push_back(1);
  }
}

void TGlRenderer::DrawImage(const TDrawCall& call) {
  TImage& image = *call.image;
  if (call.frame < 0 || call.frame >= image.FrameCount() || image.width <= 0 || image.height <= 0)
    return;
  const TDrawState& state = call.state;
  StartFrame();
  const TTexturedFrame frame = FrameTexture(image, call.frame);
  const float ax = call.x + state.originX, ay = call.y + state.originY;
  const bool plain = state.scaleX == 1 && state.scaleY == 1 && state.rotation == 0 &&
                     Whole(ax - image.handleX) && Whole(ay - image.handleY);
  TBatchKey key = KeyFor(state, &frame, plain);
  if (key.clipW <= 0 || key.clipH <= 0) return;
  // Where a blend leaves the frame under fully transparent texels as it was,
  // only the part with alpha is drawn, with two texels to spare for smooth
  // sampling (reduced copies reach further, so a reduced mip-mapped frame is
  // drawn whole).
  int x0 = 0, y0 = 0, x1 = image.width, y1 = image.height;
  const bool keepsUnder =
      key.blend == ALPHABLEND || key.blend == MASKBLEND || key.blend == LIGHTBLEND;
  const bool reduced = std::abs(state.scaleX) < 1 || std::abs(state.scaleY) < 1;
  if (keepsUnder && (plain || !frame.mipmapped || !reduced)) {
    if (frame.x1 <= frame.x0) return;  // nothing to see
    const int spare = plain ? 0 : 2;
    x0 = std::max(0, frame.x0 - spare);
    y0 = std::max(0, frame.y0 - spare);
    x1 = std::min(image.width, frame.x1 + spare);
    y1 = std::min(image.height, frame.y1 + spare);
  }
  keep_ = image.backendData;  // the texture lives until its run is drawn
  if (keepsUnder && plain) {
    // Drawn 1:1, only the blocks with any alpha.
    for (const TCoverRect& block : *frame.blocks)
      PlacedQuad(key, state, ax, ay, float(block.x0) - image.handleX,
                 float(block.y0) - image.handleY, float(block.x1 - block.x0),
                 float(block.y1 - block.y0), (frame.left + float(block.x0)) * frame.scaleU,
                 (frame.top + float(block.y0)) * frame.scaleV,
                 (frame.left + float(block.x1)) * frame.scaleU,
                 (frame.top + float(block.y1)) * frame.scaleV);
    return;
  }
  PlacedQuad(key, state, ax, ay, float(x0) - image.handleX, float(y0) - image.handleY,
             float(x1 - x0), float(y1 - y0), (frame.left + float(x0)) * frame.scaleU,
             (frame.top + float(y0)) * frame.scaleV, (frame.left + float(x1)) * frame.scaleU,
             (frame.top + float(y1)) * frame.scaleV);
}

void TGlRenderer::DrawTiled(const TDrawCall& call) {
  TImage& image = *call.image;
  if (call.frame < 0 || call.frame >= image.FrameCount() || image.width <= 0 || image.height <= 0)
    return;
  const TDrawState& state = call.state;
  StartFrame();
  const TTexturedFrame frame = TileTexture(image, call.frame);
  // The texture repeats from the anchored tile over the clip.
  const float left = call.x + state.originX - image.handleX;
  const float top = call.y + state.originY - image.handleY;
  TBatchKey key = KeyFor(state, &frame, Whole(left) && Whole(top));
  if (key.clipW <= 0 || key.clipH <= 0) return;
  keep_ = image.backendData;
  uint8_t rgba[4];
  StateColour(state, rgba);
  const float w = float(image.width), h = float(image.height);
  // A part of the clip, with the texture where the repeats put it.
  auto part = [&](float x0, float y0, float x1, float y1) {
    x0 = std::max(x0, float(key.clipX));
    y0 = std::max(y0, float(key.clipY));
    x1 = std::min(x1, float(key.clipX + key.clipW));
    y1 = std::min(y1, float(key.clipY + key.clipH));
    if (!(x0 < x1 && y0 < y1)) return;
    const TCorner corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Quad(key, corners, (x0 - left) / w, (y0 - top) / h, (x1 - left) / w, (y1 - top) / h, rgba);
  };
  const int clipX1 = key.clipX + key.clipW, clipY1 = key.clipY + key.clipH;
  constexpr float FAR = 1e8f;
  if (!Whole(left) || !Whole(top) || std::abs(left) > FAR || std::abs(top) > FAR) {
    part(float(key.clipX), float(key.clipY), float(clipX1), float(clipY1));
    return;
  }
  const int iLeft = int(left), iTop = int(top);
  const int firstX = iLeft + int(std::floor(float(key.clipX - iLeft) / w)) * image.width;
  const int firstY = iTop + int(std::floor(float(key.clipY - iTop) / h)) * image.height;
  const long repeats = long((clipX1 - firstX + image.width - 1) / image.width) *
                       long((clipY1 - firstY + image.height - 1) / image.height);
  const bool keepsUnder =
      key.blend == ALPHABLEND || key.blend == MASKBLEND || key.blend == LIGHTBLEND;
  constexpr long MOST_QUADS = 4096;  // beyond, one quad costs less than many tiny ones
  if (keepsUnder && repeats * long(frame.blocks->size()) <= MOST_QUADS) {
    // Where transparent texels leave what is there, each repeat draws only
    // its blocks with any alpha.
    for (int ty = firstY; ty < clipY1; ty += image.height)
      for (int tx = firstX; tx < clipX1; tx += image.width)
        for (const TCoverRect& block : *frame.blocks)
          part(float(tx + block.x0), float(ty + block.y0), float(tx + block.x1),
               float(ty + block.y1));
    return;
  }
  // In pieces, so that those hidden by opaque pictures drawn later drop out.
  constexpr int PIECE = 32;
  if (keepsUnder || long(key.clipW / PIECE + 2) * (key.clipH / PIECE + 2) > MOST_QUADS) {
    part(float(key.clipX), float(key.clipY), float(clipX1), float(clipY1));
    return;
  }
  for (int y = key.clipY / PIECE * PIECE; y < clipY1; y += PIECE)
    for (int x = key.clipX / PIECE * PIECE; x < clipX1; x += PIECE)
      part(float(x), float(y), float(x + PIECE), float(y + PIECE));
}

void TGlRenderer::DrawRect(const TDrawCall& call) {
  const TDrawState& state = call.state;
  TBatchKey key = KeyFor(state, nullptr, false);
  const float w = call.x2, h = call.y2;
  if (key.clipW <= 0 || key.clipH <= 0 || w <= 0 || h <= 0) return;
  keep_.reset();
  const float ax = call.x + state.originX, ay = call.y + state.originY;
  if (call.filled) {
    PlacedQuad(key, state, ax, ay, 0, 0, w, h, 0, 0, 0, 0);
    return;
  }
  // A one-pixel outline inside the box, each pixel covered once.
  PlacedQuad(key, state, ax, ay, 0, 0, w, 1, 0, 0, 0, 0);
  if (h > 1) PlacedQuad(key, state, ax, ay, 0, h - 1, w, 1, 0, 0, 0, 0);
  if (h > 2) {
    PlacedQuad(key, state, ax, ay, 0, 1, 1, h - 2, 0, 0, 0, 0);
    if (w > 1) PlacedQuad(key, state, ax, ay, w - 1, 1, 1, h - 2, 0, 0, 0, 0);
  }
}

void TGlRenderer::DrawLine(const TDrawCall& call) {
  const TDrawState& state = call.state;
  TBatchKey key = KeyFor(state, nullptr, false);
  if (key.clipW <= 0 || key.clipH <= 0) return;
  keep_.reset();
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
  Quad(key, corners, 0, 0, 0, 0, rgba);
}

void TGlRenderer::DrawText(const TDrawCall& call) {
  const TDrawState& state = call.state;
  const TImage& font = *BuiltinFontImage();
  const int cells = font.FrameCount();
  if (cells <= 0) return;
  StartFrame();
  TTexturedFrame glyphs;
  glyphs.texture = FontTexture();
  glyphs.smoothMin = glyphs.smoothMag = GL_NEAREST;
  TBatchKey key = KeyFor(state, &glyphs, true);
  if (key.clipW <= 0 || key.clipH <= 0) return;
  keep_.reset();
  const float ax = call.x + state.originX, ay = call.y + state.originY;
  const float cellU = 1.0f / float(cells);
  float pen = 0;
  for (unsigned char ch : call.text) {
    int cell = int(ch) - 32;
    if (cell >= 0 && cell < cells) {
      PlacedQuad(key, state, ax, ay, pen, 0, float(font.width), float(font.height), cell * cellU, 0,
                 (cell + 1) * cellU, 1);
    }
    pen += float(font.width);
  }
}

}  // namespace plat
