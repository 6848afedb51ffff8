// The save file's text for a record, and the record for a text, with what was wrong in it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveInfo.h"

struct SaveTextResult {
    std::unique_ptr<SaveInfo> info;  // empty when the text gives no record
    std::string failure;             // why not, when empty
    std::vector<std::string> issues; // values that were wrong and took their defaults
};

std::string SaveInfoToText(const SaveInfo& info);
// The same text written into `out` (its old content replaced, its room kept).
void WriteSaveText(const SaveInfo& info, std::string& out);
SaveTextResult SaveInfoFromText(const std::string& text);
