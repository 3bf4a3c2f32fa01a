// The renderer's texture cache: each image's atlas pages and tiled frames,
// made at an image's first draw in a context and kept with the image, the
// built-in font's sheet, and the generations that tell which context an
// image's textures belong to.
#include <algorithm>
#include <memory>

#include "platform/atlas.h"
#include "platform/gl_renderer.h"

namespace plat {

namespace {

// Each opened context gets a new generation; image textures remember theirs
// and are deleted with the image only while that context is still the live
// one (otherwise they went with the context).
uint32_t nextGeneration = 0;
uint32_t liveGeneration = 0;

// An image's textures: its atlas pages, and for the frames that are tiled
// a texture of that frame alone that repeats.
struct TImageTextures {
  uint32_t generation = 0;
  TAtlasLayout layout;
  std::vector<GLuint> pages;
  std::vector<TFrameCover> covers;  // per frame
  std::vector<GLuint> tiles;        // per frame, 0 until first tiled
  GLint smoothMin = GL_LINEAR, smoothMag = GL_LINEAR;

  TImageTextures() = default;
  TImageTextures(const TImageTextures&) = delete;
  TImageTextures& operator=(const TImageTextures&) = delete;
  ~TImageTextures() {
    if (generation != liveGeneration) return;
    if (!pages.empty()) glDeleteTextures(GLsizei(pages.size()), pages.data());
    for (GLuint tile : tiles)
      if (tile) glDeleteTextures(1, &tile);
  }
};

// The sampling of an image drawn scaled or rotated, from its flags.
void SmoothFilters(const TImage& image, GLint& minify, GLint& magnify) {
  const bool filtered = image.flags & FILTEREDIMAGE;
  const bool mipmapped = image.flags & MIPMAPPEDIMAGE;
  magnify = filtered ? GL_LINEAR : GL_NEAREST;
  minify = magnify;
  if (mipmapped) minify = filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

TImageTextures& TexturesOf(TImage& image, uint32_t generation) {
  auto* textures = static_cast<TImageTextures*>(image.backendData.get());
  if (!textures || image.backendGeneration != generation ||
      textures->covers.size() != image.frames.size()) {
    auto fresh = std::make_shared<TImageTextures>();
    fresh->generation = generation;
    image.backendData = fresh;
    image.backendGeneration = generation;
    textures = fresh.get();
  }
  return *textures;
}

}  // namespace

void TGlRenderer::OpenTextures() {
  generation_ = ++nextGeneration;
  liveGeneration = generation_;
  maxTextureSize_ = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  maxTextureSize_ = std::max(maxTextureSize_, 64);
}

void TGlRenderer::CloseTextures() {
  // Image textures of this context are freed with the context itself.
  if (liveGeneration == generation_) liveGeneration = 0;
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  fontTexture_ = 0;
}

GLuint TGlRenderer::NewTexture(GLint wrap, GLint minFilter, GLint magFilter, bool mipmapped) {
  GLuint id = 0;
  glGenTextures(1, &id);
  gl_.bound = ~0u;
  BindTexture(id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  filters_[id] = {minFilter, magFilter};
  return id;
}

TGlRenderer::TTexturedFrame TGlRenderer::FrameTexture(TImage& image, int frame) {
  TImageTextures& textures = TexturesOf(image, generation_);
  if (textures.pages.empty()) {
    // The whole sheet at its first use: every page, and which frames are opaque.
    SmoothFilters(image, textures.smoothMin, textures.smoothMag);
    textures.layout = LayOutAtlas(image.width, image.height, image.FrameCount(), maxTextureSize_);
    textures.covers.resize(image.frames.size());
    textures.tiles.assign(image.frames.size(), 0);
    for (int f = 0; f < image.FrameCount(); ++f) textures.covers[size_t(f)] = CoverOf(image, f);
    const bool mipmapped = image.flags & MIPMAPPEDIMAGE;
    for (int page = 0; page < textures.layout.pages; ++page) {
      const std::vector<uint32_t> texels = AtlasPage(image, textures.layout, page);
      const GLuint id =
          NewTexture(GL_CLAMP_TO_EDGE, textures.smoothMin, textures.smoothMag, mipmapped);
      // 0xAARRGGBB words are BGRA bytes on a little-endian machine; the packed
      // type reads them as words on any machine.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textures.layout.pageW, textures.layout.pageH, 0,
                   GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
      textures.pages.push_back(id);
    }
  }
  const TAtlasLayout& layout = textures.layout;
  const auto& spot = layout.spots[size_t(frame)];
  const TFrameCover& cover = textures.covers[size_t(frame)];
  TTexturedFrame out;
  out.texture = textures.pages[size_t(spot.page)];
  out.scaleU = 1.0f / float(layout.pageW);
  out.scaleV = 1.0f / float(layout.pageH);
  out.left = float(spot.x);
  out.top = float(spot.y);
  out.x0 = cover.x0;
  out.y0 = cover.y0;
  out.x1 = cover.x1;
  out.y1 = cover.y1;
  out.blocks = &cover.blocks;
  out.opaque = cover.opaque;
  out.mipmapped = (image.flags & MIPMAPPEDIMAGE) != 0;
  out.smoothMin = textures.smoothMin;
  out.smoothMag = textures.smoothMag;
  return out;
}

TGlRenderer::TTexturedFrame TGlRenderer::TileTexture(TImage& image, int frame) {
  // The atlas tells which frames are opaque and how the image samples.
  TTexturedFrame out = FrameTexture(image, frame);
  TImageTextures& textures = *static_cast<TImageTextures*>(image.backendData.get());
  GLuint& id = textures.tiles[size_t(frame)];
  if (!id) {
    id = NewTexture(GL_REPEAT, textures.smoothMin, textures.smoothMag,
                    (image.flags & MIPMAPPEDIMAGE) != 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, image.frames[size_t(frame)].data());
  }
  out.texture = id;
  out.left = out.top = 0;
  out.scaleU = 1.0f / float(image.width);
  out.scaleV = 1.0f / float(image.height);
  return out;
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
  fontTexture_ = NewTexture(GL_CLAMP_TO_EDGE, GL_NEAREST, GL_NEAREST, false);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sheetW, font.height, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, sheet.data());
  return fontTexture_;
}

}  // namespace plat
