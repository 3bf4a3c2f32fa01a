/*
 * Feeds stereo samples to libvorbis in chunks and writes the compressed result as Ogg pages.
 * WriteOgg sets up the encoder, sends the three header packets, then alternates between handing
 * over samples and TEncoder::Drain, which turns finished blocks into packets and packets into
 * pages. Submitting zero frames marks the end, and a last drain and flush push out what is still
 * buffered. The set-up order matters, as each libvorbis structure is initialised from the one
 * before it.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace snd {
namespace {

constexpr int STREAM_SERIAL = 0x51A26E2;
constexpr int CHUNK_FRAMES = 4096;

void WritePage(std::ofstream& file, const ogg_page& page) {
  file.write(reinterpret_cast<const char*>(page.header), page.header_len);
  file.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Owns the libvorbis and libogg state of one encoding.
struct TEncoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // True once dsp, block and stream are initialised. An early return before that leaves them as
  // raw memory, which the destructor must not clear.
  bool ready = false;

  TEncoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~TEncoder() {
    if (ready) {
      // Torn down in reverse order of set-up, because the block refers to the dsp state and that
      // refers to info.
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // A copy would make two destructors free the same library state.
  TEncoder(const TEncoder&) = delete;
  TEncoder& operator=(const TEncoder&) = delete;

  // Takes every finished block out of the encoder and writes its pages.
  void Drain(std::ofstream& file) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is passed here because the bitrate manager hands the packets out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) WritePage(file, page);
      }
    }
  }
};

}  // namespace

bool WriteOgg(const std::string& path, const TStereo& audio, float quality,
              const std::string& title) {
  TEncoder enc;
  if (vorbis_encode_init_vbr(&enc.info, 2, RATE, quality) != 0) return false;
  vorbis_comment_add_tag(&enc.comment, "TITLE", title.c_str());
  vorbis_analysis_init(&enc.dsp, &enc.info);
  vorbis_block_init(&enc.dsp, &enc.block);
  ogg_stream_init(&enc.stream, STREAM_SERIAL);
  enc.ready = true;

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;

  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &commentHeader);
  ogg_stream_packetin(&enc.stream, &codeHeader);
  // Flushing, unlike pageout, forces out part-filled pages, so the audio starts on a fresh page as
  // the format demands.
  ogg_page page;
  while (ogg_stream_flush(&enc.stream, &page)) WritePage(file, page);

  const size_t frames = audio.Frames();
  for (size_t start = 0; start < frames; start += CHUNK_FRAMES) {
    const int count = static_cast<int>(std::min<size_t>(CHUNK_FRAMES, frames - start));
    float** buffer = vorbis_analysis_buffer(&enc.dsp, count);
    std::copy_n(audio.left.begin() + start, count, buffer[0]);
    std::copy_n(audio.right.begin() + start, count, buffer[1]);
    vorbis_analysis_wrote(&enc.dsp, count);
    enc.Drain(file);
  }
  vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream
  enc.Drain(file);
  while (ogg_stream_flush(&enc.stream, &page)) WritePage(file, page);
  return static_cast<bool>(file);
}

}  // namespace snd
