#include "playfield/LinearProgram.h"

#include <algorithm>

#include "platform/Errors.h"

namespace Mellop::Core {

namespace {
// Reduced costs and pivot entries closer to 0 than this count as 0.
constexpr double Epsilon = 1e-9;
// A program of r rows and v unknowns is given up after this many times (r + v) pivots.
constexpr int PivotsPerSize = 50;
}  // namespace

void LinearProgram::Reset(int variables) {
    if (variables < 0) {
        throw Platform::ArgumentOutOfRangeError("variables", variables);
    }
    variables_ = variables;
    rows_.clear();
}

void LinearProgram::AddRow(std::span<const Term> terms, double bound) {
    // Laid out as the table's rows: the coefficients, the phase 1 unknown's -1, the bound.
    const std::size_t first = rows_.size();
    const std::size_t n = static_cast<std::size_t>(variables_);
    rows_.resize(first + n + 2, 0.0);
    for (const Term& term : terms) {
        if (term.variable < 0 || term.variable >= variables_) {
            rows_.resize(first);
            throw Platform::ArgumentOutOfRangeError("variable", term.variable);
        }
        rows_[first + static_cast<std::size_t>(term.variable)] += term.coefficient;
    }
    rows_[first + n] = -1.0;
    rows_[first + n + 1] = bound;
}

void LinearProgram::Pivot(int row, int column) {
    const std::size_t width = static_cast<std::size_t>(variables_ + 2);
    const std::size_t c = static_cast<std::size_t>(column);
    double* const pivotRow = &table_[static_cast<std::size_t>(row) * width];
    const double inverse = 1.0 / pivotRow[c];
    // The rows are a few dozen columns wide: a whole pass over each (which the compiler turns into
    // vector arithmetic) costs less than following the pivot row's nonzero entries, and a zero
    // entry changes nothing.
    for (std::size_t j = 0; j < width; ++j) {
        pivotRow[j] *= inverse;
    }
    pivotRow[c] = inverse;
    const std::size_t height = static_cast<std::size_t>(usedRows_);
    for (std::size_t i = 0; i < height; ++i) {
        double* const line = &table_[i * width];
        const double factor = line[c];
        if (i == static_cast<std::size_t>(row) || factor == 0.0) {
            continue;
        }
        for (std::size_t j = 0; j < width; ++j) {
            line[j] -= pivotRow[j] * factor;
        }
        line[c] = -factor * inverse;
    }
    std::swap(basic_[static_cast<std::size_t>(row)], nonBasic_[c]);
}

bool LinearProgram::Simplex(bool firstPhase) {
    const int m = rows();
    const int n = variables_;
    const int costRow = firstPhase ? m + 1 : m;
    while (true) {
        int entering = -1;
        for (int j = 0; j <= n; ++j) {
            if (!firstPhase && nonBasic_[static_cast<std::size_t>(j)] == -1) {
                continue;  // the phase 1 unknown stays out in phase 2
            }
            if (entering == -1 || At(costRow, j) < At(costRow, entering) ||
                (At(costRow, j) == At(costRow, entering) &&
                 nonBasic_[static_cast<std::size_t>(j)] < nonBasic_[static_cast<std::size_t>(entering)])) {
                entering = j;
            }
        }
        if (At(costRow, entering) > -Epsilon) {
            return true;  // no column improves the objective: optimal
        }
        int leaving = -1;
        double best = 0.0;  // the leaving row's ratio
        for (int i = 0; i < m; ++i) {
            if (At(i, entering) < Epsilon) {
                continue;
            }
            const double ratio = At(i, n + 1) / At(i, entering);
            if (leaving == -1 || ratio < best ||
                (ratio == best &&
                 basic_[static_cast<std::size_t>(i)] < basic_[static_cast<std::size_t>(leaving)])) {
                leaving = i;
                best = ratio;
            }
        }
        if (leaving == -1 || pivotsLeft_-- <= 0) {
            return false;
        }
        Pivot(leaving, entering);
    }
}

std::optional<std::vector<double>> LinearProgram::Maximise(std::span<const double> objective) {
    const int m = rows();
    const int n = variables_;

    // The table: a row per constraint, then the objective row and the phase 1 row; a column per
    // unknown, then the phase 1 unknown and the bounds.
    table_.assign(rows_.begin(), rows_.end());
    table_.resize(static_cast<std::size_t>((m + 2) * (n + 2)), 0.0);
    basic_.resize(static_cast<std::size_t>(m));
    nonBasic_.resize(static_cast<std::size_t>(n + 1));
    for (int i = 0; i < m; ++i) {
        basic_[static_cast<std::size_t>(i)] = n + i;
    }
    for (int j = 0; j < n; ++j) {
        At(m, j) = j < static_cast<int>(objective.size()) ? -objective[static_cast<std::size_t>(j)] : 0.0;
        nonBasic_[static_cast<std::size_t>(j)] = j;
    }
    nonBasic_[static_cast<std::size_t>(n)] = -1;
    At(m + 1, n) = 1.0;
    pivotsLeft_ = PivotsPerSize * (m + n + 1);

    int lowest = 0;
    for (int i = 1; i < m; ++i) {
        if (At(i, n + 1) < At(lowest, n + 1)) {
            lowest = i;
        }
    }
    if (m > 0 && At(lowest, n + 1) < -Epsilon) {
        // Phase 1: the extra unknown lifts every row until the origin meets them, then is driven to 0.
        usedRows_ = m + 2;
        Pivot(lowest, n);
        if (!Simplex(true) || At(m + 1, n + 1) < -Epsilon) {
            return std::nullopt;
        }
        for (int i = 0; i < m; ++i) {
            if (basic_[static_cast<std::size_t>(i)] != -1) {
                continue;
            }
            int column = -1;
            for (int j = 0; j <= n; ++j) {
                if (column == -1 || At(i, j) < At(i, column) ||
                    (At(i, j) == At(i, column) &&
                     nonBasic_[static_cast<std::size_t>(j)] < nonBasic_[static_cast<std::size_t>(column)])) {
                    column = j;
                }
            }
            Pivot(i, column);
        }
    }
    // Phase 2 no longer reads the phase 1 row: it is let be.
    usedRows_ = m + 1;
    if (!Simplex(false)) {
        return std::nullopt;
    }
    std::vector<double> x(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < m; ++i) {
        const int variable = basic_[static_cast<std::size_t>(i)];
        if (variable >= 0 && variable < n) {
            x[static_cast<std::size_t>(variable)] = At(i, n + 1);
        }
    }
    return x;
}

}  // namespace Mellop::Core
