// Image sets by content scale, missing-image placeholders, labels, and the cache sweep.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>

#include "core_fixtures.h"
#include "stage/director.h"
#include "stage/label.h"
#include "stage/layer.h"
#include "stage/sprite.h"
#include "stage_null/harness.h"

namespace {

using stage::director;
using stage::Size;
using stage::testing::Harness;
using stage::testing::HarnessOptions;

// Checks how images, fonts and labels are looked up, measured and cached at two screen sizes. The
// fixture writes a small asset folder, the function here turns that folder and a pixel size into
// harness options, and each test starts a harness from them before it creates sprites or labels.
// The harness must come first because the sprites find their images through the director's assets.
// Expected sizes are in points, while texture sizes are in pixels.
HarnessOptions screen(const core_test::TempAssetDir& dir, int width, int height) {
  HarnessOptions options;
  options.asset_root = dir.root();
  options.pixel_width = width;
  options.pixel_height = height;
  return options;
}

// The files cover the lookup cases: an image in both sets, one in a single set each way, a font at
// the root, and a PNG name with other contents.
class AssetSets : public ::testing::Test {
 protected:
  AssetSets() {
    dir.png("1x", "both.png", 100, 40);
    dir.png("2x", "both.png", 200, 80);
    dir.png("1x", "only_1x.png", 30, 30);
    dir.png("2x", "only_2x.png", 60, 20);
    dir.file("Runners.ttf", "not really a font");
    // This helper creates no folders, so it relies on the 2x images above having already made the
    // 2x folder.
    dir.file("2x/broken.png", "GIF89a, not a png at all");
  }
  core_test::TempAssetDir dir;
};

TEST_F(AssetSets, TheScreenHeightPicksTheSetAndSizesStayInPoints) {
  // Each round starts a fresh harness, so the second screen size cannot reuse images cached for
  // the first.
  for (auto [w, h, scale] : {std::tuple{1024, 768, 1}, std::tuple{1920, 1080, 2}}) {
    Harness harness(screen(dir, w, h));
    EXPECT_EQ(director().assets().content_scale(), scale);
    stage::Sprite both("both.png");
    stage::Sprite low("only_1x.png");
    stage::Sprite high("only_2x.png");
    EXPECT_EQ(both.content_size(), (Size{100, 40}));
    EXPECT_EQ(both.texture()->pixel_width(), 100 * scale);
    EXPECT_EQ(low.content_size(), (Size{30, 30})) << "fallback to the 1x set";
    // The size follows the set the file came from, not the screen: 60x20 pixels from the 2x folder
    // give 30x10 points even on the 1x screen.
    EXPECT_EQ(high.content_size(), (Size{30, 10})) << "a 2x image counts half";
    EXPECT_FALSE(both.is_placeholder());
    EXPECT_FALSE(high.is_placeholder());
  }
}

TEST_F(AssetSets, AMissingImageIsAPlaceholderLoggedOnceByName) {
  Harness harness(screen(dir, 1920, 1080));
  core_test::LogCapture log;
  stage::Sprite a("nowhere.png");
  stage::Sprite b("nowhere.png");
  stage::Sprite broken("broken.png");
  EXPECT_TRUE(a.is_placeholder());
  EXPECT_TRUE(broken.is_placeholder()) << "a file that is not a PNG cannot be shown either";
  EXPECT_EQ(a.content_size(),
            (Size{stage::Assets::kPlaceholderSize, stage::Assets::kPlaceholderSize}));
  // Two sprites asked for this name, yet one line is logged, so a missing image does not fill the
  // log when it is used often.
  EXPECT_EQ(log.count_containing("nowhere.png"), 1);
  EXPECT_EQ(log.count_containing("broken.png"), 1);

  // Re-imaging to a real file takes its size and drops the placeholder.
  a.set_image("both.png");
  EXPECT_FALSE(a.is_placeholder());
  EXPECT_EQ(a.content_size(), (Size{100, 40}));
}

TEST_F(AssetSets, FilesOutsideTheImageSetsAreFoundAtTheRoot) {
  Harness harness(screen(dir, 1024, 768));
  EXPECT_FALSE(director().assets().file_path("Runners.ttf").empty());
  EXPECT_TRUE(director().assets().file_path("missing.mp3").empty());
  // An image counts as existing when just the other set has it: this screen picks the 1x set and
  // the file is in 2x.
  EXPECT_TRUE(director().assets().image_exists("only_2x.png"));
  // The font does exist at the root, but the root is not searched for images.
  EXPECT_FALSE(director().assets().image_exists("Runners.ttf"));
}

TEST_F(AssetSets, LabelsMeasureInPointsAndRenderOnlyWhenTheTextChanges) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    Harness harness(screen(dir, w, h));
    stage::Label label("LEVEL", "Runners.ttf", 40);
    // The null renderer's estimate: 0.55 x size per character, 1.25 x size high.
    EXPECT_NEAR(label.content_size().width, 110.0f, 0.5f);
    EXPECT_NEAR(label.content_size().height, 50.0f, 0.5f);
    // The texture's address stands for the render: while it stays the same, the text was not
    // rendered again.
    const stage::Texture* rendered = label.texture();
    label.set_text("LEVEL");
    label.set_color({0, 0, 0});
    EXPECT_EQ(label.texture(), rendered) << "same text, only a tint: no new render";
    label.set_text("LEVEL 12");
    EXPECT_NE(label.texture(), rendered);
    EXPECT_NEAR(label.content_size().width, 0.55f * 40 * 8, 0.5f);
  }
  // A missing font still shows the text in the fallback font.
  Harness harness(screen(dir, 1024, 768));
  core_test::LogCapture log;
  stage::Label fallback("abc", "Missing.ttf", 20);
  EXPECT_NE(fallback.texture(), nullptr);
  EXPECT_EQ(log.count_containing("Missing.ttf"), 1);
}

TEST_F(AssetSets, SweepAfterASceneChangeDropsImagesNoNodeHolds) {
  Harness harness(screen(dir, 1024, 768));
  auto first = std::make_unique<stage::Scene>();
  first->make_child<stage::Sprite>(0, "only_1x.png");
  director().run_with_scene(std::move(first));
  auto second = std::make_unique<stage::Scene>();
  second->make_child<stage::Sprite>(0, "both.png");
  director().replace_scene(std::move(second));
  // The change is only requested here. The first scene still holds its image until the frame ends,
  // so both images are cached.
  EXPECT_EQ(director().assets().cached_images(), 2u);
  harness.frames(1);
  EXPECT_EQ(director().assets().cached_images(), 1u);
  // The running scene's sprite still holds this image, so the new sprite shares the cached entry.
  stage::Sprite again("both.png");
  EXPECT_EQ(director().assets().cached_images(), 1u) << "a cache hit";
}

}  // namespace
