/*
 * Judges one clip at a time by its ClipMeasure and reports what is wrong through the CheckContext.
 * Effect builds on Playable, and both share context.judgedClips, so a clip named by several
 * records is complained about once. ExpectLength takes a measure by reference, so its caller must
 * first have a non-null result from one of the other two.
 */
#include "ClipRules.h"

#include <cmath>

namespace Mellop::Core {

const ClipMeasure* ClipRules::Playable(const std::string& clip, const std::string& file,
                                       const std::string& field, CheckContext& context) {
    if (clip.empty()) {
        return nullptr;  // the record's rules say whether it may be empty
    }
    const ClipMeasure& measure = context.clips.Get(clip);
    // A repeat gets the same pointer as the first time, but silently: the insert fails and the
    // problems below are skipped.
    if (!context.judgedClips.insert(clip).second) {
        return measure.readable && measure.frames > 0 ? &measure : nullptr;
    }
    if (!measure.readable) {
        context.Problem(file, field, "\"" + clip + "\" cannot be read: " + measure.error);
        return nullptr;
    }
    if (measure.frames == 0) {
        context.Problem(file, field, "\"" + clip + "\" holds no audio");
        return nullptr;
    }
    // A peak of exactly full scale fails too. Neither peak problem returns nullptr: the clip was
    // read, so its length can still be checked by the caller.
    if (measure.peak >= CheckContext::FullScale) {
        context.Problem(file, field,
                        "\"" + clip + "\" peaks at " + Decibels(measure.peak) +
                            ": it must stay below full scale (" + Decibels(CheckContext::FullScale) + ")");
    } else if (measure.peak < ClipMeter::Audible) {
        context.Problem(file, field, "\"" + clip + "\" is silent (peak " + Decibels(measure.peak) + ")");
    }
    return &measure;
}

const ClipMeasure* ClipRules::Effect(const std::string& clip, const std::string& file,
                                     const std::string& field, CheckContext& context) {
    if (clip.empty()) {
        context.Problem(file, field, "is empty");
        return nullptr;
    }
    // Has to be asked before Playable, which adds the clip to judgedClips; asked afterwards, it
    // would be false for every clip.
    const bool firstTime = !context.judgedClips.contains(clip);
    const ClipMeasure* measure = Playable(clip, file, field, context);
    if (firstTime && measure != nullptr && measure->firstAudible > PromptStart) {
        context.Problem(file, field,
                        "\"" + clip + "\" is silent for its first " + Seconds(measure->firstAudible) +
                            ": an effect sounds the moment it is played");
    }
    return measure;
}

void ClipRules::ExpectLength(const ClipMeasure& measure, double expectedSeconds, const std::string& what,
                             const std::string& clip, const std::string& file, const std::string& field,
                             CheckContext& context) {
    // Seconds become frames at the clip's own rate: 2 s at 48000 is 96000 frames, so 95936 to
    // 96064 pass.
    const double expectedFrames = expectedSeconds * measure.sampleRate;
    if (std::abs(static_cast<double>(measure.frames) - expectedFrames) > BlockFrames) {
        context.Problem(file, field,
                        "\"" + clip + "\" lasts " + Seconds(measure.Seconds()) + ", but " + what + " lasts " +
                            Seconds(expectedSeconds));
    }
}

}  // namespace Mellop::Core
