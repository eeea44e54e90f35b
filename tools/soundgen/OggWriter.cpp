/*
 * Encodes through libvorbis into a sibling .tmp file and renames it onto the target only after the
 * writes and the close have succeeded, so a failed encode leaves an existing target as it was.
 * Frames go in by chunks, turn into packets and leave as Ogg pages. The loop ends on the encoder's
 * end-of-stream page, not on the frame count.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace sg {

bool writeOgg(const std::string& path, const Buffer& buf, float quality, uint32_t serial, std::string* error) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    *error = "cannot write " + tmp;
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) {
    *error = "vorbis encoder refused the settings";
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "quillmere soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, int(serial));  // fixed serial: the same input gives the same file
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  // These packets must come first and in this order. The flush below ends their page, so audio
  // starts on a fresh one as Ogg Vorbis requires.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  bool ok = true;
  // Once a write fails, ok stays false and later writes are skipped.
  auto writePage = [&](const ogg_page& page) {
    ok = ok && std::fwrite(page.header, 1, size_t(page.header_len), f) == size_t(page.header_len);
    ok = ok && std::fwrite(page.body, 1, size_t(page.body_len), f) == size_t(page.body_len);
  };
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);

  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    size_t n = std::min(chunk, buf.frames() - pos);
    if (n == 0) {
      // A zero count declares the input finished, which makes libvorbis mark its last packet.
      // 10000 frames go in as 4096, 4096, 1808, then 0.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** in = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i) in[0][i] = buf.l[pos + i], in[1][i] = buf.r[pos + i];
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // The close stands first so that it runs even after a failure; it can also reveal buffered write
  // errors.
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace sg
