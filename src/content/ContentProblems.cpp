/*
 * Keeps content problems in the order they were added, duplicates included, and turns each into
 * one line of text that leaves out the field part when the field is empty.
 */
#include "content/ContentProblems.h"

#include "platform/Log.h"

namespace Mellop::Core {

std::string ContentProblem::Text() const {
    return field.empty() ? file + ": " + message : file + ": " + field + ": " + message;
}

void ContentProblems::Add(std::string file, std::string field, std::string message) {
    problems_.push_back({std::move(file), std::move(field), std::move(message)});
}

void ContentProblems::LogAll() const {
    for (const ContentProblem& p : problems_) {
        Platform::Log::Error("Content: " + p.Text());
    }
}

}  // namespace Mellop::Core
