#include "playfield/LinearProgram.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Errors.h"

using Mellop::Core::LinearProgram;

namespace {

struct Row {
    std::vector<LinearProgram::Term> terms;
    double bound;
};

struct Case {
    const char* name;
    int variables;
    std::vector<Row> rows;
    std::vector<double> objective;
    bool solvable;
    std::vector<double> best;  // the one best point, when it is unique
    double value;              // the objective there
};

}  // namespace

TEST(LinearProgram, FindsTheBestPointOrSaysThereIsNone) {
    const Case cases[] = {
        // The textbook one: x <= 4, 2y <= 12, 3x + 2y <= 18, best at (2, 6).
        {"bounds above only",
         2,
         {{{{0, 1}}, 4}, {{{1, 2}}, 12}, {{{0, 3}, {1, 2}}, 18}},
         {3, 5},
         true,
         {2, 6},
         36},
        // x >= 1.5 and y >= 0.5: the origin breaks them, so a first phase finds a start.
        {"bounds below",
         2,
         {{{{0, -1}}, -1.5}, {{{1, -1}}, -0.5}, {{{0, 1}, {1, 1}}, 10}},
         {-1, -1},
         true,
         {1.5, 0.5},
         -2},
        // x + y = 1 as two rows, then as far right as it goes.
        {"an equality", 2, {{{{0, 1}, {1, 1}}, 1}, {{{0, -1}, {1, -1}}, -1}}, {1, 0}, true, {1, 0}, 1},
        // x - y <= -1 with both free below: y at least x + 1.
        {"a difference", 2, {{{{0, 1}, {1, -1}}, -1}, {{{1, 1}}, 3}}, {1, 1}, true, {2, 3}, 5},
        {"nothing meets x <= 1 and x >= 2", 1, {{{{0, 1}}, 1}, {{{0, -1}}, -2}}, {1}, false, {}, 0},
        {"x grows without bound", 2, {{{{1, 1}}, 1}}, {1, 0}, false, {}, 0},
        {"no rows, nothing to gain", 2, {}, {-1, -2}, true, {0, 0}, 0},
    };
    LinearProgram program;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.Reset(c.variables);
        for (const Row& row : c.rows) {
            program.AddRow(row.terms, row.bound);
        }
        EXPECT_EQ(program.rows(), static_cast<int>(c.rows.size()));
        const std::optional<std::vector<double>> x = program.Maximise(c.objective);
        ASSERT_EQ(x.has_value(), c.solvable);
        if (!c.solvable) {
            continue;
        }
        ASSERT_EQ(x->size(), c.best.size());
        double value = 0.0;
        for (std::size_t i = 0; i < c.best.size(); ++i) {
            EXPECT_NEAR((*x)[i], c.best[i], 1e-9) << "x" << i;
            value += c.objective[i] * (*x)[i];
        }
        EXPECT_NEAR(value, c.value, 1e-9);
    }
}

TEST(LinearProgram, AResetProgramForgetsItsRows) {
    LinearProgram program;
    program.Reset(1);
    program.AddRow({{0, -1.0}}, -2.0);  // x >= 2
    program.AddRow({{0, 1.0}}, 1.0);    // x <= 1: nothing fits
    EXPECT_FALSE(program.Maximise(std::vector<double>{1.0}).has_value());
    program.Reset(1);
    program.AddRow({{0, 1.0}}, 1.0);
    const std::optional<std::vector<double>> x = program.Maximise(std::vector<double>{1.0});
    ASSERT_TRUE(x.has_value());
    EXPECT_NEAR(x->front(), 1.0, 1e-12);
}

TEST(LinearProgram, AVariableOutsideTheProgramIsAProgrammingError) {
    LinearProgram program;
    program.Reset(2);
    EXPECT_THROW(program.AddRow({{2, 1.0}}, 1.0), Mellop::Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(program.AddRow({{-1, 1.0}}, 1.0), Mellop::Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(program.Reset(-1), Mellop::Platform::ArgumentOutOfRangeError);
}
