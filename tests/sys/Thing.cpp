/*
 * Checks what objects get from their class records: lookup by name and version, membership, change
 * into a subclass, names, the live count and the info text. Shape, Circle and Square form a small
 * family under Data, while Loudness extends SimpleDouble to count name changes. Names must be
 * registered before they can be looked up, and the registrations belong to the program rather than
 * to one test.
 */
#include "sys/Thing.h"
#include "support/Messages.h"

#include "sys/Data.h"
#include "sys/SimpleString.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

struct Shape;
extern const ClassRecord classShape;
struct Shape : Data {
    THING_CLASS(Shape)
};

struct Circle;
extern const ClassRecord classCircle;
struct Circle : Shape {
    THING_CLASS(Circle)
};

struct Square;
extern const ClassRecord classSquare;
struct Square : Shape {
    THING_CLASS(Square)
};

struct Loudness;
extern const ClassRecord classLoudness;
/// A number with a meaning, and a count of the renamings that it was told of.
struct Loudness : SimpleDouble {
    THING_CLASS(Loudness)
    int renamings = 0;
    void notifyNameChanged() override { ++renamings; }
};

constinit const ClassRecord classShape = ClassRecord::of<Shape, Data>();
constinit const ClassRecord classLoudness = ClassRecord::of<Loudness, SimpleDouble>();
constinit const ClassRecord classCircle = ClassRecord::of<Circle, Shape>({.version = 4});
constinit const ClassRecord classSquare = ClassRecord::of<Square, Shape>();

TEST(Thing, ClassesAreFoundByNameVersionAndOlderName) {
    Thing_recognizeClassesByName({&classCircle, &classSquare});
    // Square asks for a name that Circle already has as its class name, so "Circle" still finds
    // Circle.
    Thing_recognizeClassByOtherName(classSquare, "Circle");  // the class name holds
    Thing_recognizeClassByOtherName(classSquare, "Box");
    Thing_recognizeClassByOtherName(classCircle, "Box");  // the first older name holds
    // The version is the number that starts after the space: "Circle 2x" gives 2, and a missing
    // number gives 0. It comes from the text and not from the record, whose version for Circle is
    // 4.
    const struct {
        const char *name;
        const ClassRecord *klas;
        long version;
    } cases[] = {
        {"Circle 4", &classCircle, 4}, {"Circle", &classCircle, 0},  {"Circle 2x", &classCircle, 2},
        {"Circle ", &classCircle, 0},  {"Box -1", &classSquare, -1}, {"Square", &classSquare, 0},
    };
    for (const auto &c : cases) {
        const auto found = Thing_classFromClassName(c.name);
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->klas, c.klas) << c.name;
        EXPECT_EQ(found->version, c.version) << c.name;
    }
    EXPECT_FALSE(Melder_hasError());

    long version = 0;
    EXPECT_FALSE(Thing_newFromClassName("circle 1", version));
    // The inner function reports first and its caller adds a line. The version is already split
    // off, so the message names "circle" and not "circle 1".
    EXPECT_EQ(Melder_getError(), "(Thing_classFromClassName:) Class \"circle\" not recognized.\n"
                                 "(Thing_newFromClassName:) Thing not created.\n");
    Melder_clearError();
    // Only the first 100 characters of a name count.
    EXPECT_TRUE(Thing_classFromClassName("Circle" + std::string(94, ' ') + "7"));
    // The name and the 94 spaces fill the 100 characters, so the 7 is character 101 and is
    // dropped, leaving version 0.
    EXPECT_EQ(Thing_classFromClassName("Circle" + std::string(94, ' ') + "7")->version, 0);

    auto circle = Thing_newFromClassName("Circle 4", version);
    ASSERT_TRUE(circle);
    EXPECT_EQ(version, 4);
    EXPECT_EQ(Thing_versionedClassName(*circle), "Circle 4");
    EXPECT_TRUE(Thing_member(*circle, classShape) && Thing_member(*circle, classThing));
    EXPECT_FALSE(Thing_member(*circle, classSquare));
}

TEST(Thing, SwapExchangesNamesToo) {
    Square a, b;
    Thing_setName(a, "a");
    Thing_swap(a, b);
    EXPECT_FALSE(a.name);
    EXPECT_EQ(b.name, "a");
}

TEST(Thing, TheLiveCountFollowsObjectsOnTheHeap) {
    const long before = Thing_getLiveCount();
    {
        auto a = Thing_new<Square>();
        auto b = SimpleString_create("b");
        // Kept out of the count, which rises by two for the two objects on the heap.
        Square onTheStack;
        EXPECT_EQ(Thing_getLiveCount(), before + 2);
    }
    EXPECT_EQ(Thing_getLiveCount(), before);
}

TEST(Thing, AnObjectBecomesItsSubclassWithItsFieldsAndName) {
    auto number = SimpleDouble_create(60.0);
    Thing_setName(*number, "level");
    auto loudness = Thing_overrideClass<Loudness>(std::move(number));
    ASSERT_TRUE(loudness);
    EXPECT_EQ(Thing_className(*loudness), std::string("Loudness"));
    EXPECT_EQ(loudness->number, 60.0);
    EXPECT_EQ(loudness->name, "level");
    // A null owner gives null back.
    EXPECT_FALSE(Thing_overrideClass<Loudness>(Owned<SimpleDouble>()));

    Thing_setName(*loudness, loudness->name);  // the same text, kept
    EXPECT_EQ(loudness->name, "level");
    Thing_setName(*loudness, std::nullopt);
    EXPECT_FALSE(loudness->name);
    // Only the two calls on the Loudness count: setting the same text again is still reported,
    // while the change of class, which carried the name over, is not.
    EXPECT_EQ(loudness->renamings, 2);
}

TEST(Thing, InfoNamesTheClassTheObjectAndTheDate) {
    const messages::Silenced<messages::Information> quietInfo;
    auto me = SimpleDouble_create(1.0);
    // The date varies, so only its shape is matched; the day may be padded with a space, as in "
    // 7".
    const std::regex lines(R"(Object: SimpleDouble (<no name>|loud)\nDate: (Sun|Mon|Tue|Wed|Thu|Fri|Sat) )"
                           R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 1-3]\d \d\d:\d\d:\d\d \d{4}\n\n)");
    Thing_info(*me);
    EXPECT_TRUE(std::regex_match(Melder_getInfo(), lines)) << Melder_getInfo();
    EXPECT_TRUE(Melder_getInfo().starts_with("Object: SimpleDouble <no name>\n"));
    Thing_setName(*me, "loud");
    Thing_info(*me);
    // The match covers the whole text, so the second call must have replaced the first one's
    // output and not added to it.
    EXPECT_TRUE(std::regex_match(Melder_getInfo(), lines)) << Melder_getInfo();
}

}  // namespace
