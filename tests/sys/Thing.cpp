#include "sys/Thing.h"

#include "sys/Data.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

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

constinit const ClassRecord classShape = ClassRecord::of<Shape, Data>();
constinit const ClassRecord classCircle = ClassRecord::of<Circle, Shape>({.version = 4});
constinit const ClassRecord classSquare = ClassRecord::of<Square, Shape>();

TEST(Thing, ClassesAreFoundByNameVersionAndOlderName) {
    Thing_recognizeClassesByName({&classCircle, &classSquare});
    Thing_recognizeClassByOtherName(classSquare, "Circle");  // the class name holds
    Thing_recognizeClassByOtherName(classSquare, "Box");
    Thing_recognizeClassByOtherName(classCircle, "Box");  // the first older name holds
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
    EXPECT_EQ(Melder_getError(), "(Thing_classFromClassName:) Class \"circle\" not recognized.\n"
                                 "(Thing_newFromClassName:) Thing not created.\n");
    Melder_clearError();
    // Only the first 100 characters of a name count.
    EXPECT_TRUE(Thing_classFromClassName("Circle" + std::string(94, ' ') + "7"));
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

}  // namespace
