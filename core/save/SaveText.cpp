#include "core/save/SaveText.h"

std::string SaveInfoToText(const SaveInfo& info) {
    return Write(info).dump();
}

SaveTextResult SaveInfoFromText(const std::string& text) {
    SaveTextResult result;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        result.failure = "is empty";
        return result;
    }
    auto parsed = json::Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        result.failure = "is not valid JSON (cut short or damaged)";
        return result;
    }
    if (!parsed.is_object()) {
        result.failure = "does not hold a saved record";
        return result;
    }
    result.info = std::make_unique<SaveInfo>();
    Read(parsed, *result.info, json::Reader{&result.issues, ""});
    return result;
}
