#include "platform/TextCase.h"

#include <gtest/gtest.h>

using Mellop::Platform::TextCase;

TEST(TextCase, CapitalsAreMadeLetterByLetterInFrenchAndGerman) {
    const struct {
        const char* text;
        const char* capitals;
    } cases[] = {
        // The songs' own names.
        {"Frère Jacques", "FRÈRE JACQUES"},
        {"Für Elise", "FÜR ELISE"},
        {"Twinkle, Twinkle, Little Star", "TWINKLE, TWINKLE, LITTLE STAR"},
        // French: every accent of Latin-1, and the ligature and ÿ of the blocks after it.
        {"À la claire fontaine", "À LA CLAIRE FONTAINE"},
        {"âge, ça, été, où, île, naïve, Noël", "ÂGE, ÇA, ÉTÉ, OÙ, ÎLE, NAÏVE, NOËL"},
        {"cœur, Œuvre, L'Haÿ-les-Roses", "CŒUR, ŒUVRE, L'HAŸ-LES-ROSES"},
        {"déjà vu, très, fenêtre, goût", "DÉJÀ VU, TRÈS, FENÊTRE, GOÛT"},
        // German: the umlauts, and the sharp s written as SS.
        {"Bestwert", "BESTWERT"},
        {"nächstes Mal!", "NÄCHSTES MAL!"},
        {"Ärger, Öl, Übung", "ÄRGER, ÖL, ÜBUNG"},
        {"süß!", "SÜSS!"},
        {"großartig!", "GROSSARTIG!"},
        {"Grüße aus der Straße", "GRÜSSE AUS DER STRASSE"},
        // Capitals, digits and signs stay; so does a capital sharp s.
        {"SCHWER FREIGESCHALTET!! #1,234", "SCHWER FREIGESCHALTET!! #1,234"},
        {"GROẞ", "GROẞ"},
        {"", ""},
        // The rest of the font's letters: Latin Extended-A, Greek, Cyrillic, Vietnamese.
        {"łódź, şarkı, čeština", "ŁÓDŹ, ŞARKI, ČEŠTINA"},
        {"μελωδία", "ΜΕΛΩΔΊΑ"},
        {"ς", "Σ"},
        {"мелодия ёж", "МЕЛОДИЯ ЁЖ"},
        {"tiếng việt", "TIẾNG VIỆT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCase::Upper(c.text), c.capitals) << c.text;
    }
}

TEST(TextCase, BytesThatAreNotUtf8PassThroughUntouched) {
    // A lone continuation byte, a cut-off sequence, an overlong encoding and a Latin-1 byte.
    const std::string text = std::string("a\x80") + "b\xC3" + "\xC0\xAF" + "\xE8" + "c";
    EXPECT_EQ(TextCase::Upper(text), std::string("A\x80") + "B\xC3" + "\xC0\xAF" + "\xE8" + "C");
}
