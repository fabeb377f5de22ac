/*
 * Checks the field tables that Data_description derives from an object's visitFields, using small
 * classes declared here and a few library ones. Each visitFields calls its parent's first and then
 * names its own fields; in the table the parent's part becomes a nested table behind the first
 * entry. summary turns one table into text for comparison. The tests then look up entries by name
 * and evaluate bounds such as "my nx - 1", which need both the table and a live object to read the
 * number from.
 */
#include "sys/oo/FieldDescription.h"

#include "sys/Collection.h"

#include <gtest/gtest.h>

namespace {

struct Span;
struct Sampling;
struct Grid;
struct Tone;
struct Holder;
extern const ClassRecord classSpan, classSampling, classGrid, classTone, classHolder;

// A domain, a sampling of it and a grid over that, as a matrix is built; a tone adds nothing.
struct Span : Data {
    THING_CLASS(Span)
    double xmin = 0.0, xmax = 1.0;
    // The parent's fields come first, and the order of the calls is the order of the entries in
    // the table.
    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        v.r8("xmin", xmin);
        v.r8("xmax", xmax);
    }
};

struct Sampling : Span {
    THING_CLASS(Sampling)
    long nx = 0;
    double dx = 1.0, x1 = 0.5;
    void visitFields(FieldVisitor &v) override {
        Span::visitFields(v);
        v.i4("nx", nx);
        v.r8("dx", dx);
        v.r8("x1", x1);
    }
};

struct Grid : Sampling {
    THING_CLASS(Grid)
    double ymin = 0.0, ymax = 1.0;
    long ny = 0;
    double dy = 1.0, y1 = 0.5;
    Array2D<float> z;
    void visitFields(FieldVisitor &v) override {
        Sampling::visitFields(v);
        v.r8("ymin", ymin);
        v.r8("ymax", ymax);
        v.i4("ny", ny);
        v.r8("dy", dy);
        v.r8("y1", y1);
        // Rows run from 1 to ny and columns from 1 to nx, where nx is a field of the parent. The
        // table keeps these bounds as the texts "my ny" and "my nx".
        v.matrix("z", z, 1, ny, 1, nx);
    }
};

// Without a visitFields of its own it uses that of Grid, so its description starts with the entry
// for Grid and has none for Tone.
struct Tone : Grid {
    THING_CLASS(Tone)
};

enum class Colour { red, green };
// The names stand in the order of the enumerators.
constexpr const char *colourNames[] = {"red", "green"};
const Enumeration enumColour{"Colour", colourNames};

// A plain structure without a base class; its visitFields is not virtual and has no parent to
// call. The bound nCandidates is its own field, not one of the object that contains it.
struct Frame {
    double intensity = 0.0;
    long nCandidates = 0;
    Array<double> candidates;
    void visitFields(FieldVisitor &v) {
        v.r8("intensity", intensity);
        v.i2("nCandidates", nCandidates);
        v.vector("candidates", candidates, 1, nCandidates);
    }
};

/// A field of every other kind.
struct Holder : Data {
    THING_CLASS(Holder)
    long numberOfFrames = 0;
    Array<Frame> frame;
    Frame best;
    Owned<SimpleString> note;
    Owned<SortedSetOfString> words;
    Colour colour = Colour::red;
    bool flag = false;
    std::complex<double> c;
    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        v.i4("numberOfFrames", numberOfFrames);
        // The count is passed separately from the array, so whoever fills frame has to set
        // numberOfFrames to match.
        v.structs("frame", frame, numberOfFrames);
        v.structure("best", best);
        v.object("note", note);
        v.object("words", words);
        v.e1("colour", colour, enumColour);
        v.question("flag", flag);
        v.c16("c", c);
    }
};

// constinit has these records initialised at compile time, so they are ready before any code of
// the program runs.
constinit const ClassRecord classSpan = ClassRecord::of<Span, Data>();
constinit const ClassRecord classSampling = ClassRecord::of<Sampling, Span>();
constinit const ClassRecord classGrid = ClassRecord::of<Grid, Sampling>();
constinit const ClassRecord classTone = ClassRecord::of<Tone, Grid>();
constinit const ClassRecord classHolder = ClassRecord::of<Holder, Data>();

/// The entries as "name type rank min1..max1 min2..max2", one line each.
std::string summary(const FieldTable &table) {
    std::string text;
    for (const FieldDescription &entry : table) {
        // A scalar gives for example "nx 4 0"; a matrix adds both pairs of bounds, as in "z 9 2
        // 1..my ny 1..my nx". An absent bound is shown as "-".
        text += entry.name + " " + std::to_string(static_cast<int>(entry.type)) + " " + std::to_string(entry.rank);
        if (entry.rank >= 1)
            text += " " + entry.min1.value_or("-") + ".." + entry.max1.value_or("-");
        if (entry.rank == 2)
            text += " " + entry.min2.value_or("-") + ".." + entry.max2.value_or("-");
        text += "\n";
    }
    return text;
}

TEST(FieldDescription, EachClassPartHasItsOwnTableAfterAnEntryForItsParent) {
    Tone tone;
    // Only the counts are set and z stays empty, as the bounds are evaluated from the counts
    // alone.
    tone.nx = 100;
    tone.ny = 3;
    const auto table = Data_description(tone);
    ASSERT_TRUE(table);
    EXPECT_EQ(summary(*table), "Grid 25 0\nymin 10 0\nymax 10 0\nny 4 0\ndy 10 0\ny1 10 0\nz 9 2 1..my ny 1..my nx\n");
    // The following references and pointers lead into the nested tables, so table has to stay
    // alive until the end of the test.
    const FieldTable &sampling = *table->front().table;
    EXPECT_EQ(summary(sampling), "Sampling 25 0\nnx 4 0\ndx 10 0\nx1 10 0\n");
    EXPECT_EQ(summary(*sampling.front().table), "Span 25 0\nxmin 10 0\nxmax 10 0\n");
    EXPECT_EQ(sampling.front().table->front().table, nullptr);  // Data lists no fields
    EXPECT_EQ(table->front().klas, &classGrid);
    // Entries for parents count too: 7 for Grid, 4 for Sampling and 3 for Span.
    EXPECT_EQ(Data_Description_countMembers(table.get()), 14);

    // The search goes down into the ancestors. Entry 0 of the innermost table is the one named
    // Span, so xmin is entry 1.
    const FieldDescription *xmin = Data_Description_findMatch(table.get(), "xmin");
    EXPECT_EQ(xmin, &(*sampling.front().table)[1]);
    EXPECT_EQ(Data_Description_findMatch(table.get(), "zz"), nullptr);
    // An inherited entry is an entry of its table, found by its class's name before anything in the ancestors.
    EXPECT_EQ(Data_Description_findMatch(table.get(), "Grid"), &table->front());
    EXPECT_EQ(Data_Description_findMatch(table.get(), "Span"), &sampling.front().table->front());
    // Finds the entry that uses a number as a bound. The matrix uses nx and ny, while dx is a
    // field that bounds nothing.
    EXPECT_EQ(Data_Description_findNumberUse(table.get(), "my nx"), &table->back());
    EXPECT_EQ(Data_Description_findNumberUse(table.get(), "my ny"), &table->back());
    EXPECT_EQ(Data_Description_findNumberUse(table.get(), "my dx"), nullptr);

    // A bound after "my" is looked up as a field, with an optional "- 1"; an unknown field gives
    // no value. Other texts are read as a leading integer, so "-3 or so" is -3 and "x" is 0. An
    // absent bound counts as 1.
    const struct {
        OptionalText bound;
        std::optional<long> value;
    } bounds[] = {
        {"my nx - 1", 99}, {"my nx", 100}, {"my ny -> size", 3}, {"my nothing", std::nullopt}, {"12", 12},
        {"-3 or so", -3},  {"x", 0},       {std::nullopt, 1},
    };
    for (const auto &b : bounds)
        EXPECT_EQ(Data_Description_evaluateInteger(tone, table.get(), b.bound), b.value) << b.bound.value_or("null");
    EXPECT_EQ(Data_Description_integer(tone, *xmin), 0);  // not an integer

    EXPECT_EQ(Data_description(*Data_new<Data>()), nullptr);
}

TEST(FieldDescription, SimpleClassesAndCollections) {
    // The object is gone at the end of this statement, while the table is still read below.
    const auto number = Data_description(*SimpleDouble_create(1.0));
    EXPECT_EQ(summary(*number), "SimpleDouble 25 0\nnumber 10 0\n");
    EXPECT_EQ(Data_Description_countMembers(number.get()), 2);
    EXPECT_EQ(summary(*Data_description(*SimpleString_create("a"))), "SimpleString 25 0\nstring 19 0\n");

    // A collection's table lists its count and its items, and sets add nothing to it.
    auto set = SortedSetOfString_create();
    SortedSetOfString_add(*set, "a");
    SortedSetOfString_add(*set, "b");
    const auto table = Data_description(*set);
    // Unlike the tables above, this one has no entry for a parent class.
    EXPECT_EQ(summary(*table), "size 4 0\nitem 23 1 1..my size\n");
    EXPECT_EQ(table->back().klas, &classData);
    EXPECT_EQ(Data_Description_countMembers(table.get()), 2);
    EXPECT_EQ(Data_Description_integer(*set, table->front()), 2);
    EXPECT_EQ(Data_Description_evaluateInteger(*set, table.get(), table->back().max1), 2);
}

TEST(FieldDescription, StructuresObjectsAndEnumerations) {
    Holder holder;
    holder.numberOfFrames = 2;
    holder.frame = Array<Frame>(2);
    // Only the second frame gets a count, which is read below through that frame itself.
    holder.frame[2].nCandidates = 4;
    holder.note = SimpleString_create("n");
    const auto table = Data_description(holder);
    EXPECT_EQ(summary(*table), "Holder 25 0\nnumberOfFrames 4 0\nframe 21 1 1..my numberOfFrames\nbest 21 0\n"
                               "note 23 0\nwords 24 0\ncolour 14 0\nflag 17 0\nc 12 0\n");
    const FieldDescription &frame = (*table)[2];
    ASSERT_TRUE(frame.table);
    EXPECT_EQ(summary(*frame.table), "intensity 10 0\nnCandidates 3 0\ncandidates 10 1 1..my nCandidates\n");
    // An array of structures and a single structure of the same type have equal nested tables.
    EXPECT_EQ(summary(*(*table)[3].table), summary(*frame.table));

    const FieldDescription &words = (*table)[5];
    EXPECT_EQ(words.klas, &classSortedSetOfString);
    EXPECT_EQ(words.tagName, "SortedSetOfString");
    EXPECT_EQ(words.itemClass, &classSimpleString);
    EXPECT_EQ((*table)[4].klas, &classSimpleString);
    EXPECT_EQ((*table)[6].enumeration, &enumColour);
    EXPECT_EQ((*table)[6].tagName, "Colour");

    // The table was made while words was still null. The same entry gives the new size below, so
    // the number is read from the object at the time of the call.
    EXPECT_EQ(Data_Description_integer(holder, words), 0);  // absent
    holder.words = SortedSetOfString_create();
    SortedSetOfString_add(*holder.words, "w");
    EXPECT_EQ(Data_Description_integer(holder, words), 1);
    EXPECT_EQ(Data_Description_integer(holder, (*table)[4]), 0);  // an object that is no collection

    // A structure's bounds are its own fields.
    const FieldOwner second(holder.frame[2]);
    EXPECT_EQ(summary(FieldOwner_describe(second)), summary(*frame.table));
    EXPECT_EQ(Data_Description_evaluateInteger(second, frame.table.get(), "my nCandidates - 1"), 3);
    EXPECT_EQ(Data_Description_evaluateInteger(holder, table.get(), "my numberOfFrames"), 2);
}

}  // namespace
