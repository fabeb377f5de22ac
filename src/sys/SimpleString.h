#pragma once

// The smallest data classes: one number or one text, so that they can live in collections and files.

#include "sys/Data.h"

extern const ClassRecord classSimpleDouble, classSimpleString;

struct SimpleDouble : Data {
    THING_CLASS(SimpleDouble)
    double number = 0.0;

    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        v.r8("number", number);
    }
};

struct SimpleString : Data {
    THING_CLASS(SimpleString)
    OptionalText string;  ///< absent differs from empty, but both are written as an empty text

    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        v.s2("string", string);
    }
};

Owned<SimpleDouble> SimpleDouble_create(double number);
Owned<SimpleString> SimpleString_create(std::string text);
