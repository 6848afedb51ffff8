#include "core/save/SaveText.h"

#include "engine/JsonText.h"

namespace {
// True when the object holds at least one key of the saved record.
bool HasAnyRecordKey(const json::Json& object) {
    static const json::Json keys = Write(SaveInfo{});
    for (auto& [key, value] : keys.items())
        if (object.contains(key)) return true;
    return false;
}
} // namespace

std::string SaveInfoToText(const SaveInfo& info) {
    std::string text;
    WriteSaveText(info, text);
    return text;
}

void WriteSaveText(const SaveInfo& info, std::string& out) {
    // Text from outside (ids, names) may hold bytes that are not UTF-8: they are replaced, never thrown on.
    out.clear();
    engine::JsonWriter w(out, true);
    Emit(w, info);
}

SaveTextResult SaveInfoFromText(const std::string& text) {
    SaveTextResult result;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        result.failure = "is empty";
        return result;
    }
    std::string why;
    auto parsed = engine::ParseJsonText<json::Json>(text, &why);
    if (parsed.is_discarded()) {
        result.failure = why == "is not valid JSON" ? "is not valid JSON (cut short or damaged)" : why;
        return result;
    }
    if (!parsed.is_object()) {
        result.failure = "does not hold a saved record";
        return result;
    }
    if (!HasAnyRecordKey(parsed)) {
        result.failure = "holds none of the saved record's keys";
        return result;
    }
    result.info = std::make_unique<SaveInfo>();
    Read(parsed, *result.info, json::Reader{&result.issues, ""});
    return result;
}
