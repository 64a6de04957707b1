/*
 * Fills the decorations record from its JSON file. Load hands the loader a callback that reads the
 * top level, and from there one function per struct copies the fields by key. Lists and nested
 * objects are given the function for their element, so the themes lead to ReadThemeDecorations,
 * then ReadPiece, then the dancer functions.
 */
#include "playfield/DecorationsReader.h"

#include <optional>

#include "content/JsonFields.h"

namespace Mellop::Core {
namespace {

// A nested object that is there or not: an object given sets it, anything else leaves it unset.
template <typename T>
void ReadOptional(JsonFields& in, const char* key, std::optional<T>& field, void (*read)(JsonFields&, T&)) {
    in.Object(key, [&](JsonFields& o) {
        if (o.isObject()) {
            // Reads into a fresh value and assigns it whole, so a key that read leaves alone keeps
            // T's own default instead of something the field held earlier.
            T value;
            read(o, value);
            field = std::move(value);
        }
    });
}

void ReadDancer(JsonFields& in, DancerSettings& s) {
    in.Read("danceMoveAmount", s.danceMoveAmount);
    in.Read("danceRotationAmount", s.danceRotationAmount);
    in.Read("danceScaleAmount", s.danceScaleAmount);
    in.Read("dir", s.dir);
}

void ReadPulseDancer(JsonFields& in, PulseDancerSettings& s) {
    in.Read("startOnLoop", s.startOnLoop);
}

void ReadFaceDancer(JsonFields& in, FaceDancerSettings& s) {
    in.Read("danceAmount", s.danceAmount);
    in.Read("danceCurve", s.danceCurve);
}

void ReadCoinSpin(JsonFields& in, CoinSpinSettings& s) {
    in.Read("rotationSpeed", s.rotationSpeed);
    in.Read("maxRotationSpeed", s.maxRotationSpeed);
}

void ReadPiece(JsonFields& in, DecorationPiece& piece) {
    in.Read("name", piece.name);
    in.Read("sprite", piece.sprite);
    in.Read("position", piece.position);
    in.Read("scale", piece.scale);
    in.Read("rotation", piece.rotation);
    in.Read("sortingOrder", piece.sortingOrder);
    ReadOptional(in, "dancer", piece.dancer, ReadDancer);
    ReadOptional(in, "pulseDancer", piece.pulseDancer, ReadPulseDancer);
    ReadOptional(in, "faceDancer", piece.faceDancer, ReadFaceDancer);
    ReadOptional(in, "coinSpin", piece.coinSpin, ReadCoinSpin);
}

void ReadThemeDecorations(JsonFields& in, ThemeDecorations& set) {
    in.Read("theme", set.theme);
    in.ObjectList<DecorationPiece>("pieces", set.pieces, ReadPiece);
}

}  // namespace

void DecorationsReader::Load(ContentLoader& loader, Decorations& decorations) {
    loader.LoadRecord(File, [&](JsonFields& in) {
        in.Read("assetName", decorations.assetName);
        // The same function reads a face dancer here and inside a piece, so both places take the
        // same keys.
        ReadOptional(in, "catcherFace", decorations.catcherFace, ReadFaceDancer);
        ReadOptional(in, "coinSpin", decorations.coinSpin, ReadCoinSpin);
        in.ObjectList<ThemeDecorations>("themes", decorations.themes, ReadThemeDecorations);
    });
    // Has to follow LoadRecord: the assetName passed here is the one the callback above reads.
    loader.CheckAssetName(File, "Decorations", decorations.assetName);
}

}  // namespace Mellop::Core
