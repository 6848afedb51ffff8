// Draws every canvas into the current Dear ImGui frame: images as filled quads (sprites stand as tinted
// panels), filled images by their fill, texts with their rich-text runs, clipped where a scroll view clips.
#pragma once

namespace engine {

// Installs the text measuring hook (needs the ImGui font atlas).
void InstallCanvasTextMeasure();
void DrawCanvases();

} // namespace engine
