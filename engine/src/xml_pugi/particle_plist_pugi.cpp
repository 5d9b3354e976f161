// Reads a particle property list with pugixml. The document is a <plist> holding one <dict>
// whose children alternate <key> and a value element (<real>, <integer>, <string>, <true/>,
// <false/>); each pair goes to apply_particle_setting.
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "stage/particle_config.h"

namespace stage {

std::optional<ParticleConfig> parse_particle_plist(std::string_view xml_text) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml_text.data(), xml_text.size());
  if (!parsed) return std::nullopt;
  const pugi::xml_node dict = document.child("plist").child("dict");
  if (!dict) return std::nullopt;

  ParticleConfig config;
  for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element || std::string_view(node.name()) != "key") continue;
    pugi::xml_node value = node.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    // A key followed by another key has no value; the loop picks the second key up next.
    if (!value || std::string_view(value.name()) == "key") continue;
    apply_particle_setting(config, node.child_value(), value.name(), value.child_value());
    node = value;
  }
  return config;
}

}  // namespace stage
