// OpenGL drawing of the 2D layer's draw calls with the fixed-function
// pipeline of a 2.1 compatibility context. When the window's drawable is
// the size the game asked for, the game draws straight into its back
// buffer; otherwise it draws into an offscreen frame of its own size, which
// presenting scales into the window (letterboxed when the shapes differ).
// Reading back returns the game's own pixels whatever the window's size.
//
// Every image is one texture (an atlas of its frames, see atlas.h), a
// frame's quads are kept until it is presented or read and go out as runs
// of quads that share texture, sampling, blending and clip, one call each
// (see run_order.h for how quads are gathered into runs), and GL state is
// set only where it changes.
#pragma once

#include <SDL_opengl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/atlas.h"
#include "platform/coverage.h"
#include "platform/graphics.h"
#include "platform/run_order.h"

namespace plat {

class TGlRenderer {
 public:
  TGlRenderer() = default;
  TGlRenderer(const TGlRenderer&) = delete;
  TGlRenderer& operator=(const TGlRenderer&) = delete;
  ~TGlRenderer() { Close(); }

  // Whether the current context offers what the renderer needs (OpenGL 2.1
  // and framebuffer objects).
  static bool ContextUsable();

  // Starts drawing frames of width x height in the current context; false
  // when the context lacks what is needed. Images uploaded for an earlier
  // context are uploaded again when next drawn.
  bool Open(int width, int height);
  // Releases the renderer's GL objects; call while the context is current.
  void Close();
  bool IsOpen() const { return open_; }

  // The size of the window's drawable, which decides where the next frame
  // is drawn; told after opening and after every present.
  void SetDrawableSize(int width, int height);

  void Draw(const TDrawCall& call);
  // Finishes the frame in the window's back buffer (scaling the offscreen
  // frame in when there is one); the caller swaps buffers afterwards.
  void Present();
  // The frame drawn so far, or the one last presented when nothing has
  // been drawn since: 0xAARRGGBB (alpha always 0xFF), top row first. After
  // a present straight from the back buffer this relies on the driver
  // keeping that buffer through the swap, as copying drivers do.
  bool ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height);
  // What the last presented frame cost.
  TFrameCounts LastFrameCounts() const { return lastCounts_; }

 private:
  struct TVertex {
    float x, y, u, v;
    uint8_t rgba[4];
  };
  // What a run of quads shares. A clear is a run of its own kind, which
  // clears its clip once however often it was asked.
  struct TBatchKey {
    GLuint texture = 0;
    GLint minFilter = 0, magFilter = 0;
    bool tinted = false;  // texels modulated by the vertex colour, else taken as they are
    int blend = 0;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    bool clear = false;
    uint32_t clearColour = 0;  // 0xRRGGBB
    bool operator==(const TBatchKey&) const = default;
  };
  struct TRun {
    TBatchKey key;
    std::vector<TVertex> vertices;            // four per quad
    std::vector<TBox> boxes;                  // one per quad (or clear), within the clip
    std::vector<uint8_t> upright;             // per quad: an upright rectangle
    std::vector<std::shared_ptr<void>> keep;  // the textures the run draws from
  };
  // A frame's place in its texture, and how it may be drawn.
  struct TTexturedFrame {
    GLuint texture = 0;
    float left = 0, top = 0;                          // the frame's first texel
    float scaleU = 1, scaleV = 1;                     // texture coordinates per frame pixel
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;               // the part with any alpha
    const std::vector<TCoverRect>* blocks = nullptr;  // its blocks with any alpha
    bool opaque = false;
    bool mipmapped = false;
    GLint smoothMin = GL_LINEAR, smoothMag = GL_LINEAR;
  };
  struct TCorner {
    float x, y;
  };
  // The GL state last set, so that only changes reach the driver.
  struct TGlState {
    GLuint framebuffer = ~0u;
    int viewW = -1, viewH = -1;
    int blend = -1;
    bool scissor = false;
    int scissorX = -1, scissorY = -1, scissorW = -1, scissorH = -1;
    bool texturing = false;
    GLuint bound = ~0u;
    int tinted = -1;
    uint32_t clearColour = ~0u;
  };

  void StartFrame();
  // Hands the frame's runs to the driver, in order, without the quads that
  // opaque ones drawn later hide.
  void DrawRuns();
  void HideCovered();
  void DrawRun(TRun& run);
  TBatchKey KeyFor(const TDrawState& state, const TTexturedFrame* frame, bool plain) const;
  // The run a quad or clear within `box` joins, the box cut to the key's
  // clip; null when it has no pixel there.
  TRun* RunFor(const TBatchKey& key, TBox& box);
  void Quad(const TBatchKey& key, const TCorner (&corners)[4], float u0, float v0, float u1,
            float v1, const uint8_t (&rgba)[4]);
  // A w x h box at local (lx, ly), placed at the anchor through the state's
  // scale and rotation.
  void PlacedQuad(const TBatchKey& key, const TDrawState& state, float anchorX, float anchorY,
                  float lx, float ly, float w, float h, float u0, float v0, float u1, float v1);
  void DrawQuads(const std::vector<TVertex>& vertices);

  void DrawImage(const TDrawCall& call);
  void DrawTiled(const TDrawCall& call);
  void DrawRect(const TDrawCall& call);
  void DrawLine(const TDrawCall& call);
  void DrawText(const TDrawCall& call);
  void Clear(const TDrawCall& call);
  bool ReadPixels(std::vector<uint32_t>& pixels);

  // The texture cache (gl_textures.cpp). Opening starts a generation of
  // textures for the current context; closing forgets it, leaving the
  // images' textures to go with the context.
  void OpenTextures();
  void CloseTextures();
  TTexturedFrame FrameTexture(TImage& image, int frame);
  TTexturedFrame TileTexture(TImage& image, int frame);
  GLuint FontTexture();
  GLuint NewTexture(GLint wrap, GLint minFilter, GLint magFilter, bool mipmapped);

  // State setters: each reaches the driver only on a change, and counts.
  void BindTarget(GLuint framebuffer, int width, int height);
  void SetBlend(int blend);
  void SetScissor(bool on, int x = 0, int y = 0, int w = 0, int h = 0);
  void SetTexture(GLuint texture);
  void BindTexture(GLuint texture);
  void SetFilter(GLuint texture, GLint minFilter, GLint magFilter);
  void SetClearColour(int red, int green, int blue);
  void SetTinted(bool tinted);

  bool open_ = false;
  int width_ = 0, height_ = 0;
  int drawableW_ = 0, drawableH_ = 0;
  int maxTextureSize_ = 0;
  uint32_t generation_ = 0;
  GLuint framebuffer_ = 0;
  GLuint frameTexture_ = 0;
  GLuint fontTexture_ = 0;
  bool frameStarted_ = false;
  bool direct_ = false;  // the frame in progress goes to the back buffer
  bool shown_ = false;   // a frame was presented and nothing drawn since
  bool shownDirect_ = false;
  std::vector<TRun> runs_;  // the frame's first runCount_, the rest kept for reuse
  int runCount_ = 0;
  std::vector<TBatchKey> kinds_;  // this frame's ways of drawing, by their number in order_
  TRunOrder order_;
  TCoverage coverage_;
  std::shared_ptr<void> keep_;  // the textures of the quad being placed
  TGlState gl_;
  std::unordered_map<GLuint, std::pair<GLint, GLint>> filters_;  // min, mag per texture
  TFrameCounts counts_, lastCounts_;
};

}  // namespace plat
