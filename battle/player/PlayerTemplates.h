// The object template of the hero ("Prefabs/Player/PlayerCharacter"): his body, animator, weapon mount,
// pay point and attack-range trigger, wired to his view.
#pragma once

inline constexpr const char* PlayerCharacterTemplatePath = "Prefabs/Player/PlayerCharacter";

void RegisterPlayerTemplates();
