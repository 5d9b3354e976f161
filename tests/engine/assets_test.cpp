// Image sets by content scale, missing-image placeholders, labels, and the cache sweep.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "core_fixtures.h"
#include "stage/director.h"
#include "stage/image_limits.h"
#include "stage/label.h"
#include "stage/layer.h"
#include "stage/sprite.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::Size;
using stage::testing::Harness;
using stage::testing::HarnessOptions;

// The pixel height given here decides which image set is preferred: the tests use 768 for the 1x
// set and 1080 for the 2x set.
HarnessOptions screen(const core_test::TempAssetDir& dir, int width, int height) {
  HarnessOptions options;
  options.asset_root = dir.root();
  options.pixel_width = width;
  options.pixel_height = height;
  return options;
}

// gtest builds a new fixture for each test. The folder is a member, so it exists before a test
// body makes its harness and outlasts that harness.
class AssetSets : public ::testing::Test {
 protected:
  AssetSets() {
    // `both.png` has matching sizes in the two sets, while the next two files exist in one set
    // each and force a fallback in either direction.
    dir.png("1x", "both.png", 100, 40);
    dir.png("2x", "both.png", 200, 80);
    dir.png("1x", "only_1x.png", 30, 30);
    dir.png("2x", "only_2x.png", 60, 20);
    dir.file("Runners.ttf", "not really a font");
    // This file is found under a PNG name but its content is no PNG, unlike a name that is not
    // there at all.
    dir.file("2x/broken.png", "GIF89a, not a png at all");
  }
  core_test::TempAssetDir dir;
};

// A size in points is the pixel size divided by the scale of the set the file came from, not by
// the screen's scale. `only_2x.png` is therefore 60 / 2 = 30 points wide on both screens.
TEST_F(AssetSets, TheScreenHeightPicksTheSetAndSizesStayInPoints) {
  for (auto [w, h, scale] : {std::tuple{1024, 768, 1}, std::tuple{1920, 1080, 2}}) {
    Harness harness(screen(dir, w, h));
    EXPECT_EQ(director().assets().content_scale(), scale);
    stage::Sprite both("both.png");
    stage::Sprite low("only_1x.png");
    stage::Sprite high("only_2x.png");
    EXPECT_EQ(both.content_size(), (Size{100, 40}));
    // Only the pixels behind the sprite differ: 100 at scale 1 and 200 at scale 2, for the same
    // 100 points.
    EXPECT_EQ(both.texture()->pixel_width(), 100 * scale);
    EXPECT_EQ(low.content_size(), (Size{30, 30})) << "fallback to the 1x set";
    EXPECT_EQ(high.content_size(), (Size{30, 10})) << "a 2x image counts half";
    EXPECT_FALSE(both.is_placeholder());
    EXPECT_FALSE(high.is_placeholder());
  }
}

TEST_F(AssetSets, AMissingImageIsAPlaceholderLoggedOnceByName) {
  Harness harness(screen(dir, 1920, 1080));
  // The capture starts after the harness is up, so the counts below cover only what these sprites
  // log.
  core_test::LogCapture log;
  stage::Sprite a("nowhere.png");
  stage::Sprite b("nowhere.png");
  stage::Sprite broken("broken.png");
  EXPECT_TRUE(a.is_placeholder());
  EXPECT_TRUE(broken.is_placeholder()) << "a file that is not a PNG cannot be shown either";
  EXPECT_EQ(a.content_size(),
            (Size{stage::Assets::kPlaceholderSize, stage::Assets::kPlaceholderSize}));
  // Two sprites ask for this name, yet it is logged once.
  EXPECT_EQ(log.count_containing("nowhere.png"), 1);
  EXPECT_EQ(log.count_containing("broken.png"), 1);

  // Re-imaging to a real file takes its size and drops the placeholder.
  a.set_image("both.png");
  EXPECT_FALSE(a.is_placeholder());
  EXPECT_EQ(a.content_size(), (Size{100, 40}));
}

// The browser's packages carry opaque pictures as WebP under the PNG's stem; the game still asks
// for NAME.png. A PNG that is there wins, and the preferred set is searched whole first.
TEST_F(AssetSets, AnOpaquePictureStoredAsWebPIsFoundUnderItsPngName) {
  // Four bytes are enough for these files, since the test asks only for paths and never loads the
  // pictures.
  dir.file("1x/backdrop.webp", "RIFF");
  dir.file("2x/backdrop.webp", "RIFF");
  dir.png("1x", "kept.png", 10, 10);
  dir.file("1x/kept.webp", "RIFF");
  dir.png("1x", "low.png", 10, 10);
  dir.file("2x/low.webp", "RIFF");
  Harness harness(screen(dir, 1920, 1080));
  const stage::Assets& assets = director().assets();
  EXPECT_TRUE(assets.image_path("backdrop.png").ends_with("2x/backdrop.webp"));
  // The 2x set has no `kept` file in either format, so the search falls back to 1x, where the PNG
  // goes before the WebP beside it.
  EXPECT_TRUE(assets.image_path("kept.png").ends_with("1x/kept.png"));
  // A WebP in the preferred set goes before a PNG in the other one.
  EXPECT_TRUE(assets.image_path("low.png").ends_with("2x/low.webp"));
  EXPECT_TRUE(assets.image_path("nowhere.png").empty());
  EXPECT_TRUE(assets.image_path("backdrop.webp").ends_with("2x/backdrop.webp"));
}

TEST_F(AssetSets, FilesOutsideTheImageSetsAreFoundAtTheRoot) {
  Harness harness(screen(dir, 1024, 768));
  EXPECT_FALSE(director().assets().file_path("Runners.ttf").empty());
  EXPECT_TRUE(director().assets().file_path("missing.mp3").empty());
  EXPECT_TRUE(director().assets().image_exists("only_2x.png"));
  // The font is there at the root, but the image lookup covers only the image sets.
  EXPECT_FALSE(director().assets().image_exists("Runners.ttf"));
}

// Five characters at size 40 give 5 * 0.55 * 40 = 110 wide and 1.25 * 40 = 50 high, and both
// screen scales must agree on these points.
TEST_F(AssetSets, LabelsMeasureInPointsAndRenderOnlyWhenTheTextChanges) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    Harness harness(screen(dir, w, h));
    stage::Label label("LEVEL", "Runners.ttf", 40);
    // The null renderer's estimate: 0.55 x size per character, 1.25 x size high.
    EXPECT_NEAR(label.content_size().width, 110.0f, 0.5f);
    EXPECT_NEAR(label.content_size().height, 50.0f, 0.5f);
    // The texture's address stands for the render: the same pointer after a change means that
    // nothing was drawn again.
    const stage::Texture* rendered = label.texture();
    label.set_text("LEVEL");
    label.set_color({0, 0, 0});
    EXPECT_EQ(label.texture(), rendered) << "same text, only a tint: no new render";
    label.set_text("LEVEL 12");
    EXPECT_NE(label.texture(), rendered);
    // The space counts as a character, so the eight make 176 points.
    EXPECT_NEAR(label.content_size().width, 0.55f * 40 * 8, 0.5f);
  }
  // A missing font still shows the text in the fallback font.
  Harness harness(screen(dir, 1024, 768));
  core_test::LogCapture log;
  stage::Label fallback("abc", "Missing.ttf", 20);
  EXPECT_NE(fallback.texture(), nullptr);
  EXPECT_EQ(log.count_containing("Missing.ttf"), 1);
}

// Replacing the scene does not free the old one's image at once: both images are cached until a
// frame has run. The sweep then leaves only the image the new scene's sprite holds.
TEST_F(AssetSets, SweepAfterASceneChangeDropsImagesNoNodeHolds) {
  Harness harness(screen(dir, 1024, 768));
  auto first = std::make_unique<stage::Scene>();
  first->make_child<stage::Sprite>(0, "only_1x.png");
  director().run_with_scene(std::move(first));
  auto second = std::make_unique<stage::Scene>();
  second->make_child<stage::Sprite>(0, "both.png");
  director().replace_scene(std::move(second));
  EXPECT_EQ(director().assets().cached_images(), 2u);
  harness.frames(1);
  EXPECT_EQ(director().assets().cached_images(), 1u);
  stage::Sprite again("both.png");
  EXPECT_EQ(director().assets().cached_images(), 1u) << "a cache hit";
}

// Headers of the three formats the engine sizes without decoding, declaring `w` x `h`.
std::string jpeg_header(int w, int h) {
  std::string bytes = "\xFF\xD8\xFF\xE0";
  // The explicit length is needed because the literal contains zero bytes, which would otherwise
  // end the string early.
  bytes += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
  bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
  // Height goes first, each value high byte first: 9000 is 0x2328, written as 0x23 and 0x28.
  for (int v : {h, w}) bytes += {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
  return bytes + std::string(12, '\0');
}
std::string webp_header(int w, int h) {
  std::string bytes = std::string("RIFF\x40\x00\x00\x00WEBPVP8X\x0A\x00\x00\x00", 20);
  bytes += std::string(4, '\0');
  // This header stores each side minus one, width first, in three bytes with the low one first. A
  // height of 20000 is stored as 19999, or 0x4E1F, giving 0x1F, 0x4E, 0x00.
  for (int v : {w - 1, h - 1}) {
    bytes += {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
              static_cast<char>((v >> 16) & 0xFF)};
  }
  return bytes;
}

// A header can declare any size: one over the limit is refused from the header alone, named in
// the log, and shown as the small placeholder; at the limit the image is taken.
TEST_F(AssetSets, APictureOverTheSizeLimitIsASmallPlaceholderNamedOnce) {
  dir.png("1x", "huge.png", 30000, 30000);
  // One pixel over on a single side is enough to be refused, however small the area; the next file
  // shows that the limit itself is allowed.
  dir.png("1x", "wide.png", stage::kMaxImageSide + 1, 1);
  dir.png("1x", "at_limit.png", stage::kMaxImageSide, stage::kMaxImageSide);
  dir.file("1x/huge.jpg", jpeg_header(9000, 100));
  dir.file("1x/small.jpg", jpeg_header(300, 200));
  dir.file("1x/huge.webp", webp_header(100, 20000));
  dir.file("1x/small.webp", webp_header(64, 48));
  Harness harness(screen(dir, 1024, 768));
  core_test::LogCapture log;
  const Size placeholder{stage::Assets::kPlaceholderSize, stage::Assets::kPlaceholderSize};
  for (const char* name : {"huge.png", "wide.png", "huge.jpg", "huge.webp"}) {
    stage::Sprite sprite(name);
    // A second sprite of the same name must not add another log line.
    stage::Sprite again(name);
    EXPECT_TRUE(sprite.is_placeholder()) << name;
    EXPECT_EQ(sprite.content_size(), placeholder) << name;
    // The quoted name and the reason are counted separately, and each may appear only once for the
    // two sprites.
    EXPECT_EQ(log.count_containing(std::string("\"") + name + "\""), 1) << name;
    EXPECT_EQ(log.count_containing(std::string(name) + " is too large"), 1) << name;
  }
  EXPECT_EQ(log.count_containing("30000x30000 pixels, more than 8192 on a side"), 1);
  // These load at their declared sizes, so the JPEG and WebP refusals above come from the size and
  // not from the format or the shortened files.
  const std::tuple<const char*, Size> taken[] = {
      {"at_limit.png", {8192, 8192}}, {"small.jpg", {300, 200}}, {"small.webp", {64, 48}}};
  for (const auto& [name, size] : taken) {
    stage::Sprite sprite(name);
    EXPECT_FALSE(sprite.is_placeholder()) << name;
    EXPECT_EQ(sprite.content_size(), size) << name;
  }
}

}  // namespace
