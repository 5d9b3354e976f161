// What the log says about asset files that are broken rather than absent: a damaged image and a
// font that is missing or unreadable name the file and what happens instead, once each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sdl_render_view.h"
#include "stage/director.h"
#include "stage/log.h"
#include "stage/png_writer.h"

namespace {

namespace fs = std::filesystem;

struct Logged {
  Logged() {
    stage::set_log_sink([this](stage::LogLevel, std::string_view, std::string_view message) {
      lines.emplace_back(message);
    });
  }
  ~Logged() { stage::set_log_sink({}); }
  std::vector<std::string> lines;
};

class AssetMessages : public ::testing::Test {
 protected:
  AssetMessages() {
    stage::director().reset();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("stage_sdl_assets_" + std::string(test->name()) + "_" + std::to_string(getpid()));
    fs::create_directories(folder / "1x");
    std::string error;
    view = stage::sdl::SdlRenderView::create_offscreen("test", 32, 32, error);
    EXPECT_NE(view, nullptr) << error;
    stage::director().assets().set_root(folder.string());
  }
  ~AssetMessages() override {
    view.reset();
    stage::director().reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path folder;
  std::unique_ptr<stage::sdl::SdlRenderView> view;
};

TEST_F(AssetMessages, DamagedImagesAreNamedAsDamagedNotMissing) {
  // A real PNG cut short after its header, one that is not a PNG at all, and an absent one.
  const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
  const fs::path whole = folder / "whole.png";
  ASSERT_TRUE(stage::write_png(whole.string(), pixels, 2, 2));
  std::ifstream in(whole, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  write(folder / "1x" / "cut.png", png.substr(0, 40));
  write(folder / "1x" / "text.png", "not an image at all\n");

  Logged log;
  stage::Assets& assets = stage::director().assets();
  for (int twice = 0; twice < 2; ++twice) {
    for (const char* name : {"cut.png", "text.png", "absent.png"}) {
      EXPECT_TRUE(assets.is_placeholder(assets.image(view->renderer(), name).get())) << name;
      assets.sweep_unused();  // looked up afresh the second time
    }
  }
  ASSERT_EQ(log.lines.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const std::string name = i == 0 ? "cut.png" : "text.png";
    EXPECT_NE(log.lines[i].find("cannot decode image \"" + name + "\""), std::string::npos)
        << log.lines[i];
    EXPECT_NE(log.lines[i].find((folder / "1x" / name).string()), std::string::npos)
        << log.lines[i];
  }
  EXPECT_EQ(log.lines[2], "missing image \"absent.png\"");
}

// A header declaring 30000 x 30000 (3.6 GB decoded) is refused before anything is allocated: the
// renderer returns nothing, and the image shows as the small placeholder, named once.
TEST_F(AssetMessages, APictureOverTheSizeLimitIsRefusedFromItsHeader) {
  const std::uint8_t pixels[4] = {1, 2, 3, 255};
  const fs::path whole = folder / "whole.png";
  ASSERT_TRUE(stage::write_png(whole.string(), pixels, 1, 1));
  std::ifstream in(whole, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  png[18] = static_cast<char>(0x75);  // width 0x00007530 = 30000
  png[19] = static_cast<char>(0x30);
  png[22] = static_cast<char>(0x75);  // height
  png[23] = static_cast<char>(0x30);
  write(folder / "1x" / "huge.png", png);

  stage::Renderer& renderer = view->renderer();
  EXPECT_LE(renderer.max_texture_side(), stage::kMaxImageSide);
  EXPECT_EQ(renderer.load_image((folder / "1x" / "huge.png").string(), 1.0f), nullptr);
  Logged log;
  stage::Assets& assets = stage::director().assets();
  const stage::TexturePtr shown = assets.image(renderer, "huge.png");
  EXPECT_TRUE(assets.is_placeholder(shown.get()));
  EXPECT_LE(shown->pixel_width(), 64);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("image \"huge.png\""), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("too large (30000x30000 pixels"), std::string::npos) << log.lines[0];
}

TEST_F(AssetMessages, FontsThatCannotBeUsedNameTheFileAndTheFallback) {
  write(folder / "Broken.ttf", "not a font");
  Logged log;
  stage::Renderer& renderer = view->renderer();
  // A label whose font file is absent asks with no path; one whose file is damaged, with it.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_NE(renderer.render_text("", 20.0f, "12", 1.0f), nullptr);
    EXPECT_NE(renderer.render_text((folder / "Broken.ttf").string(), 20.0f, "12", 1.0f), nullptr);
  }
  ASSERT_EQ(log.lines.size(), 2u);
  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find("(none)"), std::string::npos) << line;
    EXPECT_NE(line.find(STAGE_FALLBACK_FONT), std::string::npos) << line;
  }
  EXPECT_NE(log.lines[1].find("cannot open font " + (folder / "Broken.ttf").string()),
            std::string::npos)
      << log.lines[1];
}

}  // namespace
