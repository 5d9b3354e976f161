// A small PNG encoder: 8-bit RGBA, no row filters, one zlib stream compressed with the fixed
// Huffman codes of deflate and a greedy LZ77 match search. Screenshots are mostly flat colour,
// where the previous pixel and the row above find long matches, so this gets most of what a
// full encoder would at a fraction of the code.
#include "stage/png_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace stage {
namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr int kHashBits = 15;

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // Plain values (block header, extra bits) go least significant bit first.
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bit((value >> i) & 1u);
  }
  // Huffman codes go most significant bit first.
  void code(std::uint32_t value, int length) {
    for (int i = length - 1; i >= 0; --i) bit((value >> i) & 1u);
  }
  void align() {
    if (used_ > 0) {
      out_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }

 private:
  void bit(std::uint32_t b) {
    current_ = static_cast<std::uint8_t>(current_ | (b << used_));
    if (++used_ == 8) {
      out_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  std::vector<std::uint8_t>& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of deflate for symbol 0..287.
void put_symbol(BitWriter& w, int symbol) {
  if (symbol < 144) {
    w.code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    w.code(0x190 + (symbol - 144), 9);
  } else if (symbol < 280) {
    w.code(symbol - 256, 7);
  } else {
    w.code(0xC0 + (symbol - 280), 8);
  }
}

void put_match(BitWriter& w, int length, int distance) {
  int l = static_cast<int>(kLengthBase.size()) - 1;
  while (kLengthBase[l] > length) --l;
  put_symbol(w, 257 + l);
  w.bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = static_cast<int>(kDistanceBase.size()) - 1;
  while (kDistanceBase[d] > distance) --d;
  w.code(static_cast<std::uint32_t>(d), 5);
  w.bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

std::uint32_t hash3(const std::uint8_t* p) {
  const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
  return (v * 2654435761u) >> (32 - kHashBits);
}

// One deflate block with fixed codes. `row` is the scanline length, tried as a match distance
// along with the previous pixel and the last position with the same three bytes.
void deflate_fixed(const std::vector<std::uint8_t>& data, std::size_t row,
                   std::vector<std::uint8_t>& out) {
  BitWriter w(out);
  w.bits(1, 1);  // final block
  w.bits(1, 2);  // fixed Huffman codes
  std::vector<std::int64_t> head(std::size_t{1} << kHashBits, -1);
  const std::size_t n = data.size();
  std::size_t i = 0;
  while (i < n) {
    int best_length = 0;
    std::size_t best_distance = 0;
    if (i + kMinMatch <= n) {
      const std::uint32_t h = hash3(&data[i]);
      const std::int64_t last = head[h];
      head[h] = static_cast<std::int64_t>(i);
      const std::size_t limit = std::min<std::size_t>(kMaxMatch, n - i);
      const std::size_t candidates[3] = {4, row,
                                         last >= 0 ? i - static_cast<std::size_t>(last) : 0};
      for (const std::size_t distance : candidates) {
        if (distance == 0 || distance > i || distance > kWindow) continue;
        const std::uint8_t* a = &data[i];
        const std::uint8_t* b = a - distance;
        std::size_t length = 0;
        while (length < limit && a[length] == b[length]) ++length;
        if (static_cast<int>(length) > best_length) {
          best_length = static_cast<int>(length);
          best_distance = distance;
        }
      }
    }
    if (best_length >= kMinMatch) {
      put_match(w, best_length, static_cast<int>(best_distance));
      // Index the covered positions too, so later repeats of them are found.
      for (std::size_t k = i + 1; k < i + static_cast<std::size_t>(best_length); ++k) {
        if (k + kMinMatch <= n) head[hash3(&data[k])] = static_cast<std::int64_t>(k);
      }
      i += static_cast<std::size_t>(best_length);
    } else {
      put_symbol(w, data[i]);
      ++i;
    }
  }
  put_symbol(w, 256);  // end of block
  w.align();
}

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t k = 0; k < 256; ++k) {
      std::uint32_t c = k;
      for (int j = 0; j < 8; ++j) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[k] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t k = 0; k < size; ++k) crc = table[(crc ^ bytes[k]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void put_chunk(std::vector<std::uint8_t>& out, const char type[4],
               const std::vector<std::uint8_t>& body) {
  put_u32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  put_u32(out, crc32(&out[start], out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> encode_png(const std::uint8_t* rgba, int width, int height) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> scanlines;
  scanlines.reserve((stride + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    scanlines.push_back(0);  // filter: none
    const std::uint8_t* line = rgba + stride * static_cast<std::size_t>(y);
    scanlines.insert(scanlines.end(), line, line + stride);
  }

  std::vector<std::uint8_t> zlib = {0x78, 0x01};
  deflate_fixed(scanlines, stride + 1, zlib);
  put_u32(zlib, adler32(scanlines));

  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", zlib);
  put_chunk(png, "IEND", {});
  return png;
}

bool write_png(const std::string& path, const std::uint8_t* rgba, int width, int height) {
  const std::vector<std::uint8_t> png = encode_png(rgba, width, height);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace stage
