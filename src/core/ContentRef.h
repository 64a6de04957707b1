#pragma once
// References from configuration records to things the screen and the speakers own. The records stay
// plain data: a reference is a path relative to the content root ("themes/frog/catcher.svg",
// "songs/ode-to-joy/base.ogg") or the name of a spawn template, and the drawing and audio code
// resolves it when it builds the scene. An empty reference means "none".
#include <string>

namespace Mellop::Core {

// An audio clip: a path relative to the content root (the .ogg is rendered by the build).
using ClipRef = std::string;
// A sprite: an SVG or PNG path relative to the content root.
using SpriteRef = std::string;
// A spawn template: the name under which the scene code registers the template.
using TemplateRef = std::string;

}  // namespace Mellop::Core
