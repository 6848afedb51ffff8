#include "engine/JsonWriter.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

void JsonWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (depth == 0) return;
    const std::uint64_t bit = std::uint64_t{1} << ((depth - 1) & 63);
    if (hasValue & bit) out += ',';
    hasValue |= bit;
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    out += bracket;
    ++depth;
    hasValue &= ~(std::uint64_t{1} << ((depth - 1) & 63));
}

void JsonWriter::Close(char bracket) {
    out += bracket;
    if (depth > 0) --depth;
}

void JsonWriter::Raw(std::string_view text) {
    BeforeValue();
    out += text;
}

void JsonWriter::Key(std::string_view name) {
    String(name);
    out += ':';
    afterKey = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    for (unsigned char c : text)
        if (c >= 0x80) {
            // Beyond ASCII the text must be checked as UTF-8 and is refused the same way when it is not:
            // the document's own writer does both (rare here: the game's event texts are ASCII).
            out += nlohmann::json(text).dump(-1, ' ', false,
                                             replaceBadText ? nlohmann::json::error_handler_t::replace
                                                            : nlohmann::json::error_handler_t::strict);
            return;
        }
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[(c >> 4) & 0xf];
                out += kHex[c & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void JsonWriter::UInt(std::uint64_t value) {
    BeforeValue();
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) {
        Raw("null");
        return;
    }
    BeforeValue();
    // The digits come from the JSON library's own routine: its shortest-digit search differs from the
    // standard library's in the last digit for about one double in fifty (widened floats above all),
    // and stored and sent texts must not change.
    char buffer[64];
    const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

} // namespace engine
