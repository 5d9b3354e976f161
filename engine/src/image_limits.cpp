// Picture sizes read from file headers: PNG (IHDR), JPEG (the first start-of-frame marker) and
// WebP (the VP8, VP8L or VP8X chunk).
#include "stage/image_limits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace stage {
namespace {

// Reads a picture's width and height from the start of its file, without decoding pixels, and
// words a complaint when a side exceeds the limit. `image_header_size` reads 30 bytes once and
// tries them as PNG, then WebP; only then does it rewind for the JPEG walk, which must step
// through the file. Integers are assembled byte by byte, so the machine's byte order does not
// matter: PNG and JPEG are big-endian, WebP little-endian. An unreadable header gives no
// complaint, so an empty answer from `image_file_size_problem` does not prove that the picture
// fits.
std::uint32_t big16(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 8) | p[1];
}
std::uint32_t little16(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8);
}
std::uint32_t little24(const unsigned char* p) {
  return little16(p) | (std::uint32_t{p[2]} << 16);
}

// JPEG: markers from the start; each but SOI and the standalone ones carries a 16-bit length.
// SOF0..SOF15 (except DHT C4, JPG C8, DAC CC) hold precision, height, width.
bool jpeg_size(std::ifstream& in, int& width, int& height) {
  unsigned char mark[2];
  if (!in.read(reinterpret_cast<char*>(mark), 2) || mark[0] != 0xFF || mark[1] != 0xD8) {
    return false;
  }
  // The cap ends the walk on a file that holds an endless run of tiny segments.
  for (int segments = 0; segments < 1024; ++segments) {
    unsigned char head[4];
    if (!in.read(reinterpret_cast<char*>(head), 4) || head[0] != 0xFF) return false;
    const unsigned char kind = head[1];
    const std::uint32_t length = big16(head + 2);
    // The length counts its own two bytes; a smaller value would wrap around in the unsigned
    // `length - 2` below.
    if (length < 2) return false;
    const bool frame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
    if (frame) {
      unsigned char body[5];
      // Seven is the length field (2), precision (1), height (2) and width (2); the height comes
      // first.
      if (length < 7 || !in.read(reinterpret_cast<char*>(body), 5)) return false;
      height = static_cast<int>(big16(body + 1));
      width = static_cast<int>(big16(body + 3));
      return width > 0 && height > 0;
    }
    // The length field is already read, so a segment of length 16 skips 14 bytes to the next
    // marker. A skip past the end makes the next read fail.
    in.seekg(static_cast<std::streamoff>(length - 2), std::ios::cur);
  }
  return false;
}

// PNG: the signature, then the IHDR chunk: length (4), type (4), width (4), height (4). Any size
// a header can hold is read, so that the limit, not this reader, refuses a huge one.
bool png_header_size(const std::array<unsigned char, 30>& h, std::size_t got, int& width,
                     int& height) {
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};
  if (got < 24 || !std::equal(kSignature.begin(), kSignature.end(), h.begin())) return false;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
  const std::uint32_t w = (big16(&h[16]) << 16) | big16(&h[18]);
  const std::uint32_t ht = (big16(&h[20]) << 16) | big16(&h[22]);
  // A larger value would not fit the signed result.
  if (w == 0 || ht == 0 || w > 0x7FFFFFFFu || ht > 0x7FFFFFFFu) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(ht);
  return true;
}

bool webp_size(const std::array<unsigned char, 30>& h, std::size_t got, int& width, int& height) {
  const auto is = [&](std::size_t at, const char* text) {
    return std::equal(text, text + 4, h.begin() + static_cast<long>(at));
  };
  if (got < 30 || !is(0, "RIFF") || !is(8, "WEBP")) return false;
  std::uint32_t w = 0, ht = 0;
  if (is(12, "VP8X")) {
    // Stored as size minus one in three bytes: 7F 07 00 is 1919, so the width is 1920. The height
    // ends at byte 29, hence the 30 bytes required above.
    w = little24(&h[24]) + 1;
    ht = little24(&h[27]) + 1;
  } else if (is(12, "VP8L") && h[20] == 0x2F) {
    const std::uint32_t bits =
        little16(&h[21]) | (std::uint32_t{h[23]} << 16) | (std::uint32_t{h[24]} << 24);
    // Two 14-bit fields, each holding size minus one: 802915 is 99 + (49 << 14), so 100x50.
    w = (bits & 0x3FFFu) + 1;
    ht = ((bits >> 14) & 0x3FFFu) + 1;
  } else if (is(12, "VP8 ") && h[23] == 0x9D && h[24] == 0x01 && h[25] == 0x2A) {
    // The top two bits are a scaling hint, not size. Nothing is added here, so zero is possible
    // and is refused at the end.
    w = little16(&h[26]) & 0x3FFFu;
    ht = little16(&h[28]) & 0x3FFFu;
  } else {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(ht);
  return w > 0 && ht > 0;
}

}  // namespace

bool image_header_size(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::array<unsigned char, 30> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  const auto got = static_cast<std::size_t>(in.gcount());
  if (png_header_size(head, got, width, height)) return true;
  if (webp_size(head, got, width, height)) return true;
  // A file shorter than 30 bytes has left the stream failed, and seeking would not work until that
  // is cleared.
  in.clear();
  in.seekg(0);
  return jpeg_size(in, width, height);
}

std::string image_size_problem(int width, int height, int max_side) {
  // A caller can only tighten the engine's limit; zero or less means no limit of its own.
  const int limit = max_side > 0 ? std::min(max_side, kMaxImageSide) : kMaxImageSide;
  if (width <= limit && height <= limit) return {};
  return std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
         std::to_string(limit) + " on a side";
}

std::string image_file_size_problem(const std::string& path, int max_side) {
  int width = 0, height = 0;
  if (!image_header_size(path, width, height)) return {};
  return image_size_problem(width, height, max_side);
}

}  // namespace stage
