/*
 * Creates the shared holder object and points the slots of Gameplay at its members, so later steps
 * reach shared parts through plain pointers that live as long as the holder. Build runs
 * BuildShared first, because loading the registry already needs the holder's clips, and then lays
 * the options over the defaults. Problems gather in one list in the holder from the load onwards.
 * CheckTemplates adds the unknown template names and logs the whole list, so it belongs after the
 * steps that fill the catalogue.
 */
#include "app/ContentAssembly.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameplayContent.h"
#include "app/GameplayEffects.h"
#include "content/ContentLoader.h"
#include "core/GameSession.h"
#include "hud/VisualPhrase.h"
#include "platform/AudioMixer.h"
#include "platform/ContentRoot.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Mellop::Core {
namespace {

// Loads the registry; every problem is kept to be logged, and the game goes on.
void LoadRegistry(GameplayContent& content) {
    ContentLoader loader(Platform::ContentRoot::Path());
    content.registry =
        loader.LoadMasterManager([&content](const std::string& path) { return content.clips.Get(path); });
    // The loader's own list is logged here because the throw ends the build before the list could
    // reach the holder.
    if (content.registry == nullptr) {
        loader.problems().LogAll();
        throw std::runtime_error("The content has no registry (" + Platform::ContentRoot::Path().string() +
                                 "/" + ContentLoader::MasterManagerFile + "): nothing to play");
    }
    // Assigned into the existing list, because g.problems already points at it. The loader is
    // local and its own list goes with it.
    content.problems = loader.problems();
}

// The theme of that asset name, as an index; an unknown one is logged and none is chosen.
std::optional<int> ChosenTheme(const GameData& data, const std::string& theme) {
    // The first theme with a matching name wins. When none matches, the empty result leaves
    // chosen.theme unset, so the store's theme is shown.
    for (std::size_t i = 0; i < data.themes.size(); ++i) {
        if (data.themes[i].assetName == theme) {
            return static_cast<int>(i);
        }
    }
    Platform::Log::Error("No theme \"" + theme + "\"; showing the saved one");
    return std::nullopt;
}

}  // namespace

void ContentAssembly::BuildShared(Gameplay& g) {
    // With no mixer at all, the default rate is used and samples are still decoded; only a mixer
    // that is not listening drops them.
    const int sampleRate =
        g.mixer != nullptr ? g.mixer->sampleRate() : Platform::AudioMixer::kDefaultSampleRate;
    // Output nobody hears (the simulator, scripted runs) needs the clips' lengths, not their samples.
    const auto samples = g.mixer != nullptr && !g.mixer->listening()
                             ? Platform::AudioClipLoader::Samples::None
                             : Platform::AudioClipLoader::Samples::Decoded;
    g.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        // g.content is set inside the callback and dereferenced right after Create, so the code
        // relies on the callback having run by then.
        g.content = &o.AddComponent<GameplayContent>(g.scene, sampleRate, samples);
    });
    GameplayContent& content = *g.content;
    g.problems = &content.problems;
    g.sprites = &content.sprites;
    g.clips = &content.clips;
    g.beat = &content.beat;
    g.transition = &content.transition;
    g.sounds = &content.roundSounds;
    // Both slots share one object, so a choice set on it shows through either. Its store has to be
    // set before calls such as Save() go through it.
    g.progress = &content.chosen;
    g.playerProgress = &content.chosen;
    g.inventory = &content.inventory;
    g.practice = &content.practice;
    g.haptics = &content.noHaptics;
    g.effects = &content.catalogue;
    g.winPhrase = VisualPhrase::MakeTemplate(Phrase::Win);
    g.losePhrase = VisualPhrase::MakeTemplate(Phrase::Lose);
}

void ContentAssembly::Build(Gameplay& g, const GameplayOptions& options) {
    BuildShared(g);
    GameplayContent& content = *g.content;
    LoadRegistry(content);
    g.registry = content.registry.get();
    // Makes later steps take their tuning from the content; DecorationsStep, for one, reads its
    // record only when this is set.
    g.tuneFromContent = true;
    // An empty song or no difficulty is copied as it is and means the store's own selection.
    content.chosen.song = options.song;
    content.chosen.difficulty = options.difficulty;
    if (!options.theme.empty()) {
        content.chosen.theme = ChosenTheme(content.registry->gameData, options.theme);
    }
    if (options.haptics != nullptr) {
        g.haptics = options.haptics;
    }
    g.openLink = options.openLink;
    GameplayEffects::AddTo(content.catalogue, content.sprites, content.registry->particlePresets);
}

void ContentAssembly::CheckTemplates(Gameplay& g) {
    if (g.registry == nullptr || g.session == nullptr) {
        throw std::logic_error("ContentAssembly::CheckTemplates needs the registry and the round rules");
    }
    const TemplateManager& t = g.registry->templateManager;
    const GameSession& session = *g.session;
    // name is a reference into the registry or the session, so nothing is copied. field is a
    // string because the pointParticles entries below build theirs.
    struct Use {
        const char* file;
        std::string field;
        const TemplateRef& name;
    };
    std::vector<Use> uses{
        {"config/TemplateManager.json", "catcher", t.catcher},
        {"config/TemplateManager.json", "deadCatchable", t.deadCatchable},
        {"config/TemplateManager.json", "deadCoin", t.deadCoin},
        {"config/TemplateManager.json", "catchCoinParticle", t.catchCoinParticle},
        {"config/TemplateManager.json", "multiplierParticleX2", t.multiplierParticleX2},
        {"config/TemplateManager.json", "multiplierParticleX3", t.multiplierParticleX3},
        {"config/TemplateManager.json", "multiplierParticleX4", t.multiplierParticleX4},
        {"config/TemplateManager.json", "multiplierParticleX5", t.multiplierParticleX5},
        {ContentLoader::GameSessionFile, "levelUpParticle", session.levelUpParticle},
        {ContentLoader::GameSessionFile, "levelUpText", session.levelUpText},
        {ContentLoader::GameSessionFile, "perfectLevelUpText", session.perfectLevelUpText},
        {ContentLoader::GameSessionFile, "perfectSongParticle", session.perfectSongParticle},
        {ContentLoader::GameSessionFile, "perfectParticle", session.perfectParticle}};
    // The index goes into the field name, so a bad third entry is reported as pointParticles[2].
    for (std::size_t i = 0; i < t.pointParticles.size(); ++i) {
        uses.push_back({"config/TemplateManager.json", "pointParticles[" + std::to_string(i) + "]",
                        t.pointParticles[i]});
    }
    for (const Use& use : uses) {
        // An empty name means that no template is wanted and is not a problem.
        if (!use.name.empty() && g.content->catalogue.Find(use.name) == nullptr) {
            g.problems->Add(use.file, use.field, "no template \"" + use.name + "\"");
        }
    }
    g.problems->LogAll();
}

}  // namespace Mellop::Core
