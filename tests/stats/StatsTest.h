#pragma once

// What the statistics tests share: the libraries' classes readable by name, a clean error stack, and a folder.

#include "annotation/Startup.h"
#include "stats/classification/Categories.h"
#include "stats/classification/ClassificationTable.h"
#include "stats/classification/Confusion.h"
#include "stats/classification/Index.h"
#include "stats/classification/Pattern.h"
#include "stats/classification/Permutation.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class StatsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Annotation_initLibrary();
        Thing_recognizeClassesByName({&classActivation, &classCategories, &classClassificationTable, &classConfusion,
                                      &classPermutation, &classPattern, &classSimpleString, &classIndex,
                                      &classStringsIndex, &classOrderedOfString});
    }
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }

    template <class T>
    struct ReadBack {
        Owned<T> copy;      ///< null when writing or reading failed
        std::string error;  ///< the error stack of that failure
    };
    /// The object written in each of the three file forms and read back.
    template <class T>
    std::vector<ReadBack<T>> roundTrips(T &me) {
        using Writer = bool (*)(Data &, const MelderFile &);
        std::vector<ReadBack<T>> results;
        for (Writer write :
             {Writer(Data_writeToTextFile), Writer(Data_writeToShortTextFile), Writer(Data_writeToBinaryFile)}) {
            const MelderFile file{folder / "object"};
            ReadBack<T> result;
            if (write(me, file))
                result.copy = Thing_cast<T>(Data_readFromFile(file));
            result.error = takeError();
            results.push_back(std::move(result));
        }
        return results;
    }

    static std::vector<std::string> texts(const OrderedOfString &me) {
        std::vector<std::string> result;
        for (long i = 1; i <= me.size(); i++)
            result.push_back(me.text(i));
        return result;
    }

    static Owned<Categories> categoriesOf(std::vector<std::string> labels) {
        auto me = Categories_create();
        for (const std::string &label : labels)
            OrderedOfString_append(*me, label);
        return me;
    }

    TemporaryFolder folder;
};

/// A statistics test that keeps the warnings it causes, in order, instead of showing them.
class StatsWarningsTest : public StatsTest {
protected:
    messages::Collected<messages::Warning> warnings;
};
