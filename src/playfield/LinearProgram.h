#pragma once
// A small dense linear program solved by the simplex method: maximise objective . x subject to
// rows a . x <= b and x >= 0. It is the autoplay bot's planner: a few dozen unknowns and rows,
// solved afresh every frame, so the buffers are kept from one solve to the next.
//
// A bound below 0 is met by a first phase that looks for a point meeting every row; pivots go to
// the most negative reduced cost, ties to the lowest index, and a solve gives up after a pivot
// count far beyond what a program of this size needs (it then reports no solution).
#include <optional>
#include <span>
#include <vector>

namespace Mellop::Core {

class LinearProgram {
public:
    struct Term {
        int variable = 0;
        double coefficient = 0.0;
    };

    // Forgets every row; the program has `variables` unknowns, each at least 0.
    void Reset(int variables);
    // Adds the row sum of coefficient x[variable] <= bound. A variable out of range is an
    // ArgumentOutOfRangeError ("variable").
    void AddRow(std::span<const Term> terms, double bound);
    void AddRow(std::initializer_list<Term> terms, double bound) {
        AddRow(std::span<const Term>(terms.begin(), terms.size()), bound);
    }

    // Maximises objective . x (one coefficient per variable; missing ones are 0). The best x, or
    // nothing when no x meets every row or the objective grows without bound.
    std::optional<std::vector<double>> Maximise(std::span<const double> objective);

    int variables() const { return variables_; }
    int rows() const { return static_cast<int>(rows_.size() / static_cast<std::size_t>(variables_ + 2)); }

private:
    double& At(int row, int column) {
        return table_[static_cast<std::size_t>(row * (variables_ + 2) + column)];
    }
    void Pivot(int row, int column);
    // Runs the simplex on the objective row (phase 1: the feasibility row); false when unbounded
    // or out of pivots.
    bool Simplex(bool firstPhase);

    int variables_ = 0;
    std::vector<double> rows_;  // the rows as the table starts them, variables + 2 wide
    std::vector<double> table_;
    std::vector<int> basic_;     // per row: the variable it holds (variables_ + row for a slack)
    std::vector<int> nonBasic_;  // per column: the variable it stands for (-1 for the phase 1 one)
    int pivotsLeft_ = 0;
    // The rows a pivot keeps up to date, from the first.
    int usedRows_ = 0;
};

}  // namespace Mellop::Core
