// OpenGL drawing of the 2D layer's draw calls with the fixed-function
// pipeline of a 2.1 compatibility context. The game draws into an offscreen
// frame of the size it asked for; presenting scales that frame into the
// window (letterboxed when the shapes differ), and reading back returns the
// game's own pixels whatever the window's size.
#pragma once

#include <SDL_opengl.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"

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

  // Starts drawing a frame of width x height in the current context; false
  // when the offscreen frame cannot be made. Images uploaded for an earlier
  // context are uploaded again when next drawn.
  bool Open(int width, int height);
  // Releases the renderer's GL objects; call while the context is current.
  void Close();
  bool IsOpen() const { return open_; }

  void Draw(const TDrawCall& call);
  // Draws the frame into the window's framebuffer of drawableW x drawableH,
  // scaled to fit; the caller swaps buffers afterwards.
  void PresentTo(int drawableW, int drawableH);
  // The frame drawn so far, 0xAARRGGBB (alpha always 0xFF), top row first.
  bool ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height);

 private:
  struct TVertex {
    float x, y, u, v;
    uint8_t rgba[4];
  };
  // What a run of quads shares; a change ends the run.
  struct TBatchKey {
    GLuint texture = 0;
    bool repeat = false;
    int blend = 0;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    bool operator==(const TBatchKey&) const = default;
  };
  struct TCorner {
    float x, y;
  };

  void Flush();
  void BindFrame();
  void Begin(const TBatchKey& key);
  TBatchKey KeyFor(const TDrawState& state, GLuint texture, bool repeat) const;
  void Quad(const TCorner (&corners)[4], float u0, float v0, float u1, float v1,
            const uint8_t (&rgba)[4]);
  // A w x h box at local (lx, ly), placed at the anchor through the state's
  // scale and rotation.
  void PlacedQuad(const TDrawState& state, float anchorX, float anchorY, float lx, float ly,
                  float w, float h, float u0, float v0, float u1, float v1);

  void DrawImage(const TDrawCall& call);
  void DrawTiled(const TDrawCall& call);
  void DrawRect(const TDrawCall& call);
  void DrawLine(const TDrawCall& call);
  void DrawText(const TDrawCall& call);
  void Clear(const TDrawCall& call);
  GLuint FrameTexture(TImage& image, int frame);
  GLuint FontTexture();

  bool open_ = false;
  int width_ = 0, height_ = 0;
  uint32_t generation_ = 0;
  GLuint framebuffer_ = 0;
  GLuint frameTexture_ = 0;
  GLuint fontTexture_ = 0;
  std::vector<TVertex> vertices_;
  TBatchKey batch_;
  ImageRef batchImage_;  // the image whose texture the pending run uses
};

}  // namespace plat
