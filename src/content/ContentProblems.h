#pragma once
// What was wrong with the authored content, each problem with its file and field, so that the
// content check can fail with a clear message and the game can log it and go on.
#include <string>
#include <vector>

namespace Mellop::Core {

struct ContentProblem {
    std::string file;   // relative to the content root
    std::string field;  // "bpm", "stems[1].clip", or "" for the file as a whole
    std::string message;

    // "songs/x.json: stems[1].clip: expected a string"
    std::string Text() const;
};

class ContentProblems {
public:
    void Add(std::string file, std::string field, std::string message);
    const std::vector<ContentProblem>& All() const { return problems_; }
    bool Empty() const { return problems_.empty(); }
    std::size_t Count() const { return problems_.size(); }
    // One error line per problem.
    void LogAll() const;

private:
    std::vector<ContentProblem> problems_;
};

}  // namespace Mellop::Core
