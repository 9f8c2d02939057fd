#include "engine/tiled_xml.h"

#include "engine/room_data.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace bh {
namespace {

using Json = nlohmann::ordered_json;

// Depth of the deepest element, walked without recursion.
int deepestElement(const pugi::xml_node& root) {
    int deepest = 0;
    std::vector<std::pair<pugi::xml_node, int>> stack{{root, 1}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (depth > deepest) deepest = depth;
        if (depth > room_limits::kJsonDepth) break;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) stack.emplace_back(child, depth + 1);
    }
    return deepest;
}

// A number attribute as Tiled writes it: whole numbers stay whole.
Json numberValue(const char* text) {
    char* end = nullptr;
    long long whole = std::strtoll(text, &end, 10);
    if (end != text && *end == '\0') return whole;
    double value = std::strtod(text, &end);
    if (end != text && *end == '\0' && std::isfinite(value)) return value;
    return std::string(text);  // the JSON reader reports a number that is none
}

void copyNumber(const pugi::xml_node& node, const char* name, Json& out) {
    if (pugi::xml_attribute a = node.attribute(name)) out[name] = numberValue(a.value());
}

void copyText(const pugi::xml_node& node, const char* name, Json& out) {
    if (pugi::xml_attribute a = node.attribute(name)) out[name] = a.value();
}

Json propertyValue(const std::string& type, const char* text) {
    if (type == "int" || type == "float" || type == "object") return numberValue(text);
    if (type == "bool") {
        std::string value = text;
        if (value == "true" || value == "1") return true;
        if (value == "false" || value == "0") return false;
    }
    return std::string(text);
}

Json properties(const pugi::xml_node& owner) {
    Json list = Json::array();
    for (pugi::xml_node prop : owner.child("properties").children("property")) {
        Json entry;
        entry["name"] = prop.attribute("name").value();
        std::string type = prop.attribute("type").value();
        if (type.empty()) type = "string";
        entry["type"] = type;
        // Multi-line strings are kept as the element's text.
        pugi::xml_attribute value = prop.attribute("value");
        entry["value"] = propertyValue(type, value ? value.value() : prop.text().get());
        list.push_back(std::move(entry));
    }
    return list;
}

Json tileset(const pugi::xml_node& node) {
    Json out = Json::object();
    copyNumber(node, "firstgid", out);
    copyText(node, "source", out);
    copyText(node, "name", out);
    for (const char* n : {"tilewidth", "tileheight", "tilecount", "columns", "spacing", "margin"})
        copyNumber(node, n, out);
    if (pugi::xml_node image = node.child("image")) {
        out["image"] = image.attribute("source").value();
        if (image.attribute("width")) out["imagewidth"] = numberValue(image.attribute("width").value());
        if (image.attribute("height")) out["imageheight"] = numberValue(image.attribute("height").value());
    }
    if (node.child("properties")) out["properties"] = properties(node);
    return out;
}

Json object(const pugi::xml_node& node) {
    Json out = Json::object();
    for (const char* n : {"name", "type", "class", "template"}) copyText(node, n, out);
    for (const char* n : {"id", "x", "y", "width", "height", "rotation", "gid"}) copyNumber(node, n, out);
    if (pugi::xml_attribute visible = node.attribute("visible")) out["visible"] = visible.as_bool();
    if (node.child("properties")) out["properties"] = properties(node);
    return out;
}

}  // namespace

std::optional<Json> tiledXmlToJson(const std::string& text, std::string& why) {
    // Entities beyond XML's own five are never expanded; a document that
    // declares any (or any DTD) is not a Tiled file.
    if (text.find("<!DOCTYPE") != std::string::npos || text.find("<!ENTITY") != std::string::npos) {
        why = "the XML declares a DTD or entities, which Tiled files never do";
        return std::nullopt;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed) {
        why = std::string("not valid XML: ") + parsed.description() + " at byte " +
              std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root = document.document_element();
    if (deepestElement(root) > room_limits::kJsonDepth) {
        why = "nests XML too deep: more than " + std::to_string(room_limits::kJsonDepth) + " levels";
        return std::nullopt;
    }
    std::string kind = root.name();
    if (kind == "tileset") return tileset(root);
    if (kind == "template") {
        Json out = Json::object();
        out["type"] = "template";
        if (pugi::xml_node ts = root.child("tileset")) out["tileset"] = tileset(ts);
        if (pugi::xml_node obj = root.child("object")) out["object"] = object(obj);
        return out;
    }
    why = "the XML is neither a Tiled tileset nor a template (its root is <" + kind.substr(0, 40) + ">)";
    return std::nullopt;
}

}  // namespace bh
