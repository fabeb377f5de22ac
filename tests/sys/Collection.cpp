/*
 * Checks collections of owned objects: insertion and removal, sorting, copying, comparing,
 * joining, and the text, short text and binary file forms. Small classes defined here supply what
 * the tests need, such as a layout version, a missing file form or a refusal to be copied. The
 * helpers build collections of such items and reduce them to strings or numbers that can be
 * compared at a glance. File tests go through one file in a temporary folder, which `readBack`
 * overwrites with given bytes and reads. Ownership is checked with the global count of live
 * objects, and failures by the text of the global error, which has to be cleared between cases.
 */
#include "sys/Collection.h"

#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

using namespace std::string_literals;

struct ByNumber;
struct Layered;
struct Sealed;
struct Loner;
struct Bare;
// Declared ahead of the structs and defined after them, because each record is made from its
// finished struct.
extern const ClassRecord classByNumber, classLayered, classSealed, classLoner, classBare;

/// Sorted by the numbers of its `SimpleDouble` items, duplicates allowed.
struct ByNumber : Sorted {
    THING_CLASS(ByNumber)
    ByNumber() : Sorted(&classSimpleDouble) {}
    // The casts are unchecked, so each item must be a `SimpleDouble`; the class given to the
    // constructor states that. A zero result means equal, which this sorted collection accepts and
    // a set would refuse.
    int compare(const Thing &me, const Thing &thee) const override {
        const double mine = static_cast<const SimpleDouble &>(me).number;
        const double thine = static_cast<const SimpleDouble &>(thee).number;
        return mine < thine ? -1 : mine > thine ? 1 : 0;
    }
};

/// Of layout version 2; remembers the version that its reader was given.
struct Layered : Data {
    THING_CLASS(Layered)
    double x = 0.0;
    // Starts at a value that no test expects, so that a read which never sets it shows up: the
    // current forms give 2, the older ones -1.
    long versionRead = 99;

    // One function serves both directions, and the version is asked for only when reading. The
    // fields of the base come first, and the order of the calls is the order in the file.
    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        if (v.isReading())
            versionRead = v.version();
        v.r8("x", x);
    }
};

/// Has no file forms.
struct Sealed : Data {
    THING_CLASS(Sealed)
};

/// Cannot be copied.
struct Loner : Data {
    THING_CLASS(Loner)
    Owned<SimpleString> note;
};

/// Is no data.
struct Bare : Thing {
    THING_CLASS(Bare)
};

constinit const ClassRecord classByNumber = ClassRecord::of<ByNumber, Sorted>();
// The version becomes part of the class name in the current file forms: "Layered 2".
constinit const ClassRecord classLayered = ClassRecord::of<Layered, Data>({.version = 2});
// With both forms switched off, writing such an item fails, and so does reading one, although its
// class is registered by name.
constinit const ClassRecord classSealed = ClassRecord::of<Sealed, Data>({.text = false, .binary = false});
constinit const ClassRecord classLoner = ClassRecord::of<Loner, Data>();
constinit const ClassRecord classBare = ClassRecord::of<Bare, Thing>();

Owned<SimpleString> named(std::string text, std::string name) {
    auto me = SimpleString_create(std::move(text));
    Thing_setName(*me, std::move(name));
    return me;
}

// Without a name the object stays nameless, which is not the same as having an empty name:
// `namesIn` shows the first as "-" and the second as nothing.
Owned<SimpleDouble> numbered(double number, std::string name = {}) {
    auto me = SimpleDouble_create(number);
    if (!name.empty())
        Thing_setName(*me, std::move(name));
    return me;
}

/// As a function that combines objects receives them.
std::vector<double> numbersOf(Borrowed<const SimpleDouble> items) {
    std::vector<double> numbers;
    for (const SimpleDouble *item : items)
        numbers.push_back(item->number);
    return numbers;
}

// For collections that hold nothing but `SimpleDouble` items.
std::vector<double> numbersIn(const Collection &me) {
    return numbersOf(Collection_borrowItems<const SimpleDouble>(me));
}

// Each item adds its name and a space, so the string ends in a space, and an item with an empty
// name adds just the space. Names "a", none and "" give "a -  ".
std::string namesIn(const Collection &me) {
    std::string names;
    for (const Owned<Thing> &item : me.item)
        names += item->name.value_or("-") + " ";
    return names;
}

/// An ordered collection of a text, a number and a versioned object.
Owned<Ordered> threeItems() {
    auto me = Ordered_create();
    Collection_addItem(*me, named("hello", "greeting"));
    Collection_addItem(*me, numbered(0.5));
    auto layered = Data_new<Layered>();
    layered->x = 1.0;
    Collection_addItem(*me, std::move(layered));
    return me;
}

/// Collections within collections, with names that need quoting and a text with a line break.
Owned<Ordered> nested() {
    // The inner collection becomes item 4, after the three simple ones. It has no item class, so
    // it can hold a set, a number and an empty collection side by side. The set sorts its words,
    // which puts the one with the line break at position 4.
    auto me = threeItems();
    auto inner = Collection_create(nullptr, 1);
    auto words = SortedSetOfString_create();
    for (const char *word : {"pear", "apple", "say \"hi\"", "two\nlines"})
        SortedSetOfString_add(*words, word);
    // Named before the move, since `words` no longer holds the set afterwards.
    Thing_setName(*words, "fruit \"and\" more");
    Collection_addItem(*inner, std::move(words));
    Collection_addItem(*inner, numbered(-1e-300, "tiny"));
    Collection_addItem(*inner, Ordered_create());
    Thing_setName(*inner, "inner");
    Collection_addItem(*me, std::move(inner));
    return me;
}

// googletest makes a new fixture for each test, so each has a folder of its own. `folder` has to
// be declared before `file`, whose path is built from it.
struct Collections : testing::Test {
    TemporaryFolder folder;
    MelderFile file{folder / "collection"};

    static void SetUpTestSuite() {
        // Reading makes objects from the class names in a file, so the classes have to be
        // registered before the first read. `Sealed` and `Bare` are included so that files naming
        // them get past the name lookup and are refused for what the classes lack. `Loner` is left
        // out, as no test reads one.
        Thing_recognizeClassesByName({&classCollection, &classOrdered, &classSortedSetOfDouble, &classSortedSetOfString,
                                      &classSimpleDouble, &classSimpleString, &classLayered, &classSealed, &classBare,
                                      &classByNumber});
    }
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }

    // Replaces whatever the file held. The result is null when reading fails, with the reason left
    // in the global error.
    Owned<Data> readBack(const std::string &bytes) {
        writeFile(file.path, bytes);
        return Data_readFromFile(file);
    }
};

// A refused item is destroyed, not handed back: four numbers go in, the second 2.0 gives null, and
// three objects are left alive. The count is taken after the set is made, so the set itself does
// not enter into it.
TEST_F(Collections, SetsRefuseAndDestroyWhatTheyHoldAlready) {
    auto set = SortedSetOfDouble_create();
    const long before = Thing_getLiveCount();
    std::vector<bool> added;
    for (const double x : {3.0, 1.0, 2.0, 2.0})
        added.push_back(Collection_addItem(*set, numbered(x)) != nullptr);
    EXPECT_EQ(added, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(numbersIn(*set), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(Thing_getLiveCount() - before, 3);
    EXPECT_TRUE(SortedSet_hasItem(*set, *numbered(2.0)));
    EXPECT_FALSE(SortedSet_hasItem(*set, *numbered(2.5)));
    // Refusing a duplicate is an ordinary outcome and leaves no error.
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(Collections, SortedOrderAgreesWithAStableSort) {
    // The fixed seed gives the same 50 trials on each run.
    std::mt19937 random(20240601);
    for (int trial = 0; trial < 50; ++trial) {
        // Between 1 and 40 keys from 0 to 11, so the longer trials are bound to contain
        // duplicates.
        std::vector<int> keys(1 + random() % 40);
        for (int &key : keys)
            key = static_cast<int>(random() % 12);
        ByNumber sorted;
        SortedSetOfDouble set;
        for (size_t i = 0; i < keys.size(); ++i) {
            // The name records the place in the input, which is what tells items with equal keys
            // apart.
            Collection_addItem(sorted, numbered(keys[i], std::to_string(i)));
            Collection_addItem(set, numbered(keys[i], std::to_string(i)));
        }
        // Equal keys keep the order in which they came; the set keeps the first of each.
        std::vector<size_t> order(keys.size());
        // The standard library's stable sort of the input positions serves as the reference. Keys
        // 5, 3, 5 give the order 1, 0, 2, so the sorted collection should read "1 0 2 " and the
        // set "1 0 ".
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        std::string expectedSorted, expectedSet;
        for (size_t k = 0; k < order.size(); ++k) {
            expectedSorted += std::to_string(order[k]) + " ";
            // Equal keys are neighbours after sorting, so a key that differs from the one before
            // it starts a new group, and the set holds the first of that group.
            if (k == 0 || keys[order[k]] != keys[order[k - 1]])
                expectedSet += std::to_string(order[k]) + " ";
        }
        EXPECT_EQ(namesIn(sorted), expectedSorted);
        EXPECT_EQ(namesIn(set), expectedSet);
    }
}

TEST_F(Collections, ItemsGoWhereTheyAreToldAndLeaveWithoutHarm) {
    auto me = Ordered_create();
    for (const char *name : {"a", "b", "c"})
        Collection_addItem(*me, named("", name));
    // Positions count from 1. A position of 0 means the end, and so does one beyond the end. An
    // item put at 3 pushes the former third item and those after it one place up.
    Ordered_addItemPos(*me, named("", "first"), 1);
    Ordered_addItemPos(*me, named("", "end"), 0);
    Ordered_addItemPos(*me, named("", "later"), me->size() + 5);
    Ordered_addItemPos(*me, named("", "third"), 3);
    EXPECT_EQ(namesIn(*me), "first a third b c end later ");

    Collection_removeItem(*me, 2);
    // Detaching hands the item to the caller, while removing destroys it. The later items move
    // down in both cases.
    Owned<Thing> detached = Collection_detachItem(*me, 1);
    EXPECT_EQ(detached->name, "first");
    EXPECT_EQ(namesIn(*me), "third b c end later ");

    // An object that two slots hold by mistake leaves both, and is destroyed once.
    Thing *twice = &me->at<SimpleString>(2);
    // Makes a second owner of the same object on purpose. Until the next call clears both slots,
    // destroying the collection would delete the object twice.
    Collection_insert(*me, Owned<Thing>(twice), 5);
    Collection_undangleItem(*me, twice);
    EXPECT_EQ(namesIn(*me), "third c end later ");
    // `Collection_undangleItem` empties the slots without destroying the object, so it has to be
    // deleted here.
    delete twice;

    Collection_shrinkToFit(*me);
    EXPECT_EQ(me->size(), 4);
    // `detached` is still alive and is counted both before and after, so the difference is just
    // the four items.
    const long before = Thing_getLiveCount();
    Collection_removeAllItems(*me);
    EXPECT_EQ(me->size(), 0);
    EXPECT_EQ(Thing_getLiveCount(), before - 4);
    Collection_addItem(*me, named("", "again"));
    EXPECT_EQ(namesIn(*me), "again ");
}

// The three forms carry the same content: size, then class, name and fields of each item. An
// object without a name is written with an empty one. In the binary form a class name follows a
// one-byte length and other strings a two-byte length; the size takes four bytes and a number
// eight, high byte first, so 0.5 starts with 3F E0.
TEST_F(Collections, TheThreeFormsAreByteForByte) {
    auto me = threeItems();
    ASSERT_TRUE(Data_writeToTextFile(*me, file));
    EXPECT_EQ(readFile(file.path), "File type = \"ooTextFile\"\nObject class = \"Ordered\"\n\n"
                                   "size = 3 \n"
                                   "item []: \n"
                                   "    item [1]:\n"
                                   "        class = \"SimpleString\" \n"
                                   "        name = \"greeting\" \n"
                                   "        string = \"hello\" \n"
                                   "    item [2]:\n"
                                   "        class = \"SimpleDouble\" \n"
                                   "        name = \"\" \n"
                                   "        number = 0.5 \n"
                                   "    item [3]:\n"
                                   "        class = \"Layered 2\" \n"
                                   "        name = \"\" \n"
                                   "        x = 1 \n");
    ASSERT_TRUE(Data_writeToShortTextFile(*me, file));
    EXPECT_EQ(readFile(file.path),
              "File type = \"ooTextFile short\"\n\"Ordered\"\n\n3\n\"SimpleString\"\n\"greeting\"\n"
              "\"hello\"\n\"SimpleDouble\"\n\"\"\n0.5\n\"Layered 2\"\n\"\"\n1\n");
    ASSERT_TRUE(Data_writeToBinaryFile(*me, file));
    // The literals need the `s` suffix, because a plain C string would end at its first zero byte.
    EXPECT_EQ(readFile(file.path), "ooBinaryFile\x07Ordered\0\0\0\x03"
                                   "\x0CSimpleString\0\x08greeting\0\x05hello"
                                   "\x0CSimpleDouble\0\0\x3F\xE0\0\0\0\0\0\0"
                                   "\x09Layered 2\0\0\x3F\xF0\0\0\0\0\0\0"s);

    ASSERT_TRUE(Data_writeToTextFile(*Ordered_create(), file));
    // Skips the two header lines of 25 characters each, line ends included; the rest starts with
    // the blank line.
    EXPECT_EQ(readFile(file.path).substr(50), "\nsize = 0 \nitem []: (empty)\n");
}

TEST_F(Collections, NestedCollectionsSurviveEveryFormAndLineEnd) {
    auto me = nested();
    for (auto write : {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile}) {
        ASSERT_TRUE(write(*me, file)) << Melder_getError();
        std::string bytes = readFile(file.path);
        const bool text = write != Data_writeToBinaryFile;
        // Line ends are changed in the two text forms only. For the binary form, where a byte 0x0A
        // can be part of the data, both rounds use the bytes as written.
        for (const bool crlf : {false, text}) {
            // Going on from `i + 2` steps over the pair just put in; from `i` or `i + 1` the same
            // line feed would be found again without end. The line break inside the quoted word is
            // changed too.
            if (crlf)
                for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 2))
                    bytes.replace(i, 1, "\r\n");
            auto thee = readBack(bytes);
            ASSERT_TRUE(thee) << Melder_getError();
            ASSERT_TRUE(Data_equal(*me, *thee)) << bytes;
            const auto &copy = static_cast<const Ordered &>(*thee);
            EXPECT_EQ(namesIn(copy), "greeting   inner ");  // an unnamed item comes back with an empty name
            const auto &inner = copy.at<Collection>(4);
            EXPECT_EQ(namesIn(inner), "fruit \"and\" more tiny  ");
            const auto &words = inner.at<SortedSetOfString>(1);
            // The word is found with a plain line feed, so the reader has turned the pair inside
            // the string back into one.
            EXPECT_EQ(SortedSetOfString_lookUp(words, "two\nlines"), 4);
            EXPECT_EQ(copy.at<Layered>(3).versionRead, 2);
        }
    }
}

TEST_F(Collections, DamagedAndHostileFilesGiveNoObject) {
    const std::string header = "File type = \"ooTextFile\"\nObject class = \"Ordered\"\n\n";
    const std::string one = "size = 1\nitem []:\nitem [1]:\n";
    // Each of the 200 levels is an `Ordered` whose one item is the next level. The nesting limit
    // has to stop the reading before the text runs out, since the error expected is about depth.
    std::string deep = "\"ooTextFile\"\n\"Ordered\"\n";
    for (int depth = 0; depth < 200; ++depth)
        deep += "1 \"Ordered\" \"\"\n";
    const struct {
        // The cases cover unknown and unreadable classes, impossible sizes, and items of a class
        // that their collection does not take, also two levels down. In the last one the size
        // bytes 01 00 00 00 claim 16777216 items while the file holds one: it must end as an early
        // end of file.
        std::string bytes, message;
    } cases[] = {
        {header + one + "class = \"Nonsense\"\nname = \"\"\n",
         "(Thing_classFromClassName:) Class \"Nonsense\" not recognized.\n"
         "(Thing_newFromClassName:) Thing not created.\n(Data_readAscii:) Ordered not read.\n"},
        {header + one + "class = \"Bare\"\nname = \"\"\n",
         "(Collection::readAscii:) Cannot read item of class Bare.\n(Data_readAscii:) Ordered not read.\n"},
        {header + one + "class = \"Sealed\"\nname = \"\"\n",
         "(Collection::readAscii:) Cannot read item of class Sealed.\n(Data_readAscii:) Ordered not read.\n"},
        {header + "size = -1\nitem []: (empty)\n",
         "Found an impossible number of elements.\n(Data_readAscii:) Ordered not read.\n"},
        {"\"ooTextFile\"\n\"SortedSetOfString\"\n1 \"SimpleDouble\" \"\" 5\n",
         "(Data_readAscii:) The file holds a damaged SortedSetOfString. SortedSetOfString not read.\n"},
        {"\"ooTextFile\"\n\"Collection\"\n1 \"Ordered\" \"\" 1 \"SortedSetOfDouble\" \"\" 1 \"SimpleString\" \"\" \"x\"\n",
         "(Data_readAscii:) The file holds a damaged Collection. Collection not read.\n"},
        {deep, "Objects are nested more than 100 deep.\n(Data_readAscii:) Ordered not read.\n"},
        {"ooBinaryFile\x07Ordered\xFF\xFF\xFF\xFF"s,
         "Found an impossible number of elements.\n(Data_readBinary:) Ordered not read.\n"},
        {"ooBinaryFile\x07Ordered\x01\0\0\0\x0CSimpleString\0\0\0\0"s,
         "(Data_readBinary:) Early end of file. Ordered not read.\n"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(readBack(c.bytes)) << c.bytes;
        // Just the end is compared, which leaves room for other lines in front of the expected
        // ones.
        EXPECT_TRUE(Melder_getError().ends_with(c.message)) << Melder_getError();
        Melder_clearError();
    }
}

TEST_F(Collections, EveryTruncationOfTheBinaryFormFailsCleanly) {
    auto me = nested();
    ASSERT_TRUE(Data_writeToBinaryFile(*me, file));
    const std::string bytes = readFile(file.path);
    const long before = Thing_getLiveCount();
    // The first 20 bytes are the 12 of "ooBinaryFile", a length byte and the 7 of "Ordered". The
    // shortest cut therefore keeps the header and lacks the size, and the longest lacks one byte.
    for (size_t length = 20; length < bytes.size(); ++length) {
        EXPECT_FALSE(readBack(bytes.substr(0, length))) << length;
        EXPECT_EQ(Melder_getError(), "(Data_readBinary:) Early end of file. Ordered not read.\n") << length;
        Melder_clearError();
    }
    // Items already read when the end came must have been destroyed with their unfinished
    // collection.
    EXPECT_EQ(Thing_getLiveCount(), before);
}

// In the older text form the size stands in the first line, each object has a numbered header, and
// a name runs to the end of its line, spaces included. In the older binary form class and name
// each end in a space, and "?" stands for no name. An item without a name stays nameless here,
// where the current forms give it an empty name.
TEST_F(Collections, OlderFilesHaveALayoutOfTheirOwn) {
    auto text = readBack("OrderedTextFile 2\r\n! made long ago\r\nObject 1: class SimpleString name first words\r\n"
                         "\"hello\"\r\nObject 2: class Layered\r\nx = 7\r\n");
    ASSERT_TRUE(text) << Melder_getError();
    auto &ordered = static_cast<Ordered &>(*text);
    ASSERT_EQ(ordered.size(), 2);
    EXPECT_EQ(namesIn(ordered), "first words - ");
    EXPECT_EQ(ordered.at<SimpleString>(1).string, "hello");
    EXPECT_EQ(ordered.at<Layered>(2).x, 7.0);
    // The older headers carry no version, which the reader passes on as -1.
    EXPECT_EQ(ordered.at<Layered>(2).versionRead, -1);

    auto binary = readBack("OrderedBinaryFile\0\0\0\x02SimpleString first \0\x05helloLayered ? \x40\x1C\0\0\0\0\0\0"s);
    ASSERT_TRUE(binary) << Melder_getError();
    auto &fromBinary = static_cast<Ordered &>(*binary);
    EXPECT_EQ(namesIn(fromBinary), "first - ");
    EXPECT_EQ(fromBinary.at<SimpleString>(1).string, "hello");
    EXPECT_EQ(fromBinary.at<Layered>(2).x, 7.0);

    const struct {
        std::string bytes, message;
    } cases[] = {
        {"OrderedTextFile\nObject 1: class SimpleString\n\"x\"\n", "Collection::readAscii: cannot read size."},
        {"OrderedTextFile -1\n", "Collection::readAscii: cannot read size."},
        {"OrderedTextFile 1\nObject 2: class SimpleString\n\"x\"\n",
         "Collection::readAscii: read item number 2 while expecting 1."},
        {"OrderedTextFile 1\nObject 1: class\n", "Collection::readAscii: cannot read header of object 1."},
        {"OrderedTextFile 1\nObject 1: class SimpleString nom x\n", "Collection::readAscii: wrong header at object 1."},
        {"OrderedTextFile 1\nObject 1: class Bare\n", "Collection::readAscii: cannot read item of class Bare."},
        {"OrderedTextFile 2\nObject 1: class SimpleString\n\"x\"\n",
         "Collection::readAscii: early end of file at object 2."},
        {"OrderedBinaryFile\xFF\xFF\xFF\xFE"s, "Collection::readBinary: cannot read size."},
        {"OrderedBinaryFile\0\0\0\x01"
         "Bare ? "s,
         "Collection::readBinary: cannot read item of class Bare."},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(readBack(c.bytes)) << c.bytes;
        // The added line end makes the whole first line count, not just the beginning of it.
        EXPECT_TRUE(Melder_getError().starts_with(c.message + "\n")) << Melder_getError();
        Melder_clearError();
    }
}

TEST_F(Collections, CopiesAreDeepAndEqualityIgnoresNames) {
    auto me = nested();
    auto copy = Data_copy(*me);
    ASSERT_TRUE(copy);
    // Different addresses show that the inner collection was copied and is not shared.
    EXPECT_NE(&copy->at<Collection>(4), &me->at<Collection>(4));
    EXPECT_TRUE(Data_equal(*me, *copy));
    Thing_setName(copy->at<SimpleString>(1), "other");
    EXPECT_TRUE(Data_equal(*me, *copy));
    // The original holds -1e-300, so the comparison has to be exact: any tolerance would take 0.0
    // for equal. The changed number lies two levels down.
    copy->at<Collection>(4).at<SimpleDouble>(2).number = 0.0;
    EXPECT_FALSE(Data_equal(*me, *copy));

    // The same fields in items of other classes are no match.
    auto numbers = Ordered_create(), strings = Ordered_create();
    Collection_addItem(*numbers, SimpleString_create("x"));
    Collection_addItem(*strings, Data_new<Loner>());
    EXPECT_FALSE(Data_equal(*numbers, *strings));

    // Takes the item over and expects copying its holder to fail with an error that names the
    // item's class.
    const auto refusesToCopy = [](Owned<Thing> item) {
        auto holder = Ordered_create();
        // Asked for before the move, after which `item` is empty.
        const std::string className = Thing_className(*item);
        Collection_addItem(*holder, std::move(item));
        EXPECT_FALSE(Data_copy(*holder));
        EXPECT_EQ(Melder_getError(), "Collection::copy: cannot copy item of class " + className +
                                         ".\n(Data_copy:) Object of class Ordered not copied.\n");
        Melder_clearError();
    };
    refusesToCopy(Data_new<Loner>());
    refusesToCopy(Thing_new<Bare>());
}

// The contents trade places while both collections stay at their addresses, so pointers to the
// collections and to their items remain good. The names go along, and having no name is exchanged
// as well: `a` ends up without one.
TEST_F(Collections, SwappingExchangesItemsAndNamesInPlace) {
    auto a = threeItems(), b = Ordered_create();
    Thing_setName(*a, "a");
    Collection_addItem(*b, numbered(9.0, "nine"));
    const Thing *nine = b->item[1].get();
    const Ordered *whereA = a.get();
    Thing_swap(*a, *b);
    EXPECT_EQ(a.get(), whereA);
    EXPECT_EQ(a->size(), 1);
    EXPECT_EQ(a->item[1].get(), nine);
    EXPECT_FALSE(a->name);
    EXPECT_EQ(b->name, "a");
    EXPECT_EQ(namesIn(*b), "greeting - - ");
}

TEST_F(Collections, JoiningMergesSortedItemsAndChecksClasses) {
    auto a = SortedSetOfDouble_create(), b = SortedSetOfDouble_create();
    for (const double x : {1.0, 3.0})
        Collection_addItem(*a, numbered(x));
    for (const double x : {3.0, 2.0, 0.5})
        Collection_addItem(*b, numbered(x));
    // 3.0 is in both sets and appears once in the result. The operands keep their items, as the
    // check of `b` shows.
    auto joined = Collection_join(*a, *b);
    ASSERT_TRUE(joined);
    EXPECT_EQ(numbersIn(*joined), (std::vector<double>{0.5, 1.0, 2.0, 3.0}));
    EXPECT_EQ(numbersIn(*b), (std::vector<double>{0.5, 2.0, 3.0}));

    auto ordered = threeItems();
    // In a collection that is not a set nothing is merged away: joining it with itself gives 3 + 3
    // items.
    EXPECT_EQ(Collection_join(*ordered, *ordered)->size(), 6);

    // The template argument is spelled out because the two operands have different static types.
    EXPECT_FALSE(Collection_join<Collection>(*a, *ordered));
    EXPECT_EQ(Melder_getError(),
              "(Collection_join:) Objects are of different class (SortedSetOfDouble and Ordered).\n");
    Melder_clearError();
    // Both are plain `Collection` objects, so the comparison of classes passes, and it is the
    // number among the items that the item class of `strings` rules out.
    auto strings = Collection_create(&classSimpleString, 1), anything = Collection_create(nullptr, 1);
    Collection_addItem(*anything, numbered(1.0));
    EXPECT_FALSE(Collection_join(*strings, *anything));
    EXPECT_EQ(Melder_getError(), "(Collection_join:) An item of class SimpleDouble cannot go into a collection of "
                                 "SimpleString.\n(Collection_join:) Not performed.\n");
}

// Bytes compare as unsigned values: capitals (Z is 0x5A) come before small letters (a is 0x61),
// and the accented word, which starts with 0xC3, comes last. Its literal is split because the
// hexadecimal escape would otherwise take in the "c" that follows.
TEST_F(Collections, StringSetsCompareBytes) {
    auto set = SortedSetOfString_create();
    for (const char *word : {"pear", "apple", "Zebra",
                             "\xC3\xA9"
                             "clair",
                             "apple", "", "fig"})
        SortedSetOfString_add(*set, word);
    EXPECT_EQ(set->size(), 6);
    const char *const order[] = {"",
                                 "Zebra",
                                 "apple",
                                 "fig",
                                 "pear",
                                 "\xC3\xA9"
                                 "clair"};
    for (long position = 1; position <= 6; ++position) {
        EXPECT_EQ(set->at<SimpleString>(position).string, order[position - 1]);
        EXPECT_EQ(SortedSetOfString_lookUp(*set, order[position - 1]), position);
        // Adding a string that is there already returns its existing position, so the loop leaves
        // the set as it was.
        EXPECT_EQ(SortedSetOfString_add(*set, order[position - 1]), position);
    }
    // The absent words would fall between, not just beyond, the words held. Positions start at 1,
    // which leaves 0 free to mean "not found".
    for (const char *absent : {"banana", "zz", "Apple", " "})
        EXPECT_EQ(SortedSetOfString_lookUp(*set, absent), 0) << absent;
    EXPECT_EQ(SortedSetOfString_lookUp(*SortedSetOfString_create(), "x"), 0);
}

// The item that cannot be written is the fourth, so the failure comes when three items have
// already been handled. The old contents must survive that.
TEST_F(Collections, WritingStopsAtAnItemWithoutThatFormAndKeepsTheOldFile) {
    auto me = threeItems();
    Collection_addItem(*me, Data_new<Sealed>());
    writeFile(file.path, "old");
    EXPECT_FALSE(Data_writeToTextFile(*me, file));
    EXPECT_EQ(Melder_getError(), "(Collection::writeAscii:) Objects of class Sealed cannot be written.\n"
                                 "(Data_writeToTextFile:) Cannot write file \"" +
                                     file.path + "\".\n");
    Melder_clearError();
    EXPECT_FALSE(Data_writeToBinaryFile(*me, file));
    EXPECT_TRUE(
        Melder_getError().starts_with("(Collection::writeBinary:) Objects of class Sealed cannot be written.\n"));
    EXPECT_EQ(readFile(file.path), "old");
    // No half-written file may stay behind next to the old one.
    EXPECT_EQ(folder.contents(), "collection");
}

TEST_F(Collections, InfoCountsTheItems) {
    // Needs a name to last until the end of the test; an unnamed temporary would be gone before
    // `Thing_info` runs.
    const messages::Silenced<messages::Information> quietInfo;
    Thing_info(*threeItems());
    EXPECT_EQ(Melder_getInfo(), "3 items\n");
}

}  // namespace
