// Reading particle property lists: every known key lands in its field, absent keys keep their
// defaults, and documents that are not particle lists are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "stage/particle_config.h"

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened raises no error here: the
// result is an empty string, which the parser refuses.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(BC_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Wraps the body in the plist root and the single dict that a particle list needs. The body goes
// in unescaped, so a case can pass any markup, comments included.
std::string plist(const std::string& dict_body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dict_body +
         "</dict></plist>";
}

void expect_color(const stage::ColorF& c, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
  EXPECT_FLOAT_EQ(c.a, a);
}

TEST(ParticlePlist, EveryKeyOfAFullFileIsRead) {
  const auto config = stage::parse_particle_plist(fixture("full.plist"));
  // Fatal, because the next line dereferences the optional.
  ASSERT_TRUE(config.has_value());
  const stage::ParticleConfig& c = *config;
  EXPECT_EQ(c.max_particles, 40);
  EXPECT_FLOAT_EQ(c.duration, 0.25f);
  EXPECT_FLOAT_EQ(c.life, 0.8f);
  EXPECT_FLOAT_EQ(c.life_variance, 0.1f);
  EXPECT_FLOAT_EQ(c.angle, 90.0f);
  EXPECT_FLOAT_EQ(c.angle_variance, 30.0f);
  EXPECT_FLOAT_EQ(c.speed, 120.0f);
  EXPECT_FLOAT_EQ(c.speed_variance, 20.0f);
  EXPECT_FLOAT_EQ(c.gravity.x, 5.0f);
  EXPECT_FLOAT_EQ(c.gravity.y, -200.0f);
  EXPECT_FLOAT_EQ(c.source_variance.x, 8.0f);
  EXPECT_FLOAT_EQ(c.source_variance.y, 4.0f);
  EXPECT_FLOAT_EQ(c.start_size, 24.0f);
  EXPECT_FLOAT_EQ(c.start_size_variance, 6.0f);
  EXPECT_FLOAT_EQ(c.end_size, 4.0f);
  EXPECT_FLOAT_EQ(c.end_size_variance, 2.0f);
  expect_color(c.start_color, 1.0f, 0.8f, 0.2f, 1.0f);
  // All four channels differ, so two that were swapped or read from the same key would show up.
  expect_color(c.start_color_variance, 0.05f, 0.1f, 0.15f, 0.2f);
  expect_color(c.end_color, 0.9f, 0.3f, 0.1f, 0.0f);
  expect_color(c.end_color_variance, 0.01f, 0.02f, 0.03f, 0.04f);
  EXPECT_FLOAT_EQ(c.rotation_start, -45.0f);
  EXPECT_FLOAT_EQ(c.rotation_end, 180.0f);
  EXPECT_EQ(c.texture_file, "spark.png");
}

TEST(ParticlePlist, AbsentKeysKeepTheirDefaults) {
  const auto config = stage::parse_particle_plist(plist("<key>speed</key><real>3</real>"));
  ASSERT_TRUE(config.has_value());
  // Comparing with a fresh config keeps these checks right when a default changes; the colours and
  // the texture name below are compared with fixed values instead.
  const stage::ParticleConfig defaults;
  EXPECT_FLOAT_EQ(config->speed, 3.0f);
  EXPECT_EQ(config->max_particles, defaults.max_particles);
  EXPECT_FLOAT_EQ(config->duration, defaults.duration);
  EXPECT_FLOAT_EQ(config->life, defaults.life);
  EXPECT_FLOAT_EQ(config->angle, defaults.angle);
  EXPECT_FLOAT_EQ(config->end_size, defaults.end_size);
  expect_color(config->start_color, 1, 1, 1, 1);
  expect_color(config->end_color_variance, 0, 0, 0, 0);
  EXPECT_EQ(config->texture_file, "");
}

// Refusal is an empty optional rather than a config full of defaults. The table covers broken
// markup as well as well-formed XML of the wrong shape, such as a dict under another root.
TEST(ParticlePlist, DocumentsThatAreNotParticleListsAreRefused) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"plain text", "maxParticles = 10"},
      {"cut off", fixture("broken.plist")},
      {"unclosed element", "<plist><dict><key>speed</key><real>1</real></plist>"},
      {"no dict", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
      {"dict not under plist", "<dict><key>speed</key><real>1</real></dict>"},
      {"other root", "<config><dict/></config>"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(stage::parse_particle_plist(c.text).has_value()) << c.name;
  }
}

TEST(ParticlePlist, OddValuesAreReadOrSkippedOneByOne) {
  // Each entry is parsed alone; `check` says what must come out.
  const struct {
    const char* name;
    std::string body;
    std::function<void(const stage::ParticleConfig&)> check;
  } cases[] = {
      {"integer for a real", "<key>speed</key><integer>7</integer>",
       [](auto& c) { EXPECT_FLOAT_EQ(c.speed, 7.0f); }},
      {"real for the particle count is rounded", "<key>maxParticles</key><real>12.6</real>",
       [](auto& c) { EXPECT_EQ(c.max_particles, 13); }},
      {"negative particle count", "<key>maxParticles</key><integer>-5</integer>",
       [](auto& c) { EXPECT_EQ(c.max_particles, 0); }},
      {"absurd particle count is capped", "<key>maxParticles</key><real>1e12</real>",
       [](auto& c) {
         // 1e12 is far beyond a 32-bit int, so the cap has to act before the value becomes one; a
         // conversion gone wrong could show up as zero or a negative count, which this line
         // catches.
         EXPECT_GT(c.max_particles, 0);
         EXPECT_LE(c.max_particles, 10000);
       }},
      {"string for a number keeps the default", "<key>speed</key><string>fast</string>",
       [](auto& c) { EXPECT_FLOAT_EQ(c.speed, 0.0f); }},
      {"number in a string keeps the default", "<key>angle</key><string>45</string>",
       [](auto& c) { EXPECT_FLOAT_EQ(c.angle, 90.0f); }},
      {"non-numeric real keeps the default", "<key>speed</key><real>1.5x</real>",
       [](auto& c) { EXPECT_FLOAT_EQ(c.speed, 0.0f); }},
      {"number for the texture keeps the default", "<key>textureFileName</key><real>1</real>",
       [](auto& c) { EXPECT_EQ(c.texture_file, ""); }},
      {"booleans as numbers", "<key>speed</key><true/><key>angle</key><false/>",
       [](auto& c) {
         // Speed is 0 and angle 90 by default, so true read as 1 and false read as 0 can both be
         // told from a value that was skipped.
         EXPECT_FLOAT_EQ(c.speed, 1.0f);
         EXPECT_FLOAT_EQ(c.angle, 0.0f);
       }},
      {"spaces around a number", "<key>speed</key><real>\n  2.5 \n</real>",
       [](auto& c) { EXPECT_FLOAT_EQ(c.speed, 2.5f); }},
      {"key without a value", "<key>speed</key><key>angle</key><real>10</real>",
       [](auto& c) {
         // The value after the second key belongs to angle alone: speed is left at its default 0,
         // and the 10 is neither lost nor given to speed.
         EXPECT_FLOAT_EQ(c.speed, 0.0f);
         EXPECT_FLOAT_EQ(c.angle, 10.0f);
       }},
      {"unknown keys are ignored",
       "<key>emitterType</key><integer>1</integer><key>startColorVarianceHue</key><real>1</real>"
       "<key>textureImageData</key><string>H4sI</string><key>speed</key><real>4</real>",
       [](auto& c) {
         // Speed is the last key in the body, so a 4 here shows that reading went on past the
         // unknown ones.
         EXPECT_FLOAT_EQ(c.speed, 4.0f);
         EXPECT_EQ(c.texture_file, "");
       }},
      {"comments between key and value", "<key>speed</key><!-- fast --><real>9</real>",
       [](auto& c) { EXPECT_FLOAT_EQ(c.speed, 9.0f); }},
  };
  for (const auto& c : cases) {
    // The checks sit in lambdas away from this loop, so the trace is what ties a failure to its
    // case.
    SCOPED_TRACE(c.name);
    const auto config = stage::parse_particle_plist(plist(c.body));
    // None of these bodies may make the parser refuse the document. A refusal ends the whole test
    // here, since the next line needs the config.
    ASSERT_TRUE(config.has_value());
    c.check(*config);
  }
}

}  // namespace
