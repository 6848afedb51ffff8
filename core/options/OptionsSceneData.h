// Creates the main scene's option components under the options root, one child object each in binding
// order, and gives each the values of its section of the scene data file ("Options" -> class name).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/json/JsonFields.h"

class OptionsRoot;

// The scene data file of the main scene, relative to the assets folder.
inline constexpr const char* kMainSceneDataPath = "scenes/MainScene.json";

// A missing file or section keeps the components' values; a malformed file, or a value of the wrong
// type, is an error naming the file and the key. Ends with OptionsRoot::CollectOptions.
void BuildOptions(OptionsRoot& root, const std::string& sceneDataPath = kMainSceneDataPath);
// The same from a document already read (null: the components keep their values).
void BuildOptions(OptionsRoot& root, const json::Json* document, const std::string& sceneDataPath);
// Reads and parses a scene data file, shared and not copied; nothing (and an error naming the file) when
// it cannot. A file read again with the same text is not parsed again (the program checks the main
// scene's data just before it builds the scene from it).
std::shared_ptr<const json::Json> ReadSceneDataShared(const std::string& relative);
