/*
 * Compiles and runs a formula in one call against variables kept in a map and a hand-written list
 * of objects. FormulaTest installs its FakeEnvironment globally in SetUp and takes it away in
 * TearDown, while its helpers pass the FakeInterpreter straight to Formula_compile. On failure a
 * helper moves the Melder message into `error`, so that a test can inspect it without leaving a
 * pending error for the next formula.
 */
#pragma once

// A script's variables and an object list for formulas, without the shell.

#include "formula/Formula.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

class FakeInterpreter : public FormulaInterpreter {
public:
    // The pointer goes into a map node, so it stays valid when other variables are added.
    FormulaVariable *formulaVariable(std::string_view name) override {
        auto found = variables.find(std::string(name));
        return found == variables.end() ? nullptr : &found->second;
    }
    // Creates the variable if needed and touches one field only; the other field of an existing
    // variable keeps its value.
    void set(const std::string &name, double value) { variables[name].numericValue = value; }
    void set(const std::string &name, const std::string &text) { variables[name].stringValue = text; }

    std::map<std::string, FormulaVariable> variables;
};

class FakeEnvironment : public FormulaEnvironment {
public:
    struct Listed {
        long id;
        std::string fullName;
        // Not owned: the test keeps the object alive, and a selected entry needs a non-null one
        // because its class is read.
        const Data *object;
        bool selected;
    };

    FormulaInterpreter *currentInterpreter() override { return current; }
    std::optional<FormulaObject> objectWithFullName(std::string_view fullName) override {
        // Searches from the end, so that of two entries with the same name the later one wins.
        for (auto item = list.rbegin(); item != list.rend(); ++item)
            if (item->fullName == fullName)
                return FormulaObject{item->id, item->object};
        return {};
    }
    const Data *objectWithId(long id) override {
        for (const Listed &item : list)
            if (item.id == id)
                return item.object;
        return nullptr;
    }
    // Compares class records by address, so an object of a derived class is not counted. The
    // result keeps list order and points into `list`, so it is valid until the list changes.
    std::vector<const Listed *> selectedOf(const ClassRecord &klas) {
        std::vector<const Listed *> found;
        for (const Listed &item : list)
            if (item.selected && &item.object->classRecord() == &klas)
                found.push_back(&item);
        return found;
    }
    const Listed *nth(const ClassRecord &klas, long n) {
        const auto found = selectedOf(klas);
        const long count = static_cast<long>(found.size());
        // Counts from 1 at the front or from -1 at the back: with three found, 1 gives index 0 and
        // -1 gives index 2. Both 0 and -4 give -1, which is refused below.
        const long index = n < 0 ? count + n : n - 1;
        return index >= 0 && index < count ? found[index] : nullptr;
    }
    std::optional<long> idOfSelected(const ClassRecord &klas, long n) override {
        const Listed *item = nth(klas, n);
        return item ? std::optional<long>(item->id) : std::nullopt;
    }
    std::optional<std::string> nameOfSelected(const ClassRecord &klas, long n) override {
        const Listed *item = nth(klas, n);
        // Drops the class before the first space, so "Wave w" gives "w". Without a space, npos + 1
        // wraps to 0 and the whole name is kept.
        return item ? std::optional<std::string>(item->fullName.substr(item->fullName.find(' ') + 1)) : std::nullopt;
    }
    long numberOfSelected(const ClassRecord &klas) override { return static_cast<long>(selectedOf(klas).size()); }

    FormulaInterpreter *current = nullptr;
    std::vector<Listed> list;
};

/// Installs a fresh environment for each test, and removes it afterwards.
class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Melder_clearError();
        Formula_setEnvironment(&environment);
    }
    void TearDown() override {
        // The environment is a member of the fixture, so the global pointer has to go before the
        // fixture is destroyed.
        Formula_setEnvironment(nullptr);
        Melder_clearError();
    }

    /// The number that the formula gives, or nothing with the message in `error`.
    std::optional<double> number(std::string_view text, bool optimise = false, const Data *self = nullptr, long row = 0,
                                 long column = 0) {
        Melder_clearError();
        auto formula = Formula_compile(&interpreter, self, text, FormulaType::NUMERIC, optimise);
        // Should a run succeed without writing a result, the caller sees this value rather than a
        // zero that a test might expect.
        double result = -12345.0;
        if (!formula || !Formula_run(*formula, row, column, &result, nullptr)) {
            error = Melder_getError();
            Melder_clearError();
            return {};
        }
        return result;
    }
    std::optional<std::string> text(std::string_view formulaText, bool optimise = false) {
        Melder_clearError();
        auto formula = Formula_compile(&interpreter, nullptr, formulaText, FormulaType::STRING, optimise);
        std::string result;
        if (!formula || !Formula_run(*formula, 0, 0, nullptr, &result)) {
            error = Melder_getError();
            Melder_clearError();
            return {};
        }
        return result;
    }
    /// The message of a numeric formula that fails, or "(no error)".
    std::string failure(std::string_view text, const Data *self = nullptr, long row = 0, long column = 0) {
        // Tests whether there is a number, not its value: a formula that gives 0 also counts as
        // "(no error)".
        if (number(text, false, self, row, column))
            return "(no error)";
        return error;
    }

    FakeInterpreter interpreter;
    FakeEnvironment environment;
    // Written on failure and not cleared on success, so it can still hold the message of an
    // earlier formula.
    std::string error;
};
