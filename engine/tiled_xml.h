// Tiled's XML tilesets (.tsx) and object templates (.tx), read into the
// same JSON form Tiled writes for them (.tsj / .tj), so one reader serves both.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace bh {

// The JSON form of an XML tileset or template, or nothing with the reason in
// `why`. Bounded like the JSON reader: the caller bounds the text's size; a
// DTD or entity declaration is refused (nothing is ever expanded), and so is
// nesting deeper than room_limits::kJsonDepth.
std::optional<nlohmann::ordered_json> tiledXmlToJson(const std::string& text, std::string& why);

}  // namespace bh
